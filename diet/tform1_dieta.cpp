/*
 * Builds the daily diet tab and turns the diet entries of the model into list rows, totals and
 * bars. Adding, deleting and clearing pass a lambda to diario_->cambio_de_dieta; the lambda edits
 * the model, asks for a save and calls calcular_dieta, which recomputes and redraws. Foods are
 * found through indice(), which is rebuilt on demand after tabla_renovada has marked it stale.
 * filas_dieta_ ties each visible row to its diet entry and its food, and it goes out of date as
 * soon as the diet changes, so an edit has to be followed by calcular_dieta.
 */
#include "core/tform1.h"

#include "diet/gestor_nutrientes.h"
#include "stats/diario_usuario.h"

#include "core/controles.h"
#include "core/dialogos.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "diet/barras.h"
#include "diet/sugerencias.h"
#include "food/navegador.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace comedal {

namespace {

const QStringList lineas_memo3 = {
    QStringLiteral("Esta sección del programa le permite introducir la dieta diaria. Añada "),
    QStringLiteral("los datos referentes a todos los alimentos que ha ingerido en un día. "),
    QStringLiteral("Puede introducir platos completos o por ingredientes, el orden es "),
    QStringLiteral("indiferente. Ponga todos y cada uno de los alimentos o platos que ha "),
    QStringLiteral("ingerido a lo largo del día. Aparecerán los datos informativos de "),
    QStringLiteral("nutrientes y los valores recomendados. Arriba aparece un gráfico que "),
    QStringLiteral("visualiza las proporciones necesarias de los nutrientes básicos. "),
    QStringLiteral("También "),
    QStringLiteral("puede utilizar esta sección para realizar el cálculo de una receta de "),
    QStringLiteral("cocina, o para contruirse sus propias dietas ajustadas. Recuerde que "),
    QStringLiteral("los resultados son una guía para su conocimiento, y que siempre "),
    QStringLiteral("deberá acudir a un médico especializado para que le asesore sobre la "),
    QStringLiteral("utilización de una determinada dieta."),
};

} // namespace

