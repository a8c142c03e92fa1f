/*
 * Builds the weekly activity tab and keeps its exercise list and its two energy figures in step
 * with the model. crear_actividad makes the widgets and wires their signals; adding or deleting an
 * exercise then edits the packed array in modelo_, asks for a save and ends in calcular_actividad,
 * which redraws the list and both figures. The list is a copy of that array in the same order, so
 * the array has to be changed before the redraw. The activity level and its hours go the other
 * way: each recomputation reads them from ComboBox3 and SpinEdit5.
 */
#include "core/tform1.h"

#include "core/controles.h"
#include "core/dialogos.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "diet/actividad.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace comedal {

namespace {

// Has to stand before the two text lists: objects at namespace scope in one source file are
// initialised in the order they are written, and both lists join this character into their
// strings.
const QChar comillas(u'"');

const QStringList lineas_memo5 = {
    QStringLiteral("Establezca el grado de actividad que realiza normalmente a la semana. "),
    QStringLiteral("Los grados van desde ") + comillas + QStringLiteral("ninguna") + comillas
        + QStringLiteral(" que significa vida sedentaria, a "),
    comillas + QStringLiteral("pesada") + comillas
        + QStringLiteral(" que corresponde a realizar tareas duras. No confunda estos "),
    QStringLiteral("datos con las actividades especiales (ejercicios, caminatas, etc). "),
    QStringLiteral("Tenga en cuenta que en este apartado solo se debe reflejar el trabajo "),
    QStringLiteral("diario, por ejemplo: ") + comillas
        + QStringLiteral("una persona que trabaje sentada durante 40 "),
    QStringLiteral("horas a la semana debe establecer una actividad muy ligera durante 40 "),
    QStringLiteral("horas/semana") + comillas + QStringLiteral("."),
    QStringLiteral("Las graduaciones son:"),
    QStringLiteral("-Ninguna: vida sedentaria."),
    QStringLiteral("-Muy ligera: actividad sentado o sin desplazarse (trabajo en oficinas, "),
    QStringLiteral("de pie sin moverse, etc)."),
    QStringLiteral("-Ligera: actividad en movimiento (reparaciones mecánica, limpieza de "),
    QStringLiteral("hogar, etc)."),
    QStringLiteral("-Moderada: actividad en movimiento con carga de pesos ligeros "),
    QStringLiteral("(jardinería, acarrear pesos)."),
    QStringLiteral("-Pesada: actividad en movimiento con carga de alto esfuerzo (mozo de "),
    QStringLiteral("carga, cavar hoyos, etc)."),
};

const QStringList lineas_memo4 = {
    QStringLiteral("En esta parte debe introducir los datos relativos a la actividad física "),
    QStringLiteral("normal y especial que realiza durante la semana. Trate de establecer la "),
    QStringLiteral("media normal de ejercicios o actividades que desarrolle a lo largo de la "),
    QStringLiteral("semana. Son actividades que no caben en el apartado anterior, que no "),
    QStringLiteral("entran dentro de la actividad normal media. Son por ejemplo: ") + comillas
        + QStringLiteral("caminar, "),
    QStringLiteral("correr, practicar deportes, etc") + comillas + QStringLiteral("."),
};

const QString prefijo_gasto = QStringLiteral("Gasto energético (diario) = ");

} // namespace

