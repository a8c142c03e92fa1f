// The bars of the day's totals against the recommendation.
#pragma once

#include "core/modelo.h"

class QPainter;
class QRect;

namespace comedal {

// Draws the diet tab's box in `caja`: the window passes its paint box, the
// report a rectangle of the page.
void pintar_barras(QPainter& pintor, const QRect& caja, const Modelo& modelo);

} // namespace comedal
