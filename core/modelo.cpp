#include "core/modelo.h"

namespace comedal {

const TAlimento TablaAlimentos::vacio_{};

TablaAlimentos::TablaAlimentos(const TablaAlimentos& otra)
{
    *this = otra;
}

TablaAlimentos& TablaAlimentos::operator=(const TablaAlimentos& otra)
{
    if (this == &otra)
        return *this;
    for (std::size_t b = 0; b < bloques_.size(); ++b) {
        if (otra.bloques_[b])
            bloques_[b] = std::make_unique<Bloque>(*otra.bloques_[b]);
        else
            bloques_[b].reset();
    }
    return *this;
}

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
