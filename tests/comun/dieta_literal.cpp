/*
 * Totals the diet with plain nested scans. totales_literales pairs diet entries with table rows of
 * the same name, and for each pair valor_literal searches the whole table again, once per
 * nutrient. An entry whose name is in no row adds nothing.
 */
#include "comun/dieta_literal.h"

#include "core/nombres.h"
#include "diet/dieta.h"

#include <string>

namespace comedal::prueba {

namespace {

std::int32_t valor_literal(const Modelo& m, const std::string& nombre, std::int32_t peso,
                           Nutriente n)
{
    std::int32_t valor = 0;
    for (std::size_t i = 0; i < m.num_alimentos; ++i) {
        if (mismo_nombre(m.alimentos[i].nombre, nombre))
            valor = valor_por_peso(m.alimentos[i], peso, n);
    }
    return valor;
}

} // namespace

TotalesLiteral totales_literales(const Modelo& m)
{
    TotalesLiteral t;
    for (std::size_t e = 0; e < m.num_dieta; ++e) {
        const TEntradaDieta& entrada = m.dieta[e];
        for (std::size_t i = 0; i < m.num_alimentos; ++i) {
            if (!mismo_nombre(m.alimentos[i].nombre, entrada.nombre))
                continue;
            // Duplicates count once per row, with the last row's value: two foods "Pan" and one
            // "Pan" entry give filas 2 and twice the second food's energy.
            ++t.filas;
            t.energia += valor_literal(m, entrada.nombre, entrada.peso, Nutriente::energia);
            t.carbohidratos +=
                valor_literal(m, entrada.nombre, entrada.peso, Nutriente::carbohidratos);
            t.proteinas += valor_literal(m, entrada.nombre, entrada.peso, Nutriente::proteinas);
            t.grasas += valor_literal(m, entrada.nombre, entrada.peso, Nutriente::grasas);
        }
    }
    return t;
}

} // namespace comedal::prueba
