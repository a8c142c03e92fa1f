// The weight forecast chart of the statistics tab.
#pragma once

#include "core/modelo.h"
#include "stats/pronostico.h"

class QPainter;
class QRect;

namespace comedal {

// Draws the forecast for `entrada` in `caja` (the window's box or a rectangle
// of the report) and returns it.
Pronostico pintar_pronostico(QPainter& pintor, const QRect& caja, const Modelo& modelo,
                             const EntradaPronostico& entrada);

} // namespace comedal
