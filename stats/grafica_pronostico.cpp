/*
 * Paints the simulated weight of each day over a grid and hands the simulation's result back to
 * the caller. Weight maps to one pixel per unit with the ideal weight at mid-height, and the days
 * spread over the width. The painting order matters: background, grid and constant-balance trend
 * first, then the daily curve, then most of the labels, so that later items lie over earlier ones.
 */
#include "stats/grafica_pronostico.h"

#include "core/texto.h"
#include "core/widgets.h"
#include "stats/semana.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace comedal {

// The horizon must already lie between horizonte_minimo and horizonte_maximo: pronostico_peso
// clamps its own copy, but the loop here indexes pesos with the value passed in.
Pronostico pintar_pronostico(QPainter& pintor, const QRect& caja, const Modelo& m,
                             const EntradaPronostico& entrada)
{
    pintor.save();
    pintor.translate(caja.topLeft());
    // Nothing outside the box, on the page as in the window.
    pintor.setClipRect(QRect(QPoint(0, 0), caja.size()));
    const int ancho = caja.width();
    const int alto = caja.height();
    const std::int32_t horizonte = entrada.horizonte;
    // With a height of 137, an ideal of 70 and a weight of 80, y is 68 + 70 - 80 = 58: heavier is
    // higher. The clamp keeps far-off weights within int.
    const auto y_de = [&](std::int64_t peso) {
        return static_cast<int>(std::clamp<std::int64_t>(alto / 2 + m.peso_ideal - peso,
                                                         -100000, 100000));
    };
    const auto x_de = [&](std::int32_t dia) {
        return redondear(static_cast<double>(ancho) / horizonte * dia);
    };
    const QColor verde_lima(0, 255, 0);
    QFont fuente(QStringLiteral("Lucida Console"));
    fuente.setPixelSize(11);
    pintor.setFont(fuente);
    const auto texto = [&](int x, int y, const QString& cadena) {
        pintor.setPen(verde_lima);
        pintor.setBrush(Qt::black);
        texto_opaco(pintor, x, y, cadena);
    };

    pintor.setPen(QColor(128, 128, 128));
    pintor.setBrush(Qt::black);
    rectangulo(pintor, 1, 1, ancho, alto);
    pintor.setPen(QColor(255, 0, 255));
    for (int j = 1; j <= 12; ++j)
        pintor.drawLine(j * (ancho / 12), 2, j * (ancho / 12), alto - 2);
    pintor.setPen(QColor(0, 0, 255));
    pintor.drawLine(2, y_de(m.peso_deseado), ancho - 2, y_de(m.peso_deseado));
    texto(5, y_de(m.peso_deseado) + 5,
          QStringLiteral("Peso deseado = ") + QString::number(m.peso_deseado));
    // The trend from the balance before the simulation.
    const std::int64_t tendencia =
        m.peso_actual + std::int64_t{horizonte} * balance_energetico(m) / 7000;
    // With a balance of 500 over 30 days the trend ends 15000 / 7000 = 2 above the present weight,
    // the division dropping the fraction.
    pintor.setPen(Qt::white);
    pintor.drawLine(2, y_de(m.peso_actual), ancho - 2, y_de(tendencia));

    const Pronostico pronostico = pronostico_peso(entrada);
    // Days between cyan lines: 10 for a horizon of 7, 17 for 720.
    const std::int32_t paso = horizonte / 100 + 10;
    int y_anterior = y_de(m.peso_actual);
    for (std::int32_t dia = 0; dia <= horizonte; ++dia) {
        const int x = x_de(dia);
        const std::int32_t peso = pronostico.pesos[static_cast<std::size_t>(dia)];
        const int y = y_de(peso);
        if (dia % paso == 0) {
            pintor.setPen(QColor(0, 255, 255));
            pintor.drawLine(x, alto, x, y);
            pintor.drawLine(x - paso, y_anterior, x, y);
            y_anterior = y;
        }
        // A day asked for beyond the horizon is not reached, so it gets no red line.
        if (dia == entrada.dia_pronostico) {
            pintor.setPen(QColor(255, 0, 0));
            pintor.drawLine(x, alto, x, y);
        }
        if (peso == m.peso_ideal) {
            pintor.setPen(QColor(255, 255, 0));
            pintor.drawLine(x, alto, x, y);
        }
    }
    const QString final = QStringLiteral("Peso (") + QString::number(horizonte / 30)
        + QStringLiteral("º mes) = ") + QString::number(pronostico.peso_final);
    texto(ancho - QFontMetrics(fuente).horizontalAdvance(final) - 5,
          y_de(pronostico.peso_final) + 5, final);
    texto(5, y_de(m.peso_actual) + 5,
          QStringLiteral("Peso actual = ") + QString::number(m.peso_actual));
    pintor.setPen(QColor(192, 220, 192));
    pintor.drawLine(2, alto / 2, ancho - 2, alto / 2);
    texto(5, alto / 2 + 5, QStringLiteral("Peso ideal = ") + QString::number(m.peso_ideal));
    texto(5, alto - 14,
          QStringLiteral("Peso (pronost.) = ") + QString::number(pronostico.peso_pronostico));
    // dia_ideal is the last day at the ideal weight and stays 0 if there is none.
    if (pronostico.dia_ideal > 0)
        texto(x_de(pronostico.dia_ideal), 5,
              QStringLiteral("Día ") + QString::number(pronostico.dia_ideal));
    pintor.restore();
    return pronostico;
}

} // namespace comedal
