/*
 * Builds the statistics tab of the main window and answers its events. The weekly base in the
 * model feeds the table, the averages and the balance through calcular_estadistica, and the chart
 * reads the model together with the current values of the controls whenever it is painted.
 * Painting also writes the forecast's final weight back to modelo_->peso_final, which the
 * equilibrium search takes as input, so the handlers here repaint after a change that moves the
 * forecast.
 */
#include "core/tform1.h"

#include "stats/diario_usuario.h"

#include "core/controles.h"
#include "core/dialogos.h"
#include "core/texto.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "stats/grafica_pronostico.h"
#include "stats/pronostico.h"
#include "stats/semana.h"

#include <QAction>
#include <algorithm>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace comedal {

namespace {

QLabel* etiqueta_subrayada(QWidget* padre, const char* nombre, int x, int y, const QString& texto,
                           bool negrita)
{
    QLabel* etiqueta = crear_etiqueta(padre, nombre, x, y, texto, negrita);
    QFont fuente = etiqueta->font();
    fuente.setUnderline(true);
    etiqueta->setFont(fuente);
    etiqueta->adjustSize();
    return etiqueta;
}

} // namespace

// Starting values are set before the signals are connected, so that ScrollBar1Change and
// SpinEdit6Change do not run while the tab is half built. Painting uses ComboBox1, ComboBox3,
// SpinEdit1 and SpinEdit5 too, which are not made here and must exist by the first paint.
void TForm1::crear_estadistica()
{
    QWidget* p = TabSheet6;
    Label52 = crear_etiqueta(p, "Label52", 8, 8,
                             QStringLiteral("Estadística y gráfica de pronóstico"), true);
    crear_linea(p, "Bevel15", 8, 32, 489, true);
    Label53 = etiqueta_subrayada(
        p, "Label53", 8, 40,
        QStringLiteral("Dietas de los siete ultimos días almacenados en la base semanal"), false);
    ListView6 = new VistaInforme(p);
    colocar(ListView6, "ListView6", 8, 64, 345, 113);
    ListView6->poner_columnas({QStringLiteral("Fecha"), QStringLiteral("Energía(kcal)"),
                               QStringLiteral("Grasas(gr)"), QStringLiteral("Proteinas(gr)"),
                               QStringLiteral("Carbohidratos(gr)")},
                              {125, 60, 60, 50, 60});
    crear_linea(p, "Bevel16", 360, 32, 153, false);
    Label56 = etiqueta_subrayada(p, "Label56", 368, 40, QStringLiteral("Media diaria"), true);
    Label57 = crear_etiqueta(p, "Label57", 368, 64, QStringLiteral("Energía = 0 (kcal)"));
    Label58 = crear_etiqueta(p, "Label58", 368, 80, QStringLiteral("Grasas = 0 (gr)"));
    Label59 = crear_etiqueta(p, "Label59", 368, 96, QStringLiteral("Proteinas = 0 (gr)"));
    Label60 = crear_etiqueta(p, "Label60", 368, 112, QStringLiteral("Carbohidratos = 0 (gr)"));
    crear_linea(p, "Bevel17", 360, 128, 137, true);
    Label55 = crear_etiqueta(p, "Label55", 368, 136, QStringLiteral("Balance energético"), true);
    Label61 = crear_etiqueta(p, "Label61", 368, 152, QString(30, QLatin1Char('.')));
    QFont negra(QStringLiteral("Arial Black"));
    negra.setPixelSize(13);
    negra.setWeight(QFont::Black);
    Label61->setFont(negra);
    // A fixed size, since the text is replaced by a balance of varying length.
    Label61->setFixedSize(120, 18);
    crear_linea(p, "Bevel18", 8, 184, 489, true);

    PaintBox2 = new CajaDibujo(p);
    colocar(PaintBox2, "PaintBox2", 8, 192, 489, 137);
    PaintBox2->pintar = [this](QPainter& pintor) { PaintBox2Paint(pintor); };
    ScrollBar1 = new QScrollBar(Qt::Horizontal, p);
    colocar(ScrollBar1, "ScrollBar1", 8, 328, 489, 16);
    // The same limits as the forecast's: pintar_pronostico indexes the array of daily weights with
    // this value, so a wider range would read past its end.
    ScrollBar1->setRange(horizonte_minimo, horizonte_maximo);
    ScrollBar1->setSingleStep(1);
    // A click beside the slider moves one day, like the arrows.
    ScrollBar1->setPageStep(1);
    ScrollBar1->setValue(horizonte_minimo);
    // A click on the bar brings the focus, and with it the page's enter
    // event, before the horizon moves; the arrow keys then move it a day.
    ScrollBar1->setFocusPolicy(Qt::StrongFocus);
    // Qt's scroll bars turn their keys round for vertical use, which would
    // make the left arrow add a day here.
    ScrollBar1->setInvertedControls(false);
    Label65 = crear_etiqueta(p, "Label65", 16, 352, QStringLiteral("¿Cuanto pesaré dentro de"),
                             true);
    SpinEdit6 = new CampoEntero(p, 1, 3600);
    colocar(SpinEdit6, "SpinEdit6", 168, 352, 49, 19);
    SpinEdit6->setFrame(false);
    // Day 30 lies past the starting horizon of 7, so with these values the chart marks no day
    // until the horizon reaches it.
    SpinEdit6->setValue(30);
    QPalette boton = SpinEdit6->palette();
    boton.setColor(QPalette::Base, palette().color(QPalette::Button));
    SpinEdit6->setPalette(boton);
    Label67 = crear_etiqueta(p, "Label67", 224, 352, QStringLiteral("días?"), true);
    Button9 = crear_boton(p, "Button9", 336, 352, 155, 17,
                          QStringLiteral("Calcular peso de equilibrio"));

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Eliminardadelabase1 = PopupMenu3->addAction(QStringLiteral("Eliminar día"));
    Eliminardadelabase1->setObjectName(QStringLiteral("Eliminardadelabase1"));

    setTabOrder(ListView6, SpinEdit6);
    setTabOrder(SpinEdit6, ScrollBar1);
    setTabOrder(ScrollBar1, Button9);

    connect(Eliminardadelabase1, &QAction::triggered, this, &TForm1::Eliminardadelabase1Click);
    conectar_menu(ListView6, PopupMenu3);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
    connect(SpinEdit6, &CampoEntero::cambio, this, &TForm1::SpinEdit6Change);
    connect(PaintBox2, &CajaDibujo::pulsado, this, &TForm1::PaintBox2MouseDown);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);

    // In the free corner right of the title, above the tab's first line.
    BotonDiario = crear_boton(p, "BotonDiario", 424, 6, 73, 21, QStringLiteral("Diario"));
    BotonDiario->setToolTip(QStringLiteral("Los días anotados (Ctrl+H)"));
    connect(BotonDiario, &QPushButton::clicked, this, &TForm1::abrir_diario);
}

