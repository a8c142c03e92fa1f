/*
 * Paints a white box with four labelled bars, each setting a total of the model against its
 * recommendation. Coordinates are local to the box, and only its width scales the bars; the rows
 * have fixed heights. largo_barra supplies each length, and the drawing helpers use whatever pen
 * and brush are current.
 */
#include "diet/barras.h"

#include "core/widgets.h"
#include "diet/dieta.h"

#include <QPainter>

namespace comedal {

void pintar_barras(QPainter& pintor, const QRect& caja, const Modelo& m)
{
    pintor.save();
    // Moves the origin before the clip is set, since the clip rectangle is given in local
    // coordinates.
    pintor.translate(caja.topLeft());
    // Nothing outside the box, on the page as in the window.
    pintor.setClipRect(QRect(QPoint(0, 0), caja.size()));
    const int ancho = caja.width();
    QFont fuente(QStringLiteral("MS Sans Serif"));
    fuente.setPixelSize(11);
    fuente.setBold(true);
    pintor.setFont(fuente);
    pintor.setPen(QPen(Qt::black, 1));
    pintor.setBrush(Qt::white);
    rectangulo(pintor, 1, 1, ancho, caja.height());

    struct Barra {
        const char* palabra;
        int y_palabra;
        int y1;
        int y2;
        QColor color;
        std::int32_t total;
        std::int32_t recomendado;
    };
    const Barra barras[] = {
        {"energia", 2, 16, 26, QColor(196, 196, 0), m.total_energia, m.energia_recomendada},
        {"grasas", 27, 41, 51, QColor(236, 117, 198), m.total_grasas, m.grasas_recomendadas},
        {"proteinas", 52, 66, 76, QColor(255, 255, 0), m.total_proteinas,
         m.proteinas_recomendadas},
        {"carbohidratos", 77, 91, 101, QColor(153, 247, 237), m.total_carbohidratos,
         m.carbohidratos_recomendados},
    };
    for (const Barra& barra : barras) {
        // texto_opaco fills behind the word with the brush, which still holds the previous bar's
        // colour.
        pintor.setBrush(Qt::white);
        texto_opaco(pintor, 2, barra.y_palabra, QString::fromLatin1(barra.palabra));
        pintor.setBrush(barra.color);
        // A total of zero or less leaves only the word.
        if (const auto largo = largo_barra(barra.total, barra.recomendado, ancho))
            rectangulo(pintor, 2, barra.y1, *largo + 2, barra.y2);
    }
    pintor.restore();
}

} // namespace comedal