void TForm1::crear_dieta()
{
    QWidget* p = TabSheet4;
    Label31 = crear_etiqueta(p, "Label31", 8, 8,
                             QStringLiteral("Cálculo de componentes de tu dieta diaria"), true);
    Label41 = crear_etiqueta(p, "Label41", 328, 8, QStringLiteral("FECHA"));
    Edit7 = crear_edit(p, "Edit7", 368, 8, 129, 19);
    Edit7->setReadOnly(true);
    colorear(Edit7, QColor(192, 220, 192), Qt::black);
    QFont sistema(QStringLiteral("System"));
    sistema.setPixelSize(13);
    sistema.setBold(true);
    Edit7->setFont(sistema);
    crear_linea(p, "Bevel12", 8, 32, 489, true);
    crear_linea(p, "Bevel13", 329, 32, 233, false);
    crear_linea(p, "Bevel14", 328, 168, 169, true);

    ListView4 = new VistaInforme(p);
    colocar(ListView4, "ListView4", 8, 48, 313, 161);
    ListView4->poner_columnas({QStringLiteral("Alimento"), QStringLiteral("Peso")}, {200, 50});
    ListView4->header()->setMinimumSectionSize(50);
    ListView4->poner_minimo(0, 80);
    ListView4->setIconSize(QSize(16, 16));
    // Grid lines between the cells of the report.
    ListView4->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }"));
    ListView4->setContextMenuPolicy(Qt::CustomContextMenu);

    Label42 = crear_etiqueta(p, "Label42", 336, 40, QStringLiteral("Cantidad diaria recomendada"));
    PaintBox1 = new CajaDibujo(p);
    colocar(PaintBox1, "PaintBox1", 336, 56, 161, 105);
    // The bars are drawn from the model at the moment of painting, with no stored copy of the
    // totals, so asking the box to repaint is enough to bring them up to date.
    PaintBox1->pintar = [this](QPainter& pintor) { dibujar_barras(pintor); };
    Label34 = crear_etiqueta(p, "Label34", 336, 176, QStringLiteral("Componentes de la dieta"),
                             true);
    QFont subrayada = Label34->font();
    subrayada.setUnderline(true);
    Label34->setFont(subrayada);
    Label34->adjustSize();
    Label35 = crear_etiqueta(p, "Label35", 344, 200, QStringLiteral("Energía 0 kcal"));
    Label36 = crear_etiqueta(p, "Label36", 344, 216, QStringLiteral("Grasas 0 (gr)"));
    Label37 = crear_etiqueta(p, "Label37", 344, 232, QStringLiteral("Proteinas 0 (gr)"));
    Label38 = crear_etiqueta(p, "Label38", 344, 248, QStringLiteral("Carbohidratos 0 (gr)"));

    Label32 = crear_etiqueta(p, "Label32", 8, 216, QStringLiteral("Alimento"), true);
    Label33 = crear_etiqueta(p, "Label33", 184, 216, QStringLiteral("Peso (Gr)"));
    ComboBox2 = new Desplegable(p, false);
    colocar(ComboBox2, "ComboBox2", 8, 232, 169, 21);
    sugerencias_ = new ModeloSugerencias(ComboBox2);
    ComboBox2->setModel(sugerencias_);
    // Comes after setModel, because a combo box that is given a model may take one of its rows as
    // the current one; the field has to start empty.
    ComboBox2->poner_texto(QString());
    filtrar_eventos(ComboBox2, [this](QObject* o, QEvent* e) { return filtro_caja_dieta(o, e); });
    SpinEdit3 = new CampoEntero(p, 0, 9999);
    colocar(SpinEdit3, "SpinEdit3", 184, 232, 65, 19);
    SpinEdit3->setFrame(false);
    Button5 = crear_boton(p, "Button5", 256, 232, 65, 25, QStringLiteral("Añadir"));
    Button6 = crear_boton(p, "Button6", 8, 264, 169, 25, QStringLiteral("Guardar datos (CDR)"));
    Button7 = crear_boton(p, "Button7", 184, 264, 137, 25, QStringLiteral("Borrar todos"));
    Memo3 = crear_memo(p, "Memo3", 8, 296, 489, 57, lineas_memo3);
    // Below the totals, in space the tab leaves free.
    BotonNutrientes = crear_boton(p, "BotonNutrientes", 408, 266, 89, 25,
                                  QStringLiteral("Nutrientes"));
    BotonNutrientes->setToolTip(QStringLiteral(
        "Los 16 nutrientes del día frente a las ingestas de referencia de las etiquetas "
        "(Ctrl+N)"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Eliminaralimento1 = PopupMenu1->addAction(QStringLiteral("Eliminar alimento"));
    Eliminaralimento1->setObjectName(QStringLiteral("Eliminaralimento1"));

    setTabOrder(Memo3, ListView4);
    setTabOrder(ListView4, SpinEdit3);
    setTabOrder(SpinEdit3, Button5);
    setTabOrder(Button5, ComboBox2);
    setTabOrder(ComboBox2, Edit7);
    setTabOrder(Edit7, Button6);
    setTabOrder(Button6, Button7);

    connect(Memo3, &MemoAyuda::entrada, this, &TForm1::Memo3Enter);
    // Connected after the text has been emptied above, so that building the tab does not run
    // ComboBox2Change and with it the building of the name index.
    connect(ComboBox2, &QComboBox::editTextChanged, this, &TForm1::ComboBox2Change);
    // An emptied list must be offered the same text's foods again.
    connect(sugerencias_, &QAbstractItemModel::rowsRemoved, this, [this] { sugerido_.clear(); });
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Eliminaralimento1, &QAction::triggered, this, &TForm1::Eliminaralimento1Click);
    connect(BotonNutrientes, &QPushButton::clicked, this, &TForm1::abrir_nutrientes);
    conectar_menu(ListView4, PopupMenu1);
}

// The help text does not keep the focus: on entering it, the focus is passed to the food box,
// where an entry begins.
void TForm1::Memo3Enter()
{
    ComboBox2->setFocus(Qt::OtherFocusReason);
}

// Passes sugerido_ along so that suggestions can be tied to the text they were last made for.
// Clearing it, as tabla_renovada and the rowsRemoved handler do, lets the same text be offered
// again.
void TForm1::ComboBox2KeyUp()
{
    ofrecer_alimentos(ComboBox2, sugerencias_, *modelo_, indice(), sugerido_);
}

// Waits for the key release because by then the key press has already changed the text in the box.
// Returning false lets the event go on to the box, so typing is not affected.
bool TForm1::filtro_caja_dieta(QObject*, QEvent* evento)
{
    if (evento->type() == QEvent::KeyRelease)
        ComboBox2KeyUp();
    return false;
}