// The saving runs inside cambio_de_dieta, whose callback tells by its result whether the day went
// into the weekly base. The callback holds references to the local fecha and guardado, so it must
// run before this method returns.
void TForm1::Button6Click()
{
    const QString fecha = Edit7->text();
    bool guardado = false;
    // The day saved is recorded in the diary as well, as today's list.
    diario_->cambio_de_dieta([&] {
        switch (guardar_dia(*modelo_, a_cp1252(fecha))) {
        case GuardarDia::insuficiente:
            mostrar_mensaje(
                QStringLiteral("Error: La dieta es insuficiente o los datos son erroneos."));
            break;
        case GuardarDia::repetido:
            mostrar_mensaje(QStringLiteral("No puede añadir dos veces el mismo día."));
            break;
        case GuardarDia::guardado:
            // The weekly base has changed in this case alone, so the others ask for no save.
            guardar_pronto(cambio_semana);
            guardado = true;
            break;
        }
        return guardado;
    });
    if (guardado)
        mostrar_mensaje(QStringLiteral("Ha añadido la dieta con fecha ") + fecha
                        + QStringLiteral(" a la base semanal."));
}

void TForm1::calcular_estadistica()
{
    Modelo& m = *modelo_;
    // The averages come first because the labels, the balance and the chart all read them from the
    // model.
    calcular_medias(m);
    QList<QTreeWidgetItem*> filas;
    // Rows follow dias_guardados, so a row number here is the one borrar_dia expects.
    for (std::size_t slot : dias_guardados(m)) {
        const TDiaSemana& dia = m.base_semanal[slot];
        filas.append(new QTreeWidgetItem(QStringList{
            a_qstring(dia.fecha), QString::number(dia.energia), QString::number(dia.grasas),
            QString::number(dia.proteinas), QString::number(dia.carbohidratos)}));
    }
    // Clearing deletes the old items and with them the selection; the tree takes ownership of the
    // new ones.
    ListView6->clear();
    ListView6->addTopLevelItems(filas);

    poner_nutrientes({Label57, Label58, Label59, Label60}, QStringLiteral(" = "),
                     {m.media_energia, m.media_grasas, m.media_proteinas,
                      m.media_carbohidratos},
                     m);
    Label61->setText(QString::number(balance_energetico(m)) + QStringLiteral(" (kcal)/día"));
    PaintBox2->repaint();
}

