/*
 * Lays the report's sections out on the pages of a paint device, and can do so into a PDF held in
 * memory. Maquetador keeps a cursor that moves down the page: blocks take their height through
 * reservar, which opens a new page with its header and footer when one doesn't fit. pintar_informe
 * works out the weight points, the forecast and the date axis shared by two charts once, then
 * takes the sections in order: title, data, table, notes, chart. Lengths are in points, because
 * the painter is scaled when the layout object is built.
 */
#include "informe/informe.h"

#include "core/texto_qt.h"
#include "diet/barras.h"
#include "stats/grafica_diario.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace comedal {

namespace {

constexpr int alto_cabecera = 28;
constexpr int alto_pie = 18;
constexpr int alto_fila = 13;
constexpr int ancho_etiqueta = 170;
constexpr int ancho_numero = 70;

QFont fuente(int tamano, bool negrita = false)
{
    QFont letra(QStringLiteral("Liberation Sans"));
    // A pixel size, since one painter unit is already one point: a point size would be converted
    // by the device's resolution and then scaled again.
    letra.setPixelSize(tamano);
    letra.setBold(negrita);
    return letra;
}

// The days the weight history and the diary's energy share: from the first
// weight (or 89 days before today, with a diary) to the forecast's end.
struct EjeInforme {
    // Day numbers. ultimo stays above primero, because the weight chart divides by their
    // difference.
    std::int32_t primero = 0;
    std::int32_t ultimo = 1;
};

EjeInforme eje_informe(const std::vector<PuntoPeso>& puntos, const EntradaInforme& entrada,
                       const Pronostico& pronostico)
{
    const std::int32_t hoy = entrada.hoy;
    // Without a current weight there is no forecast to draw.
    const std::int32_t horizonte = pronostico.pesos[0] > 0 ? pronostico.horizonte : 0;
    // Takes the first point as the oldest. A first weight dated after today doesn't move the start
    // beyond today.
    std::int32_t primero = puntos.empty() ? hoy : std::min(puntos.front().dia, hoy);
    // The list runs from the newest day back, so its front alone tells whether any day falls in
    // the window. With hoy = 1000, a day from 911 to 1000 pulls the start back to 911 at least.
    const auto recientes = dias_hasta(dias_recientes(entrada.diario), hoy);
    if (!recientes.empty() && *recientes.front()->dia > hoy - 90)
        primero = std::min(primero, hoy - 89);
    // With no weights, recent diary days or forecast both ends would be today; the second term
    // keeps the axis one day long.
    return {primero, std::max(hoy + horizonte, primero + 1)};
}

// Weights measured, their seven-day mean and, from today, the forecast.
void pintar_historial(QPainter& pintor, const QRect& caja, const std::vector<PuntoPeso>& puntos,
                      std::int32_t hoy, const Pronostico& pronostico, const EjeInforme& eje)
{
    const std::int32_t horizonte = pronostico.pesos[0] > 0 ? pronostico.horizonte : 0;
    const std::int32_t primero = eje.primero;
    const std::int32_t ultimo = eje.ultimo;
    // Needs at least one point. The section asks for this chart only when the same records gave
    // some.
    double minimo = puntos.front().gramos / 1000.0;
    double maximo = minimo;
    for (const PuntoPeso& punto : puntos) {
        minimo = std::min(minimo, punto.gramos / 1000.0);
        maximo = std::max(maximo, punto.gramos / 1000.0);
    }
    // The forecast counts towards the scale too, or its curve could leave the frame. Both ends are
    // included, so horizonte + 1 values are read.
    for (std::int32_t d = 0; horizonte > 0 && d <= horizonte; ++d) {
        minimo = std::min<double>(minimo, pronostico.pesos[static_cast<std::size_t>(d)]);
        maximo = std::max<double>(maximo, pronostico.pesos[static_cast<std::size_t>(d)]);
    }
    // Whole kilograms with one to spare on each side: 70.4 to 73.2 gives 69 to 75. Even a single
    // weight leaves a span of 2 or more, so y_de doesn't divide by zero.
    minimo = std::floor(minimo) - 1;
    maximo = std::ceil(maximo) + 1;
    const QRectF area = area_grafica(caja);
    const auto x_de = [&](double dia) {
        return area.left() + (dia - primero) / (ultimo - primero) * area.width();
    };
    // The painter's y grows downwards, so heavier weights are subtracted from the bottom edge.
    const auto y_de = [&](double kilos) {
        return area.bottom() - (kilos - minimo) / (maximo - minimo) * area.height();
    };

    pintor.save();
    pintor.setFont(fuente(8));
    pintor.setPen(QPen(Qt::black, 0.5));
    pintor.setBrush(Qt::white);
    pintor.drawRect(area);
    // Keeps the grid lines readable: a span of 6 kg gets one line per kilogram, a span of 20 one
    // every 3.
    const int paso = std::max(1, static_cast<int>((maximo - minimo) / 6));
    for (int kilos = static_cast<int>(minimo); kilos <= maximo; kilos += paso) {
        pintor.setPen(QPen(QColor(210, 210, 210), 0.5));
        pintor.drawLine(QPointF(area.left(), y_de(kilos)), QPointF(area.right(), y_de(kilos)));
        pintor.setPen(Qt::black);
        pintor.drawText(QRectF(caja.left(), y_de(kilos) - 6, 30, 12),
                        Qt::AlignRight | Qt::AlignVCenter, QString::number(kilos));
    }
    // The alignment also places the 80-point box: it starts at the day, ends at it or is centred
    // on it, so the labels of the two ends stay within the frame's width.
    const auto fecha = [&](std::int32_t dia, Qt::Alignment alineacion) {
        const double x = x_de(dia);
        const QRectF sitio = alineacion & Qt::AlignLeft ? QRectF(x, area.bottom() + 3, 80, 12)
            : alineacion & Qt::AlignRight              ? QRectF(x - 80, area.bottom() + 3, 80, 12)
                                                       : QRectF(x - 40, area.bottom() + 3, 80, 12);
        pintor.drawText(sitio, alineacion | Qt::AlignTop, a_qstring(fecha_de_dia(dia)));
    };
    pintor.setPen(Qt::black);
    fecha(primero, Qt::AlignLeft);
    fecha(ultimo, Qt::AlignRight);
    pintor.setPen(QPen(QColor(128, 128, 128), 0.5, Qt::DotLine));
    pintor.drawLine(QPointF(x_de(hoy), area.top()), QPointF(x_de(hoy), area.bottom()));
    // Today's date is written only when it is clear of both end labels. On an axis of 120 days it
    // must be more than 20 days from each end; the dotted line is drawn in either case.
    if (hoy - primero > (ultimo - primero) / 6 && ultimo - hoy > (ultimo - primero) / 6) {
        pintor.setPen(Qt::black);
        fecha(hoy, Qt::AlignHCenter);
    }

    QPainterPath media;
    QPainterPath prevision;
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        const QPointF punto(x_de(puntos[i].dia), y_de(puntos[i].media_gramos / 1000.0));
        i == 0 ? media.moveTo(punto) : media.lineTo(punto);
    }
    for (std::int32_t d = 0; horizonte > 0 && d <= horizonte; ++d) {
        const QPointF punto(x_de(hoy + d), y_de(pronostico.pesos[static_cast<std::size_t>(d)]));
        d == 0 ? prevision.moveTo(punto) : prevision.lineTo(punto);
    }
    // The frame left a white brush; drawPath would fill the open curves with it and hide the grid.
    pintor.setBrush(Qt::NoBrush);
    pintor.setPen(QPen(QColor(0, 128, 0), 1.2));
    pintor.drawPath(media);
    pintor.setPen(QPen(QColor(200, 0, 0), 1.2, Qt::DashLine));
    pintor.drawPath(prevision);
    pintor.setPen(Qt::NoPen);
    // Drawn last, so that the measured points lie on top of both curves.
    pintor.setBrush(QColor(0, 0, 160));
    for (const PuntoPeso& punto : puntos)
        pintor.drawEllipse(QPointF(x_de(punto.dia), y_de(punto.gramos / 1000.0)), 1.6, 1.6);
    pintor.restore();
}

