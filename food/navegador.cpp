/*
 * Scans the food table and answers with positions in modelo.alimentos, not with foods; it also
 * grades one food's fat. The scans stop at the count from alimentos_en_tabla. A position goes
 * stale once eliminar_alimento moves the later foods down. Category and exact-name lookups compare
 * the stored text, while the pattern search folds it first.
 */
#include "food/navegador.h"

#include "core/nombres.h"

#include <algorithm>
#include <string>

namespace comedal {

std::uint16_t alimentos_en_tabla(const Modelo& modelo)
{
    return static_cast<std::uint16_t>(
        std::min<std::size_t>(modelo.num_alimentos, modelo.alimentos.size()));
}

int icono_grasa(const TAlimento& alimento)
{
    // 64 bits so that four times a huge fat value cannot wrap around.
    const std::int64_t grasas = alimento.grasas;
    const std::int64_t mitad = alimento.porcion / 2;
    int icono = 0;
    if (grasas > mitad)
        icono = 2;
    if (grasas < mitad)
        icono = 1;
    // Must come after the test above, whose 1 it lowers to 0. With porcion 100, mitad is 50: fat
    // 60 gives 2, 20 gives 1 (80 is not below 50) and 12 gives 0 (48 is).
    if (4 * grasas < mitad)
        icono = 0;
    return icono;
}

std::vector<std::uint16_t> alimentos_de_categoria(const Modelo& modelo,
                                                  std::string_view categoria)
{
    std::vector<std::uint16_t> indices;
    for (std::uint16_t i = 0, total = alimentos_en_tabla(modelo); i < total; ++i) {
        if (modelo.alimentos[i].categoria == categoria)
            indices.push_back(i);
    }
    return indices;
}

std::vector<std::uint16_t> buscar_alimentos(const Modelo& modelo, std::string_view patron)
{
    std::vector<std::uint16_t> indices;
    if (patron.empty())
        return indices;
    // Folding is idempotent, so folding the pattern once up front gives the
    // same answers and leaves only the names to fold while scanning.
    const std::string plegado = plegar_nombre(patron);
    for (std::uint16_t i = 0, total = alimentos_en_tabla(modelo); i < total; ++i) {
        if (contiene_nombre(plegado, modelo.alimentos[i].nombre))
            indices.push_back(i);
    }
    return indices;
}

std::uint16_t ultimo_con_nombre(const Modelo& modelo, std::string_view nombre)
{
    // 0 is also the first food's index; a caller that must tell a miss apart needs the optional
    // form.
    return buscar_ultimo_con_nombre(modelo, nombre).value_or(0);
}

std::optional<std::uint16_t> buscar_ultimo_con_nombre(const Modelo& modelo,
                                                      std::string_view nombre)
{
    // i stays one above the slot examined, because an unsigned index counting down could never
    // fall below 0 to end the loop.
    for (std::uint16_t i = alimentos_en_tabla(modelo); i > 0; --i) {
        if (modelo.alimentos[i - 1].nombre == nombre)
            return static_cast<std::uint16_t>(i - 1);
    }
    return std::nullopt;
}

} // namespace comedal