void TForm1::crear_actividad()
{
    QWidget* p = TabSheet5;
    Label43 = crear_etiqueta(p, "Label43", 8, 8, QStringLiteral("Cálculo de actividad semanal"),
                             true);
    crear_linea(p, "Bevel7", 8, 32, 489, true);
    Label44 = crear_etiqueta(p, "Label44", 8, 40, QStringLiteral("Actividad normal media"), true);
    ComboBox3 = new Desplegable(p, true);
    colocar(ComboBox3, "ComboBox3", 152, 40, 129, 21);
    for (std::string_view nivel : niveles_actividad)
        ComboBox3->addItem(a_qstring(nivel));
    // The level travels as text and not as an index: calcular_actividad passes the wording shown
    // here on to the calculation, so a respelled level changes what the calculation receives.
    ComboBox3->poner_texto(QStringLiteral("ninguna"));
    SpinEdit5 = new CampoEntero(p, 0, 999);
    colocar(SpinEdit5, "SpinEdit5", 288, 40, 65, 19);
    SpinEdit5->setFrame(false);
    Label51 = crear_etiqueta(p, "Label51", 360, 40, QStringLiteral("horas/semana"), true);
    Label50 = crear_etiqueta(p, "Label50", 152, 64, prefijo_gasto + QStringLiteral("0 kcal"), true);
    color_texto(Label50, azul_marino);
    Memo5 = crear_memo(p, "Memo5", 8, 88, 489, 49, lineas_memo5);
    crear_linea(p, "Bevel8", 8, 144, 489, true);
    crear_linea(p, "Bevel9", 344, 144, 145, false);
    Label45 = crear_etiqueta(p, "Label45", 8, 152,
                             QStringLiteral("Ejercicios (gimnasio, etc.) que realiza durante "
                                            "la semana"),
                             true);
    // font() gives a copy, so the label's own family and size are kept and the underline is added
    // to them. The label is then sized again for the font it ends up with.
    QFont subrayada = Label45->font();
    subrayada.setUnderline(true);
    Label45->setFont(subrayada);
    Label45->adjustSize();

    ListView5 = new VistaInforme(p);
    colocar(ListView5, "ListView5", 8, 176, 329, 89);
    ListView5->poner_columnas({QStringLiteral("Ejercicio/actividad"), QStringLiteral("minutos")},
                              {250, 50});
    // With this policy Qt emits customContextMenuRequested instead of handling the right click
    // itself; the list and its menu are paired by conectar_menu at the end.
    ListView5->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Eliminarejercicio1 = PopupMenu2->addAction(QStringLiteral("Eliminar ejercicio"));
    Eliminarejercicio1->setObjectName(QStringLiteral("Eliminarejercicio1"));

    Label48 = crear_etiqueta(p, "Label48", 352, 152, QStringLiteral("Actividad"), true);
    ComboBox4 = new Desplegable(p, true);
    colocar(ComboBox4, "ComboBox4", 352, 168, 145, 21);
    for (const EjercicioConocido& ejercicio : tabla_ejercicios)
        ComboBox4->addItem(a_qstring(ejercicio.nombre));
    // Starts with nothing chosen. Button8Click takes the empty text to mean that there is no
    // exercise to add.
    ComboBox4->sin_elemento(QString());
    Label46 = crear_etiqueta(p, "Label46", 352, 200, QStringLiteral("DURACIÓN"));
    Label47 = crear_etiqueta(p, "Label47", 472, 200, QStringLiteral("(min)"));
    SpinEdit4 = new CampoEntero(p, 0, 0);
    colocar(SpinEdit4, "SpinEdit4", 416, 200, 49, 22);
    Button8 = crear_boton(p, "Button8", 352, 240, 145, 25, QStringLiteral("Añadir actividad"));
    Label49 = crear_etiqueta(p, "Label49", 8, 272, prefijo_gasto + QStringLiteral("0 kcal"), true);
    color_texto(Label49, azul_marino);
    Memo4 = crear_memo(p, "Memo4", 8, 296, 489, 57, lineas_memo4);

    // Each call puts the second widget right after the first, so the pairs must form a chain in
    // this order; a call moved out of turn breaks the sequence.
    setTabOrder(Memo4, ComboBox3);
    setTabOrder(ComboBox3, Memo5);
    setTabOrder(Memo5, ListView5);
    setTabOrder(ListView5, ComboBox4);
    setTabOrder(ComboBox4, SpinEdit4);
    setTabOrder(SpinEdit4, Button8);
    setTabOrder(Button8, SpinEdit5);

    // Recalculation chain, in the order of the wiring table.
    connect(ComboBox3, &QComboBox::activated, this, &TForm1::ComboBox3Change);
    connect(SpinEdit5, &CampoEntero::cambio, this, &TForm1::SpinEdit5Change);
    connect(Memo5, &MemoAyuda::entrada, this, &TForm1::Memo5Enter);
    connect(Memo4, &MemoAyuda::entrada, this, &TForm1::Memo4Enter);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Eliminarejercicio1, &QAction::triggered, this, &TForm1::Eliminarejercicio1Click);
    conectar_menu(ListView5, PopupMenu2);
}