// Fills pages from top to bottom. y_ is the next free point and limite_ the lower bound for the
// body, with the footer beneath it. The device and the input are held by reference and must
// outlive the object.
class Maquetador {
public:
    Maquetador(QPagedPaintDevice& dispositivo, const EntradaInforme& entrada)
        : dispositivo_(dispositivo)
        , pintor_(&dispositivo)
        , entrada_(entrada)
    {
        const QRectF pagina = dispositivo.pageLayout().paintRect(QPageLayout::Point);
        ancho_ = static_cast<int>(pagina.width());
        limite_ = static_cast<int>(pagina.height()) - alto_pie;
        // Makes one unit 1/72 inch: at 1200 dots per inch the factor is 16.67. This, ancho_ and
        // limite_ must be set before cabecera paints the first page.
        pintor_.scale(dispositivo.logicalDpiX() / 72.0, dispositivo.logicalDpiY() / 72.0);
        cabecera();
    }

    bool activo() const { return pintor_.isActive(); }
    QPainter& pintor() { return pintor_; }
    int ancho() const { return ancho_; }

    // Starts a new page unless `alto` points still fit on this one.
    int reservar(int alto)
    {
        // The second test is for a block taller than a page: on a fresh page it is placed anyway,
        // as another page would give it no more room.
        if (y_ + alto > limite_ && y_ > alto_cabecera)
            nueva_pagina();
        const int y = y_;
        y_ += alto;
        return y;
    }

