#include "core/modelo.h"

#include <mutex>
#include <set>

namespace comedal {

const std::string* Categoria::compartida(std::string_view texto)
{
    if (texto.empty())
        return nullptr;
    // A table loads foods of one category after another: the last one found
    // on this thread answers most lookups without the lock.
    thread_local const std::string* ultima = nullptr;
    if (ultima && *ultima == texto)
        return ultima;
    static std::mutex cerrojo;
    // Made once and never destroyed: records in static objects may point here
    // until the very end.
    static auto* const textos = new std::set<std::string, std::less<>>;
    const std::lock_guard bloqueo(cerrojo);
    auto donde = textos->find(texto);
    if (donde == textos->end())
        donde = textos->emplace(texto).first;
    ultima = &*donde;
    return ultima;
}

const TAlimento TablaAlimentos::vacio_{};

TablaAlimentos::TablaAlimentos(const TablaAlimentos& otra) = default;

TablaAlimentos& TablaAlimentos::operator=(const TablaAlimentos& otra) = default;

std::string recortar(std::string_view texto, std::size_t maximo)
{
    return std::string(texto.substr(0, maximo));
}

// Windows-1252 bytes: \xE1 is a-acute, \xF1 is n-tilde.
const std::array<std::string_view, num_categorias> categorias = {
    "aceites y grasas",
    "dulces",
    "bebidas alcoholicas",
    "bebidas no alcoholicas",
    "carnes y embutidos",
    "cereales b\xE1sicos",
    "cereales no preparados",
    "condimentos",
    "comida r\xE1pida",
    "frutas",
    "frutos secos",
    "pescados y productos del mar",
    "lacteos y derivados",
    "salsas",
    "vegetales",
    "preparados",
    "platos espa\xF1oles",
};

} // namespace comedal