// Rebuilds the list row by row from the model, so that row i shows ejercicios[i].
// Eliminarejercicio1Click depends on this match when it uses the row number as the array index;
// sorting or filtering the rows here would make it delete the wrong exercise.
void TForm1::calcular_actividad()
{
    ListView5->clear();
    QList<QTreeWidgetItem*> filas;
    for (std::size_t i = 0; i < modelo_->num_ejercicios; ++i) {
        const TEjercicio& ejercicio = modelo_->ejercicios[i];
        filas.append(new QTreeWidgetItem(
            {a_qstring(ejercicio.nombre), QString::number(ejercicio.minutos)}));
    }
    ListView5->addTopLevelItems(filas);

    // The qualification is needed: inside the class the bare name would find this member function
    // instead of the free one. The call comes before the labels because they read gasto_actividad
    // and gasto_ejercicio from the model.
    comedal::calcular_actividad(*modelo_, a_cp1252(ComboBox3->texto()), SpinEdit5->value());

    poner_texto(Label50, prefijo_gasto + QString::number(modelo_->gasto_actividad)
                             + QStringLiteral(" kcal"));
    poner_texto(Label49, prefijo_gasto + QString::number(modelo_->gasto_ejercicio)
                             + QStringLiteral(" kcal"));
}

// Writes the new exercise into the first free slot, which is the one at index num_ejercicios, and
// raises the count afterwards. The first num_ejercicios slots are thus the ones in use, without
// gaps.
void TForm1::Button8Click()
{
    // The minutes are tested as text, which tells an emptied field from a typed 0: the first adds
    // nothing, the second is accepted.
    if (ComboBox4->texto().isEmpty() || SpinEdit4->texto().isEmpty())
        return;
    // Valid indices end at capacidad_ejercicios - 1, so a count equal to the capacity already
    // means that the write below would fall outside the array. The chosen exercise stays in the
    // box.
    if (modelo_->num_ejercicios >= capacidad_ejercicios) {
        mostrar_mensaje(QStringLiteral("La lista de ejercicios está llena (%1 ejercicios).")
                            .arg(capacidad_ejercicios));
        return;
    }
    TEjercicio& ejercicio = modelo_->ejercicios[modelo_->num_ejercicios];
    // Converted first and cut afterwards, so that max_nombre is measured on the stored
    // Windows-1252 form, where a character takes one byte.
    ejercicio.nombre = recortar(a_cp1252(ComboBox4->texto()), max_nombre);
    ejercicio.minutos = SpinEdit4->value();
    ++modelo_->num_ejercicios;
    guardar_pronto(cambio_actividad);
    // With the choice emptied, a second press of the button adds nothing until another exercise is
    // picked. The minutes are left as they were.
    ComboBox4->sin_elemento(QString());
    calcular_actividad();
}

void TForm1::Eliminarejercicio1Click()
{
    QTreeWidgetItem* fila = ListView5->currentItem();
    // The current item and the selection are separate in Qt: a row can be current without being
    // highlighted, and such a row is not deleted.
    if (!fila || !fila->isSelected())
        return;
    const int i = ListView5->indexOfTopLevelItem(fila);
    if (i < 0 || i >= modelo_->num_ejercicios)
        return;
    // Closes the gap by moving the later exercises down one place. With 4 exercises and i = 1,
    // slot 2 goes to 1 and slot 3 to 2, and the loop stops at j = 3 because 4 < 4 fails. Writing
    // the test as j + 1 avoids subtracting from an unsigned count.
    for (std::size_t j = static_cast<std::size_t>(i); j + 1 < modelo_->num_ejercicios; ++j)
        modelo_->ejercicios[j] = modelo_->ejercicios[j + 1];
    --modelo_->num_ejercicios;
    // The count has already been lowered, so it is now the index of the freed last slot, which
    // still held a duplicate of its neighbour or the deleted exercise itself.
    modelo_->ejercicios[modelo_->num_ejercicios] = TEjercicio{};
    guardar_pronto(cambio_actividad);
    calcular_actividad();
}

} // namespace comedal