void TForm1::Eliminardadelabase1Click()
{
    const QList<QTreeWidgetItem*> elegidas = ListView6->selectedItems();
    if (elegidas.isEmpty())
        return;
    // One day goes at a time: with several rows selected, the first of the returned list.
    borrar_dia(*modelo_, static_cast<std::size_t>(ListView6->indexOfTopLevelItem(elegidas.front())));
    guardar_pronto(cambio_semana);
    // The days left may move to other slots, so the whole table is rebuilt, with averages and
    // chart.
    calcular_estadistica();
}

EntradaPronostico TForm1::entrada_pronostico() const
{
    // Taken from the controls afresh at each call, so a changed field shows at the next repaint.
    return entrada_de_modelo(*modelo_, a_cp1252(ComboBox1->texto()), SpinEdit1->value(),
                             a_cp1252(ComboBox3->texto()), SpinEdit5->value(),
                             ScrollBar1->value(), SpinEdit6->value());
}

void TForm1::PaintBox2Paint(QPainter& pintor)
{
    // peso_final thus belongs to the horizon last painted. Button9Click relies on it.
    modelo_->peso_final =
        pintar_pronostico(pintor, PaintBox2->rect(), *modelo_, entrada_pronostico()).peso_final;
}

void TForm1::ScrollBar1Change()
{
    // repaint and not update: while the box is visible the chart is drawn before this returns,
    // which brings peso_final up to date with the new horizon.
    PaintBox2->repaint();
}

void TForm1::SpinEdit6Change()
{
    PaintBox2->repaint();
}

void TForm1::PaintBox2MouseDown(QPoint punto)
{
    SpinEdit6->setValue(dia_de_pulsacion(ScrollBar1->value(), PaintBox2->width(), punto.x()));
    // Drawn again even when the click gives the day already set, for which the field may report no
    // change.
    PaintBox2->repaint();
}

void TForm1::Button9Click()
{
    // peso_final is used as it stands when the bar is at 7; otherwise the search works out its own
    // starting weight.
    const Equilibrio equilibrio =
        buscar_equilibrio(entrada_pronostico(), ScrollBar1->value(), modelo_->peso_final);
    // Kept with the user's folder, which tells whose result it is. Below, moving the bar repaints
    // through ScrollBar1Change; an unchanged value emits nothing, hence the direct repaint.
    equilibrio_ = {modelo_->carpeta_usuario, equilibrio};
    // The box ends showing the forecast for the horizon the search reached.
    if (ScrollBar1->value() != equilibrio.horizonte)
        ScrollBar1->setValue(equilibrio.horizonte);
    else
        PaintBox2->repaint();
    // When not found, peso is just the weight before the last step, so it is not shown.
    if (equilibrio.hallado)
        mostrar_mensaje(QStringLiteral("Su peso de equilibrio es ")
                        + QString::number(equilibrio.peso) + QStringLiteral("Kg"));
    else
        mostrar_mensaje(QStringLiteral("Ha sido imposible determinar su peso de equilibrio.\r"
                                       "Posiblemente no se halle dentro de los dos próximos "
                                       "años."));
}

} // namespace comedal