    // A title stays with the first `junto` points of its section.
    void titulo(const QString& texto, int junto)
    {
        // There is no test for a fresh page here, so a junto larger than any page, such as the
        // 1000000 of pagina_propia, forces a new one.
        if (y_ + junto > limite_)
            nueva_pagina();
        reservar(10);
        const int y = reservar(20);
        pintor_.setFont(fuente(13, true));
        pintor_.setPen(QColor(0, 0, 128));
        pintor_.drawText(QRect(0, y, ancho_, 18), Qt::AlignLeft | Qt::AlignBottom, texto);
        pintor_.setPen(QPen(QColor(0, 0, 128), 0.5));
        pintor_.drawLine(0, y + 19, ancho_, y + 19);
        // Moves the cursor without reservar, so that this small gap can't cause a page break by
        // itself.
        y_ += 4;
    }

    void dato(const QString& etiqueta, const QString& valor)
    {
        // Reserved before the pen and fonts are set: a page break in here paints the header, which
        // leaves its own pen and font behind.
        const int y = reservar(alto_fila + 1);
        pintor_.setPen(Qt::black);
        pintor_.setFont(fuente(10, true));
        pintor_.drawText(QRect(0, y, ancho_etiqueta, alto_fila), Qt::AlignLeft, etiqueta);
        pintor_.setFont(fuente(10));
        pintor_.drawText(QRect(ancho_etiqueta, y, ancho_ - ancho_etiqueta, alto_fila),
                         Qt::AlignLeft, valor);
    }

    void parrafo(const QString& texto)
    {
        pintor_.setFont(fuente(9));
        // Measures the wrapped text at the width used for drawing, so that the paragraph is
        // reserved as one block. The 1000 is only room to measure in.
        const QRect medida = pintor_.boundingRect(QRect(0, 0, ancho_, 1000), Qt::TextWordWrap,
                                                  texto);
        const int y = reservar(medida.height() + 3);
        pintor_.setPen(Qt::black);
        pintor_.drawText(QRect(0, y, ancho_, medida.height()), Qt::TextWordWrap, texto);
    }

