// The diet's lookups as the rule states them, without any index: a scan of
// the table in order, both names folded at every comparison, the last match
// winning, and four more scans for every matching row. Tests compare the
// program with it and the benchmarks time against it.
#pragma once

#include "core/modelo.h"

#include <cstdint>

namespace comedal::prueba {

struct TotalesLiteral {
    std::int64_t energia = 0, grasas = 0, proteinas = 0, carbohidratos = 0, filas = 0;
};

TotalesLiteral totales_literales(const Modelo& modelo);

} // namespace comedal::prueba
