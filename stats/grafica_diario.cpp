/*
 * Draws the energy of the diary's days as bars over an axis of days, with a scale in kcal and a
 * dashed line at the recommended energy. The vertical scale is settled first from the highest bar
 * and the recommendation, since grid, bars and line are all placed by it. The painter is saved at
 * the start and restored at the end, so the caller's pen, brush, font and clip come back
 * unchanged.
 */
#include "stats/grafica_diario.h"

#include "core/texto_qt.h"
#include "user/pesos.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace comedal {

// The margins hold what is written around the plot: figures at the left, dates below. A box of 400
// by 200 at the origin leaves an area from 34 to 392 across and from 6 to 182 down.
QRectF area_grafica(const QRectF& caja)
{
    return caja.adjusted(34, 6, -8, -18);
}

void pintar_energia(QPainter& pintor, const QRectF& caja, const std::vector<BarraEnergia>& barras,
                    const EjeDias& eje, std::int32_t recomendada, const QFont& letra)
{
    const double alto_letra = QFontMetricsF(letra).height();
    // Room above for the recommendation's key, so that it hides no bar.
    QRectF area = area_grafica(caja);
    area.setTop(caja.top() + alto_letra + 4);
    // The recommendation takes part in the maximum, so its line fits even when all the bars are
    // lower. Starting at 0 or more also serves an empty list.
    double maximo = std::max(recomendada, 0);
    for (const BarraEnergia& barra : barras)
        maximo = std::max<double>(maximo, barra.energia);
    // Steps of 250, 500, 1000 ... kcal, four to eight of them.
    double paso = 250;
    while (maximo / paso > 6)
        paso *= 2;
    // The top is the next step above the maximum, so the highest bar never touches it. For 3100
    // kcal the step doubles from 250 to 1000, as 3100 / 500 is still over 6, and the top is 4000.
    maximo = (std::floor(maximo / paso) + 1) * paso;
    // An axis of a single day has no length; the minimum of 1 avoids a division by zero in x_de.
    const double dias = std::max(eje.hasta - eje.desde, 1.0);
    const auto x_de = [&](double dia) {
        return area.left() + (dia - eje.desde) / dias * area.width();
    };
    const auto y_de = [&](double kcal) { return area.bottom() - kcal / maximo * area.height(); };

    pintor.save();
    pintor.setFont(letra);
    pintor.setPen(QPen(Qt::black, 0.5));
    pintor.setBrush(Qt::white);
    pintor.drawRect(area);
    for (double kcal = 0; kcal <= maximo; kcal += paso) {
        pintor.setPen(QPen(QColor(210, 210, 210), 0.5));
        pintor.drawLine(QPointF(area.left(), y_de(kcal)), QPointF(area.right(), y_de(kcal)));
        pintor.setPen(Qt::black);
        pintor.drawText(QRectF(caja.left(), y_de(kcal) - alto_letra / 2, 30, alto_letra),
                        Qt::AlignRight | Qt::AlignVCenter, QString::number(kcal, 'f', 0));
    }
    // Days 10 to 19 span 9 but are 10 bars, hence the 1 added. A bar takes 0.8 of its share, and
    // over a long span it keeps at least 0.6 so that it can still be seen.
    const double ancho = std::max(area.width() / (dias + 1) * 0.8, 0.6);
    pintor.setPen(Qt::NoPen);
    pintor.setClipRect(area);
    for (const BarraEnergia& barra : barras) {
        // A day just outside the axis is let through because part of its bar can reach into the
        // area; the clip cuts off the rest.
        if (barra.dia < eje.desde - 1 || barra.dia > eje.hasta + 1 || barra.energia <= 0)
            continue;
        // Reaching the recommendation counts as red: 2000 of 2000 is red, 1999 is blue.
        pintor.setBrush(barra.energia >= recomendada ? QColor(200, 0, 0) : QColor(40, 90, 170));
        const double x = x_de(barra.dia);
        pintor.drawRect(QRectF(x - ancho / 2, y_de(barra.energia), ancho,
                               area.bottom() - y_de(barra.energia)));
    }
    if (recomendada > 0) {
        pintor.setPen(QPen(QColor(0, 128, 0), 1.2, Qt::DashLine));
        pintor.drawLine(QPointF(area.left(), y_de(recomendada)),
                        QPointF(area.right(), y_de(recomendada)));
    }
    // The key and the dates lie outside the area, so the clip has to be off before they are drawn.
    pintor.setClipping(false);
    if (recomendada > 0) {
        const double y = caja.top() + alto_letra / 2 + 1;
        pintor.setPen(QPen(QColor(0, 128, 0), 1.2, Qt::DashLine));
        pintor.drawLine(QPointF(area.left(), y), QPointF(area.left() + 18, y));
        pintor.setPen(QColor(0, 100, 0));
        pintor.drawText(QRectF(area.left() + 22, caja.top(), area.width() - 22, alto_letra),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Recomendado: %1 kcal").arg(recomendada));
    }
    pintor.setPen(Qt::black);
    const auto fecha = [&](double dia, Qt::Alignment lado) {
        const auto numero = static_cast<std::int32_t>(std::lround(dia));
        const double x = x_de(numero);
        // The first date starts at its day and the last one ends at its day, so both grow inwards
        // and stay within the sides of the plot.
        const QRectF sitio = lado & Qt::AlignLeft ? QRectF(x, area.bottom() + 3, 80, alto_letra)
                                                  : QRectF(x - 80, area.bottom() + 3, 80,
                                                           alto_letra);
        pintor.drawText(sitio, lado | Qt::AlignTop, a_qstring(fecha_de_dia(numero)));
    };
    // The ends of the axis can fall between days; the dates are the first and last whole days
    // inside it. From 10.4 to 19.7 they are 11 and 19.
    fecha(std::ceil(eje.desde), Qt::AlignLeft);
    fecha(std::floor(eje.hasta), Qt::AlignRight);
    pintor.restore();
}

} // namespace comedal