    // The first row is the header and fixes the number of columns, so filas must have one with at
    // least one cell. The first column gets what the numbers leave: 7 columns on a width of 500
    // give it 500 - 6 * 70 = 80, and the edges are 0, 80, 150 and so on to 500.
    void cuadro(const Cuadro& filas)
    {
        const int columnas = static_cast<int>(filas.front().size());
        std::vector<int> x(static_cast<std::size_t>(columnas) + 1, 0);
        x[1] = ancho_ - (columnas - 1) * ancho_numero;
        for (int c = 2; c <= columnas; ++c)
            x[static_cast<std::size_t>(c)] = x[static_cast<std::size_t>(c) - 1] + ancho_numero;
        const auto fila = [&](const std::vector<std::string>& celdas, bool cabecera) {
            const int alto = cabecera ? 2 * alto_fila : alto_fila;
            const int y = reservar(alto);
            if (cabecera) {
                pintor_.setPen(Qt::NoPen);
                pintor_.setBrush(QColor(225, 225, 225));
                pintor_.drawRect(0, y, ancho_, alto);
            }
            pintor_.setPen(Qt::black);
            pintor_.setFont(fuente(9, cabecera));
            // Cells beyond the header's columns are left out, since x has no edges for them.
            for (std::size_t c = 0; c < celdas.size() && c < x.size() - 1; ++c) {
                const QRect sitio(x[c] + 2, y, x[c + 1] - x[c] - 4, alto);
                const Qt::Alignment lado = c == 0 ? Qt::AlignLeft : Qt::AlignRight;
                // elidedText measures a single line. Header texts may wrap in their double height,
                // so they are cut only beyond four widths; the other rows are cut at one.
                const QString texto = pintor_.fontMetrics().elidedText(
                    a_qstring(celdas[c]), Qt::ElideRight, cabecera ? 4 * sitio.width()
                                                                   : sitio.width());
                pintor_.drawText(sitio, lado | Qt::AlignVCenter | Qt::TextWordWrap, texto);
            }
            pintor_.setPen(QPen(QColor(190, 190, 190), 0.5));
            pintor_.drawLine(0, y + alto, ancho_, y + alto);
            return y;
        };
        fila(filas.front(), true);
        // The repeated header needs 26 points where 13 already didn't fit, so its own reservar
        // opens the page and the row follows beneath it.
        for (std::size_t i = 1; i < filas.size(); ++i) {
            // A table that goes on over a page shows its header again there.
            if (y_ + alto_fila > limite_)
                fila(filas.front(), true);
            fila(filas[i], false);
        }
        y_ += 4;
    }

private:
    void nueva_pagina()
    {
        dispositivo_.newPage();
        cabecera();
    }

    // Paints header and footer together and puts the cursor below the header, so each page has to
    // start through here. The footer uses the strip under limite_, which blocks that fit don't
    // reach.
    void cabecera()
    {
        ++pagina_;
        pintor_.setPen(Qt::black);
        pintor_.setFont(fuente(10, true));
        pintor_.drawText(QRect(0, 0, ancho_, 14), Qt::AlignLeft,
                         QStringLiteral("Informe de Comedal: ") + a_qstring(entrada_.usuario));
        pintor_.setFont(fuente(10));
        pintor_.drawText(QRect(0, 0, ancho_, 14), Qt::AlignRight, a_qstring(entrada_.fecha));
        pintor_.setPen(QPen(Qt::black, 0.7));
        pintor_.drawLine(0, 17, ancho_, 17);
        pintor_.setFont(fuente(8));
        pintor_.drawText(QRect(0, limite_ + 4, ancho_, alto_pie - 4), Qt::AlignLeft,
                         QStringLiteral("Comedal es un programa educativo: no sustituye al "
                                        "médico ni al nutricionista."));
        pintor_.drawText(QRect(0, limite_ + 4, ancho_, alto_pie - 4), Qt::AlignRight,
                         QStringLiteral("Página ") + QString::number(pagina_));
        y_ = alto_cabecera;
    }

