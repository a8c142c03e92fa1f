#include "food/editor.h"

#include "food/navegador.h"

#include <algorithm>

namespace comedal {

namespace {

// Besides the field separator, a line break would split the food's line.
bool texto_guardable(std::string_view texto)
{
    return !texto.empty() && texto.find_first_of("/\r\n") == std::string_view::npos;
}

TAlimento recortado(const TAlimento& alimento)
{
    TAlimento guardado = alimento;
    guardado.nombre = recortar(alimento.nombre, max_nombre);
    guardado.categoria = recortar(alimento.categoria, max_categoria);
    return guardado;
}

} // namespace

Rechazo rechazo_alimento(std::string_view nombre, std::string_view categoria)
{
    if (!texto_guardable(nombre))
        return Rechazo::nombre;
    if (!texto_guardable(categoria))
        return Rechazo::categoria;
    return Rechazo::ninguno;
}

bool cabe_otro_alimento(const Modelo& modelo)
{
    return modelo.num_alimentos < limite_editor_alimentos;
}

bool anadir_alimento(Modelo& modelo, const TAlimento& alimento)
{
    if (!cabe_otro_alimento(modelo))
        return false;
    modelo.alimentos[modelo.num_alimentos] = recortado(alimento);
    ++modelo.num_alimentos;
    return true;
}

std::optional<std::uint16_t> modificar_alimento(Modelo& modelo, std::string_view nombre,
                                                const TAlimento& alimento)
{
    for (std::uint16_t i = 0, total = alimentos_en_tabla(modelo); i < total; ++i) {
        if (modelo.alimentos[i].nombre == nombre) {
            // The line's ignored tail belongs to the line, not to the values.
            RestoLinea resto = std::move(modelo.alimentos[i].resto);
            modelo.alimentos[i] = recortado(alimento);
            modelo.alimentos[i].resto = std::move(resto);
            return i;
        }
    }
    return std::nullopt;
}

bool eliminar_alimento(Modelo& modelo, std::uint16_t indice)
{
    const std::uint16_t total = alimentos_en_tabla(modelo);
    if (indice >= total)
        return false;
    // Deleting a food never deletes what its line held past it.
    if (!modelo.alimentos[indice].resto.empty()) {
        std::string& sin_cargar = modelo.alimentos_sin_cargar;
        if (!sin_cargar.empty() && sin_cargar.back() != '\n')
            sin_cargar += "\r\n";
        sin_cargar += modelo.alimentos[indice].resto;
        sin_cargar += "\r\n";
    }
    for (std::size_t i = indice; i + 1 < total; ++i)
        modelo.alimentos[i] = std::move(modelo.alimentos[i + 1]);
    // A full table has no empty place after its last food to move in.
    modelo.alimentos[total - 1] = TAlimento{};
    modelo.num_alimentos = static_cast<std::uint16_t>(total - 1);
    return true;
}

} // namespace comedal
