/*
 * Builds labels, etched lines, edits, buttons and memos at fixed pixel positions and changes their
 * colours. The crear_ functions make each control a child of `padre`, which owns and deletes it,
 * so the pointer handed back must not be deleted apart from it. Colours go through a control's
 * palette: the current one is copied, some roles are changed and it is set again. poner_nutrientes
 * refills four labels that exist already and colours them through color_texto.
 */
#include "core/controles.h"

#include "core/widgets.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace comedal {

const QColor color_fondo(238, 221, 170);
const QColor color_memo(240, 240, 144);
const QColor azul_marino(0, 0, 128);

void colocar(QWidget* control, const char* nombre, int x, int y, int ancho, int alto)
{
    control->setObjectName(QString::fromLatin1(nombre));
    control->setGeometry(x, y, ancho, alto);
}

// Takes no size, unlike the other controls, so colocar is not used. The text goes in last, through
// poner_texto, once the font is settled.
QLabel* crear_etiqueta(QWidget* padre, const char* nombre, int x, int y, const QString& texto,
                       bool negrita)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(QString::fromLatin1(nombre));
    if (negrita) {
        QFont fuente = etiqueta->font();
        fuente.setBold(true);
        etiqueta->setFont(fuente);
    }
    etiqueta->move(x, y);
    poner_texto(etiqueta, texto);
    return etiqueta;
}

QFrame* crear_linea(QWidget* padre, const char* nombre, int x, int y, int largo, bool horizontal)
{
    auto* linea = new QFrame(padre);
    linea->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    linea->setFrameShadow(QFrame::Sunken);
    // Two pixels hold the dark and the light side of a sunken line. A `largo` of 100 gives 100 x 2
    // when horizontal and 2 x 100 when vertical.
    if (horizontal)
        colocar(linea, nombre, x, y, largo, 2);
    else
        colocar(linea, nombre, x, y, 2, largo);
    return linea;
}

QLineEdit* crear_edit(QWidget* padre, const char* nombre, int x, int y, int ancho, int alto)
{
    auto* edit = new QLineEdit(padre);
    edit->setFrame(false);
    sin_controles(edit);
    colocar(edit, nombre, x, y, ancho, alto);
    return edit;
}

QPushButton* crear_boton(QWidget* padre, const char* nombre, int x, int y, int ancho, int alto,
                         const QString& texto)
{
    auto* boton = new QPushButton(texto, padre);
    colocar(boton, nombre, x, y, ancho, alto);
    return boton;
}

MemoAyuda* crear_memo(QWidget* padre, const char* nombre, int x, int y, int ancho, int alto,
                      const QStringList& lineas)
{
    auto* memo = new MemoAyuda(padre);
    colocar(memo, nombre, x, y, ancho, alto);
    QFont fuente(QStringLiteral("Tahoma"));
    // In pixels, not points, so the text keeps its proportion to a frame that is also given in
    // pixels.
    fuente.setPixelSize(13);
    fuente.setBold(true);
    memo->setFont(fuente);
    colorear(memo, color_memo, Qt::black);
    memo->setPlainText(lineas.join(QLatin1Char('\n')));
    return memo;
}

void colorear(QWidget* control, const QColor& fondo, const QColor& texto)
{
    QPalette paleta = control->palette();
    // Text fields paint with Base and Text, labels and plain widgets with Window and WindowText;
    // setting both pairs lets one function serve either kind.
    paleta.setColor(QPalette::Base, fondo);
    paleta.setColor(QPalette::Window, fondo);
    paleta.setColor(QPalette::Text, texto);
    paleta.setColor(QPalette::WindowText, texto);
    control->setPalette(paleta);
    // Without this a plain child widget leaves its background unpainted and the parent shows
    // through.
    control->setAutoFillBackground(true);
}

void color_texto(QLabel* etiqueta, const QColor& texto)
{
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::WindowText, texto);
    etiqueta->setPalette(paleta);
}

void poner_nutrientes(const std::array<QLabel*, 4>& etiquetas, const QString& separador,
                      const std::array<std::int32_t, 4>& valores, const Modelo& modelo)
{
    // Same order as `etiquetas` and `valores`: the three arrays are matched by index alone, and
    // index 0 is the one shown in kcal.
    const std::array<std::int32_t, 4> recomendados = {
        modelo.energia_recomendada, modelo.grasas_recomendadas, modelo.proteinas_recomendadas,
        modelo.carbohidratos_recomendados};
    const std::array<QString, 4> nombres = {QStringLiteral("Energía"), QStringLiteral("Grasas"),
                                            QStringLiteral("Proteinas"),
                                            QStringLiteral("Carbohidratos")};
    for (std::size_t i = 0; i < etiquetas.size(); ++i) {
        const QString unidad = i == 0 ? QStringLiteral(" (kcal)") : QStringLiteral(" (gr)");
        etiquetas[i]->setText(nombres[i] + separador + QString::number(valores[i])
                              + QLatin1Char('/') + QString::number(recomendados[i]) + unidad);
        // A new text does not resize a label placed by hand, so a longer number would be cut off.
        etiquetas[i]->adjustSize();
        // With 1999 of 2000 the text is black, with 2000 of 2000 red; a recommendation of 0 is red
        // even for a value of 0.
        color_texto(etiquetas[i], valores[i] < recomendados[i] ? Qt::black : Qt::red);
    }
}

} // namespace comedal