// For changes to the foods that must also be stored. tabla_renovada does the same refresh without
// asking for a save.
void TForm1::alimentos_cambiados()
{
    tabla_renovada();
    guardar_pronto(cambio_alimentos);
}

void TForm1::tabla_renovada()
{
    // Built again at the next lookup: starting up needs none.
    indice_al_dia_ = false;
    ancho_alimento_.clear();
    // The diet page's list, once it exists, offers the new table's names.
    if (sugerencias_)
        sugerencias_->tabla_cambiada();
    sugerido_.clear();
    // Emitted last, with the index already marked stale, so that a directly connected receiver
    // that calls indice() gets one built from the new table.
    emit tabla_alimentos_cambiada();
}

// Rebuilds the index at the first call after it was marked stale and returns the same member each
// time. Code that changes the food table has to go through tabla_renovada, or lookups keep using
// the old names and positions. Callers here fetch it anew for each use instead of keeping the
// reference.
const IndiceNombres& TForm1::indice()
{
    if (!indice_al_dia_) {
        indice_.reconstruir(*modelo_);
        indice_al_dia_ = true;
    }
    return indice_;
}

// Runs on each change of the text, typed or set by code, and fills in the portion of the food as
// the proposed grams.
void TForm1::ComboBox2Change()
{
    // While the text names no food the grams stay as they are.
    const auto porcion = porcion_de(*modelo_, indice(), a_cp1252(ComboBox2->texto()));
    // A portion of 9998 still reaches the field; from 9999 upwards the grams stay as they are,
    // just as for a text without a match.
    if (porcion && *porcion < 9999)
        SpinEdit3->setValue(*porcion);
}

// An empty name or a full diet ends the method before the diary is involved, and the text stays in
// the box.
void TForm1::Button5Click()
{
    const std::string nombre = a_cp1252(ComboBox2->texto());
    if (nombre.empty() || modelo_->num_dieta >= capacidad_dieta)
        return;
    // The lambda refers to the local nombre, so it has to run before cambio_de_dieta returns. Its
    // result says whether the diet was changed: a food that is not found gives false, with no save
    // and no recomputation.
    diario_->cambio_de_dieta([&] {
        if (!anadir_a_dieta(*modelo_, indice(), nombre, SpinEdit3->value())) {
            mostrar_mensaje(QStringLiteral("No se ha encontrado ningún elemento que coincida."));
            return false;
        }
        guardar_pronto(cambio_dieta);
        calcular_dieta();
        return true;
    });
    ComboBox2->clear();
    ComboBox2->poner_texto(QString());
    // Set last because emptying the text above runs ComboBox2Change, which may write to this
    // field. The fields are reset after a failed search as well.
    SpinEdit3->setValue(0);
}

// Deletes the entry behind the first selected row, going through filas_dieta_ because the row
// number need not be the entry number: if the rows show entries 0, 2 and 3, row 1 deletes entry 2.
// The entry is looked up before the change, since calcular_dieta replaces filas_dieta_.
void TForm1::Eliminaralimento1Click()
{
    const QList<QTreeWidgetItem*> elegidas = ListView4->selectedItems();
    if (elegidas.isEmpty())
        return;
    const int fila = ListView4->indexOfTopLevelItem(elegidas.front());
    if (fila < 0 || static_cast<std::size_t>(fila) >= filas_dieta_.size())
        return;
    // The entry the row shows, also when rows and entries do not line up.
    const std::size_t entrada = filas_dieta_[static_cast<std::size_t>(fila)].entrada;
    // The count shows whether the diet was emptied before the lambda got to run. With 5 entries
    // here and 0 there, the index no longer points at anything, so the deletion is skipped and the
    // save and the redraw still follow.
    const std::uint16_t antes = modelo_->num_dieta;
    diario_->cambio_de_dieta([&] {
        // A list started empty today has no such entry left.
        if (modelo_->num_dieta == antes)
            quitar_de_dieta(*modelo_, entrada);
        guardar_pronto(cambio_dieta);
        calcular_dieta();
        return true;
    });
}