    QPagedPaintDevice& dispositivo_;
    // Painting ends when this is destroyed, that is, when pintar_informe returns; the device must
    // still exist then.
    QPainter pintor_;
    const EntradaInforme& entrada_;
    int ancho_ = 0;
    int limite_ = 0;
    int y_ = 0;
    int pagina_ = 0;
};

} // namespace

void pintar_informe(QPagedPaintDevice& dispositivo, const Modelo& modelo,
                    const std::vector<FilaDieta>& filas, const EntradaInforme& entrada)
{
    Maquetador hoja(dispositivo, entrada);
    // The painter may fail to start on the device; then nothing is painted and the caller gets no
    // error.
    if (!hoja.activo())
        return;
    const std::vector<PuntoPeso> puntos = puntos_pesos(entrada.pesos);
    const Pronostico pronostico = pronostico_peso(entrada.pronostico);
    const EjeInforme eje = eje_informe(puntos, entrada, pronostico);
    for (const SeccionInforme& seccion : secciones_informe(modelo, filas, entrada)) {
        // The diary's averages and its chart, on one page.
        hoja.titulo(a_qstring(seccion.titulo), seccion.pagina_propia                ? 1000000
                                               : seccion.grafica == Grafica::diario ? 380
                                                                                    : 90);
        for (const auto& [etiqueta, valor] : seccion.datos)
            hoja.dato(a_qstring(etiqueta), a_qstring(valor));
        // An empty table means that the section has none. One row is a header without data, and
        // the section's own sentence takes its place.
        if (!seccion.cuadro.empty()) {
            if (seccion.cuadro.size() > 1)
                hoja.cuadro(seccion.cuadro);
            else
                hoja.parrafo(a_qstring(seccion.sin_filas));
        }
        for (const std::string& nota : seccion.notas)
            hoja.parrafo(a_qstring(nota));
        // The window's bars at their own pixel sizes, one pixel to the point.
        switch (seccion.grafica) {
        case Grafica::ninguna:
            break;
        case Grafica::barras:
            // Each chart reserves 8 points more than its box is high, as a gap below: 113 for 105,
            // 188 for 180, 168 for 160.
            pintar_barras(hoja.pintor(), QRect(0, hoja.reservar(113), 240, 105), modelo);
            break;
        case Grafica::pesos:
            pintar_historial(hoja.pintor(), QRect(0, hoja.reservar(188), hoja.ancho(), 180),
                             puntos, entrada.hoy, pronostico, eje);
            break;
        case Grafica::diario: {
            std::vector<BarraEnergia> barras;
            // The same 90 days that eje_informe makes room for, today included; a day outside them
            // could fall off the axis.
            for (const DiaDiario* dia : dias_recientes(entrada.diario))
                if (*dia->dia > entrada.hoy - 90 && *dia->dia <= entrada.hoy)
                    barras.push_back({*dia->dia, dia->totales[0]});
            pintar_energia(hoja.pintor(), QRect(0, hoja.reservar(168), hoja.ancho(), 160),
                           barras, {static_cast<double>(eje.primero),
                                    static_cast<double>(eje.ultimo)},
                           modelo.energia_recomendada, fuente(8));
            break;
        }
        }
    }
}

QByteArray informe_pdf(const Modelo& modelo, const std::vector<FilaDieta>& filas,
                       const EntradaInforme& entrada)
{
    QByteArray bytes;
    {
        // The inner block matters: the writer is destroyed before the buffer it writes to, and
        // both are gone before bytes is returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        // Set before painting, because Maquetador reads the page size only once, when it is built.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        pdf.setTitle(QStringLiteral("Informe de Comedal: ") + a_qstring(entrada.usuario));
        pdf.setCreator(QStringLiteral("Comedal"));
        pintar_informe(pdf, modelo, filas, entrada);
    }
    return bytes;
}

} // namespace comedal
