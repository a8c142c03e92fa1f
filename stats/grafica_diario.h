// The daily energy of the diary as bars against the recommendation: in the
// diary view and in the report, under the weight history on its time axis.
#pragma once

#include <QFont>
#include <QRectF>

#include <cstdint>
#include <vector>

class QPainter;

namespace comedal {

struct BarraEnergia {
    std::int32_t dia = 0;
    std::int32_t energia = 0;
};

// Day numbers `desde` and `hasta` lie at the left and right edges of the
// plotting area, which leaves room in `caja` for the scale: 34 left, 6 above,
// 8 right and 18 below, as the report's weight history.
struct EjeDias {
    double desde = 0;
    double hasta = 1;
};

QRectF area_grafica(const QRectF& caja);

// Bars at or over the recommendation are red, as the diet tab's labels.
void pintar_energia(QPainter& pintor, const QRectF& caja, const std::vector<BarraEnergia>& barras,
                    const EjeDias& eje, std::int32_t recomendada, const QFont& letra);

} // namespace comedal