void TForm1::Button7Click()
{
    if (!preguntar(QStringLiteral("Borrar todos los elementos"),
                   QStringLiteral("¿Desea eliminar todos los elementos de la dieta?")))
        return;
    diario_->cambio_de_dieta(
        [&] {
            // Setting the count to zero is what empties the diet. The array is not wiped; the old
            // entries lie beyond the count and are overwritten as new ones are added.
            modelo_->num_dieta = 0;
            guardar_pronto(cambio_dieta);
            calcular_dieta();
            return true;
        },
        false);
    mostrar_mensaje(QStringLiteral("Han sido eliminados todos los elementos existentes de la dieta."));
}

// Brings the whole tab in line with the model, in a fixed order: totals and rows first, then the
// labels, the bars and the list that read them, and the nutrients at the end. It asks for no save,
// so it can also run when nothing was edited.
void TForm1::calcular_dieta()
{
    Modelo& m = *modelo_;
    // Has to come first: what follows reads the totals in m and the row mapping in filas_dieta_.
    filas_dieta_ = calcular_totales(m, indice());
    poner_nutrientes({Label35, Label36, Label37, Label38}, QStringLiteral(" "),
                     {m.total_energia, m.total_grasas, m.total_proteinas,
                      m.total_carbohidratos},
                     m);
    // The bars are painted at once, and such a paint takes with it whatever
    // else of the window waits to be painted: before the list changes, so
    // that its rows are painted by the event loop alone.
    PaintBox1->repaint();

    // Holds back painting while the rows are changed one by one. It must be switched on again on
    // both branches, or the list would stay frozen on screen.
    ListView4->setUpdatesEnabled(false);
    const int cuantas = static_cast<int>(filas_dieta_.size());
    // An equal count says nothing about the contents: replacing one food by another also gives 12
    // rows for 12. That is why name, weight and icon are all checked or rewritten for each row,
    // while going from 12 to 13 takes the other branch.
    if (ListView4->topLevelItemCount() == cuantas) {
        // As many rows as before (a tab entered, a value changed): they are
        // rewritten in place, since making and deleting a thousand items
        // costs more than the whole recompute. The list ends as a rebuilt
        // one does: nothing selected, at its top.
        for (int i = 0; i < cuantas; ++i) {
            const FilaDieta& fila = filas_dieta_[static_cast<std::size_t>(i)];
            const TEntradaDieta& entrada = m.dieta[fila.entrada];
            QTreeWidgetItem* item = ListView4->topLevelItem(i);
            item->setText(0, a_qstring(entrada.nombre));
            item->setText(1, QString::number(entrada.peso));
            const QIcon icono = ImageList1.value(icono_grasa(m.alimentos[fila.alimento]));
            // cacheKey identifies the icon's contents cheaply, so rows whose icon stays the same
            // are spared a needless change notice.
            if (item->icon(0).cacheKey() != icono.cacheKey())
                item->setIcon(0, icono);
        }
        // Clearing the selection does not clear the current item, so both are reset. Otherwise the
        // keyboard would go on from a row that may now show another food.
        ListView4->clearSelection();
        ListView4->setCurrentItem(nullptr);
        ListView4->scrollToTop();
    } else {
        // The new items are made outside the list and added in one call, which announces them to
        // the view once instead of row by row. clear() deletes the old items, so no pointer to one
        // may be kept across this method.
        QList<QTreeWidgetItem*> filas;
        filas.reserve(cuantas);
        for (const FilaDieta& fila : filas_dieta_) {
            const TEntradaDieta& entrada = m.dieta[fila.entrada];
            auto* item = new QTreeWidgetItem(
                QStringList{a_qstring(entrada.nombre), QString::number(entrada.peso)});
            item->setIcon(0, ImageList1.value(icono_grasa(m.alimentos[fila.alimento])));
            filas.append(item);
        }
        ListView4->clear();
        ListView4->addTopLevelItems(filas);
    }
    ListView4->setUpdatesEnabled(true);
    // Told last, because through vista_dieta it reads the same model and filas_dieta_, which are
    // up to date by now.
    nutrientes_->dieta_cambiada();
}

// Hands out functions and not references to the data, so each use sees the state of that moment;
// asking for the index also rebuilds it if it is stale. The functions hold this and must not be
// called once the window is gone.
VistaDieta TForm1::vista_dieta()
{
    return {[this]() -> Modelo& { return *modelo_; },
            [this]() -> const IndiceNombres& { return indice(); },
            [this]() -> const std::vector<FilaDieta>& { return filas_dieta_; }};
}

void TForm1::dibujar_barras(QPainter& pintor)
{
    pintar_barras(pintor, PaintBox1->rect(), *modelo_);
}

} // namespace comedal
