/*
 * Drives the diet page of the main window with simulated keys and clicks, then checks the rows,
 * totals, colours, dialogs and saved day it shows. The fixture loads a small food table before
 * opening the window, since the tests rely on that table being in place, and puts the focus on the
 * page so that the recommendations are computed. Tests change the diet through the controls or
 * write it straight into the model, in which case calcular_dieta() must follow before the rows are
 * read. A second fixture reuses the first to compare the suggestion list, key by key, with a plain
 * reimplementation of its rule.
 */
#include "ayuda_gui.h"

#include "core/nombres.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "food/tform2.h"

#include <QApplication>
#include <QCollator>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <string>

using namespace comedal;
using namespace comedal::prueba;

namespace {

// Each food shows one rule: a name that differs only in accents and case
// from another, a portion of 0, names that sort differently with and
// without Spanish collation.
const std::string bda_dieta =
    "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
    "Tortilla de patatas/platos espa\xF1oles/300/12/20/18/150/\r\n"
    "Tortilla francesa/platos espa\xF1oles/180/13/14/1/90/\r\n"
    "\xC1gueda tortilla/preparados/100/1/1/1/100/\r\n"
    "Lim\xF3n/frutas/30/1/0/9/100/\r\n"
    "LIMON/frutas/40/2/1/10/100/\r\n"
    "Aceite de oliva/aceites y grasas/900/0/100/0/100/\r\n"
    "Sin porcion/condimentos/50/1/1/1/0/\r\n";

// Two paths give this message: a search of three or more letters without a match, and "Añadir"
// with a name the table lacks.
const QString no_coincide = QStringLiteral("No se ha encontrado ningún elemento que coincida.");

// Opens Form1 on the diet page with bda_dieta loaded and the recommendations known. Its helpers
// read the page as plain string lists, so one comparison covers content, order and duplicates.
class Dieta : public VentanaPrueba {
protected:
    // The order counts: the table is set before abrir(), and energia_reposo before the focus
    // enters, because the recommendations are worked out from it at that moment. The final
    // assertion stops a test whose starting figures would be wrong.
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        poner_bda(bda_dieta);
        abrir();
        Form1->Timer1->stop();
        entrar_como();
        // Resting energy 2000 at level "ninguna": 2000 kcal, 56 g of fat, 75 of
        // protein and 300 of carbohydrates, computed as the focus enters.
        Form1->modelo().energia_reposo = 2000;
        Form1->PageControl1->setCurrentIndex(4);
        Form1->ComboBox2->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(Form1->modelo().grasas_recomendadas, 56);
    }

    // Reads the suggestions from the box in display order and keeps repeats, so a name offered
    // twice makes a comparison fail.
    QStringList ofrecidos() const
    {
        QStringList lista;
        for (int i = 0; i < Form1->ComboBox2->count(); ++i)
            lista.append(Form1->ComboBox2->itemText(i));
        return lista;
    }

    // Joins the two columns of a row as "name|weight", for example "Pan|150". An entry without a
    // row is not seen here; num_dieta has to be checked for that.
    QStringList filas() const
    {
        QStringList lista;
        for (int i = 0; i < Form1->ListView4->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* fila = Form1->ListView4->topLevelItem(i);
            lista.append(fila->text(0) + QLatin1Char('|') + fila->text(1));
        }
        return lista;
    }

    // Types the start of a name, picks the suggestion and presses "Añadir".
    void anadir(const QString& tecleado, const QString& elegido, const QString& gramos = {})
    {
        // The suggestion is looked up by its exact text after typing, so the index follows the
        // list as sorted at that moment. A failed ASSERT here leaves only this helper, and the
        // calling test goes on.
        teclear(Form1->ComboBox2, tecleado);
        const int indice = ofrecidos().indexOf(elegido);
        ASSERT_GE(indice, 0) << elegido.toStdString();
        elegir_en_desplegable(Form1->ComboBox2, indice);
        ASSERT_EQ(Form1->ComboBox2->texto(), elegido);
        // Without grams the weight box is left alone and the food's own portion is used, which
        // gives "Tortilla de patatas" 150.
        if (!gramos.isEmpty()) {
            Form1->SpinEdit3->setFocus(Qt::MouseFocusReason);
            // Selecting everything first makes the typed digits replace the number in the box
            // instead of joining it.
            QTest::keyClick(Form1->SpinEdit3, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(Form1->SpinEdit3, gramos);
        }
        clic(Form1->Button5);
    }

    // Removes through the context menu, opened at the centre of the row. `fila` counts rows shown,
    // not entries of the diet: an entry can have no row or several.
    void quitar_fila(int fila)
    {
        QTreeWidgetItem* item = Form1->ListView4->topLevelItem(fila);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(menu_contextual(Form1->ListView4,
                                    Form1->ListView4->visualItemRect(item).center(),
                                    Form1->Eliminaralimento1));
    }
};

} // namespace

// A recompute that shows as many rows as before rewrites them in place: the
// rows say what the diet and the table say now, and the list ends as a
// rebuilt one does, with nothing selected and at its top.
TEST_F(Dieta, RecalcularConLasMismasFilasLasDejaComoNuevas)
{
    Modelo& m = Form1->modelo();
    for (int i = 0; i < 30; ++i)
        m.dieta[static_cast<std::size_t>(i)] = {"Pan", 100 + i};
    m.num_dieta = 30;
    // This first call builds the 30 rows. The second one, further down, finds the same number and
    // so takes the path that rewrites them.
    Form1->calcular_dieta();
    QTreeWidget* lista = Form1->ListView4;
    ASSERT_EQ(lista->topLevelItemCount(), 30);
    // QIcon has no equality operator, so the cache key tells whether the row carries that very
    // image.
    ASSERT_EQ(lista->topLevelItem(0)->icon(0).cacheKey(), Form1->ImageList1[0].cacheKey());
    lista->setCurrentItem(lista->topLevelItem(25));
    lista->scrollToBottom();
    // The list must really be scrolled here, or the final check for position 0 would pass without
    // proving anything.
    ASSERT_GT(lista->verticalScrollBar()->value(), 0);

    m.dieta[0].peso = 999;
    // Changes the food, not the diet: with its fat raised from 1 to 90, "Pan" must go from image 0
    // to image 2 in the rewritten rows too.
    m.alimentos[0].grasas = 90;
    Form1->calcular_dieta();
    ASSERT_EQ(lista->topLevelItemCount(), 30);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), QStringLiteral("Pan"));
    EXPECT_EQ(lista->topLevelItem(0)->text(1), QStringLiteral("999"));
    // Row 29 keeps its weight of 100 + 29 = 129, so the rewrite reaches the last row without
    // shifting any.
    EXPECT_EQ(lista->topLevelItem(29)->text(1), QStringLiteral("129"));
    for (int fila : {0, 29})
        EXPECT_EQ(lista->topLevelItem(fila)->icon(0).cacheKey(), Form1->ImageList1[2].cacheKey());
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    EXPECT_EQ(lista->currentItem(), nullptr);
    EXPECT_EQ(lista->verticalScrollBar()->value(), 0);
}

TEST_F(Dieta, ControlesEnSuSitio)
{
    struct Caso {
        QWidget* control;
        QRect lugar;
    };
    const Caso casos[] = {
        {Form1->Edit7, {368, 8, 129, 19}},     {Form1->ListView4, {8, 48, 313, 161}},
        {Form1->PaintBox1, {336, 56, 161, 105}}, {Form1->ComboBox2, {8, 232, 169, 21}},
        {Form1->SpinEdit3, {184, 232, 65, 19}}, {Form1->Button5, {256, 232, 65, 25}},
        {Form1->Button6, {8, 264, 169, 25}},    {Form1->Button7, {184, 264, 137, 25}},
        {Form1->Memo3, {8, 296, 489, 57}},
    };
    // mapTo() gives the position relative to the tab page even if a control sits inside another
    // container, while the labels below are checked with pos(), relative to their direct parent.
    for (const Caso& c : casos)
        EXPECT_EQ(QRect(c.control->mapTo(Form1->TabSheet4, QPoint()), c.control->size()),
                  c.lugar)
            << c.control->objectName().toStdString();
    struct Texto {
        QLabel* etiqueta;
        QPoint lugar;
        QString texto;
    };
    const Texto textos[] = {
        {Form1->Label31, {8, 8}, QStringLiteral("Cálculo de componentes de tu dieta diaria")},
        {Form1->Label41, {328, 8}, QStringLiteral("FECHA")},
        {Form1->Label42, {336, 40}, QStringLiteral("Cantidad diaria recomendada")},
        {Form1->Label34, {336, 176}, QStringLiteral("Componentes de la dieta")},
        // Entering the page has computed the empty diet already.
        {Form1->Label35, {344, 200}, QStringLiteral("Energía 0/2000 (kcal)")},
        {Form1->Label36, {344, 216}, QStringLiteral("Grasas 0/56 (gr)")},
        {Form1->Label37, {344, 232}, QStringLiteral("Proteinas 0/75 (gr)")},
        {Form1->Label38, {344, 248}, QStringLiteral("Carbohidratos 0/300 (gr)")},
        {Form1->Label32, {8, 216}, QStringLiteral("Alimento")},
        {Form1->Label33, {184, 216}, QStringLiteral("Peso (Gr)")},
    };
    for (const Texto& t : textos) {
        EXPECT_EQ(t.etiqueta->pos(), t.lugar) << t.texto.toStdString();
        EXPECT_EQ(t.etiqueta->text(), t.texto);
    }
    EXPECT_EQ(Form1->Button5->text(), QStringLiteral("Añadir"));
    EXPECT_EQ(Form1->Button6->text(), QStringLiteral("Guardar datos (CDR)"));
    EXPECT_EQ(Form1->Button7->text(), QStringLiteral("Borrar todos"));
    EXPECT_EQ(Form1->ListView4->header()->sectionSize(0), 200);
    EXPECT_EQ(Form1->ListView4->header()->sectionSize(1), 50);
    EXPECT_TRUE(Form1->Label34->font().underline());
    EXPECT_FALSE(Form1->SpinEdit3->hasFrame());
}

TEST_F(Dieta, SugerenciasEnOrdenEspanolSinRepetir)
{
    // Three letters are the least that starts a search. The text may stand anywhere in the name,
    // which is why "Águeda tortilla" is offered for "tor".
    teclear(Form1->ComboBox2, QStringLiteral("tor"));
    const QStringList lista = ofrecidos();
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Águeda tortilla"),
                                  QStringLiteral("Tortilla de patatas"),
                                  QStringLiteral("Tortilla francesa")}));
    // A collator of the test's own checks each neighbouring pair. The strict comparison also fails
    // for two names that are equal under this order.
    QCollator espanol(QLocale(QLocale::Spanish, QLocale::Spain));
    espanol.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 1; i < lista.size(); ++i)
        EXPECT_LT(espanol.compare(lista[i - 1], lista[i]), 0);
    // More letters search again; nothing is offered twice and the text stays.
    QTest::keyClicks(Form1->ComboBox2, QStringLiteral("tilla"));
    EXPECT_EQ(ofrecidos(), lista);
    EXPECT_EQ(Form1->ComboBox2->texto(), QStringLiteral("tortilla"));
    EXPECT_TRUE(cajas().isEmpty());

    // Two letters: nothing; no match: the message and an empty box.
    Form1->ComboBox2->clear();
    // clear() takes away the suggestions and poner_texto() the typed text, so "zz" starts from an
    // empty box.
    Form1->ComboBox2->poner_texto(QString());
    teclear(Form1->ComboBox2, QStringLiteral("zz"));
    EXPECT_TRUE(ofrecidos().isEmpty());
    EXPECT_TRUE(cajas().isEmpty());
    // The third letter starts the search. It finds nothing, so exactly one message appears and the
    // typed text is removed with the list.
    QTest::keyClicks(Form1->ComboBox2, QStringLiteral("z"));
    ASSERT_EQ(textos(), QStringList{no_coincide});
    EXPECT_TRUE(Form1->ComboBox2->texto().isEmpty());
    EXPECT_TRUE(ofrecidos().isEmpty());
}

TEST_F(Dieta, AnadirConLaPorcionTotalesYColores)
{
    anadir(QStringLiteral("pat"), QStringLiteral("Tortilla de patatas"));
    EXPECT_EQ(filas(), QStringList{QStringLiteral("Tortilla de patatas|150")});
    EXPECT_TRUE(Form1->ComboBox2->texto().isEmpty());
    EXPECT_EQ(Form1->SpinEdit3->value(), 0);

    // The same food added twice makes two entries; their weights are not merged into one row of
    // 300.
    anadir(QStringLiteral("pan"), QStringLiteral("Pan"), QStringLiteral("150"));
    anadir(QStringLiteral("pan"), QStringLiteral("Pan"), QStringLiteral("150"));
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("Tortilla de patatas|150"),
                                    QStringLiteral("Pan|150"), QStringLiteral("Pan|150")}));
    // Food values count per portion, the last field of a table line: 300 * 150/150 for the
    // tortilla plus 250 * 150/100 = 375 for each "Pan" gives 1050.
    EXPECT_EQ(Form1->Label35->text(), QStringLiteral("Energía 1050/2000 (kcal)"));
    // Each entry is rounded before adding: "Pan" has 1 g of fat per 100, so 150 g give 1.5,
    // rounded to 2, and 20 + 2 + 2 = 24. Rounding only the sum would give 23.
    EXPECT_EQ(Form1->Label36->text(), QStringLiteral("Grasas 24/56 (gr)"));
    EXPECT_EQ(Form1->Label37->text(), QStringLiteral("Proteinas 36/75 (gr)"));
    EXPECT_EQ(Form1->Label38->text(), QStringLiteral("Carbohidratos 168/300 (gr)"));
    EXPECT_EQ(Form1->Label35->palette().color(QPalette::WindowText), QColor(Qt::black));

    // Equal to the recommendation is red.
    Form1->modelo().energia_recomendada = 1050;
    Form1->calcular_dieta();
    EXPECT_EQ(Form1->Label35->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Form1->Label36->palette().color(QPalette::WindowText), QColor(Qt::black));

    // Typing a name in any case and without accents stores the table's name.
    teclear(Form1->ComboBox2, QStringLiteral("aceite de oliva"));
    // No suggestion is picked here: the button looks up the typed text by itself. The index is 3
    // because three entries came before.
    clic(Form1->Button5);
    EXPECT_EQ(Form1->modelo().dieta[3].nombre, "Aceite de oliva");
}

TEST_F(Dieta, UnNombreQueNoEstaAvisaYVacia)
{
    // Setting the text directly skips the key releases, and with them the search, so the message
    // can only come from the button.
    Form1->ComboBox2->poner_texto(QStringLiteral("Paella"));
    Form1->SpinEdit3->setValue(80);
    clic(Form1->Button5);
    EXPECT_EQ(textos(), QStringList{no_coincide});
    EXPECT_EQ(Form1->modelo().num_dieta, 0);
    EXPECT_EQ(Form1->SpinEdit3->value(), 0);
    // Empty box: nothing at all.
    clic(Form1->Button5);
    // The count is still 1 because the first click emptied the box and the second found no name to
    // look up.
    EXPECT_EQ(cajas().size(), 1);
}

TEST_F(Dieta, QuitarLaEntradaQueMuestraLaFila)
{
    Modelo& m = Form1->modelo();
    // An entry with no food (no row) and one with two foods (two rows) put
    // rows and entries out of line.
    m.dieta[0] = {"Borrado", 10};
    // Names are matched without regard to accents or case, so this entry finds both "Limón" and
    // "LIMON". Both rows show the name stored in the entry, not the one in the table.
    m.dieta[1] = {"limon", 100};
    m.dieta[2] = {"Pan", 50};
    m.dieta[3] = {"Aceite de oliva", 10};
    m.num_dieta = 4;
    Form1->calcular_dieta();
    ASSERT_EQ(filas(), (QStringList{QStringLiteral("limon|100"), QStringLiteral("limon|100"),
                                    QStringLiteral("Pan|50"),
                                    QStringLiteral("Aceite de oliva|10")}));
    // No row selected: nothing.
    Form1->ListView4->clearSelection();
    ASSERT_TRUE(menu_contextual(Form1->ListView4, QPoint(100, 150), Form1->Eliminaralimento1));
    EXPECT_EQ(m.num_dieta, 4);

    quitar_fila(2);  // "Pan", entry 2
    EXPECT_EQ(m.num_dieta, 3);
    EXPECT_EQ(m.dieta[0].nombre, "Borrado");
    EXPECT_EQ(m.dieta[1].nombre, "limon");
    EXPECT_EQ(m.dieta[2].nombre, "Aceite de oliva");
    quitar_fila(1);  // the second row of "limon", entry 1
    // Both rows of "limon" go at once, as they come from a single entry. "Borrado" still counts
    // among the two entries left, although it has no row.
    EXPECT_EQ(filas(), QStringList{QStringLiteral("Aceite de oliva|10")});
    EXPECT_EQ(m.num_dieta, 2);
    // 10 g of oil at 900 kcal per 100 g give 90; "Borrado" adds nothing.
    EXPECT_EQ(m.total_energia, 90);
}

TEST_F(Dieta, BorrarTodosPreguntaPrimero)
{
    anadir(QStringLiteral("pan"), QStringLiteral("Pan"));
    // Forgets the boxes recorded so far, so that the count of 1 below belongs to this question
    // alone.
    dialogos_prueba::limpiar();
    // The answer has to be set before the click, because the question is asked and answered while
    // the click is being handled.
    dialogos_prueba::responder(false);
    clic(Form1->Button7);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].titulo, QStringLiteral("Borrar todos los elementos"));
    EXPECT_EQ(cajas()[0].texto, QStringLiteral("¿Desea eliminar todos los elementos de la dieta?"));
    EXPECT_EQ(Form1->modelo().num_dieta, 1);

    dialogos_prueba::responder(true);
    clic(Form1->Button7);
    EXPECT_EQ(Form1->modelo().num_dieta, 0);
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_EQ(Form1->Label35->text(), QStringLiteral("Energía 0/2000 (kcal)"));
    EXPECT_EQ(textos().last(),
              QStringLiteral("Han sido eliminados todos los elementos existentes de la dieta."));
}

TEST_F(Dieta, PorcionCeroNoFallaYLasBarrasSePintan)
{
    anadir(QStringLiteral("sin p"), QStringLiteral("Sin porcion"), QStringLiteral("100"));
    // A portion of 0 cannot be used as a divisor, so the entry adds 0 whatever its weight.
    EXPECT_EQ(Form1->modelo().total_energia, 0);
    // 1000 of 2000 kcal: a bar from x 2 to 82 in the energy row.
    Modelo& m = Form1->modelo();
    // 400 g of "Pan" are 250 * 4 = 1000 kcal. Writing over entry 0 also drops "Sin porcion" from
    // the diet.
    m.dieta[0] = {"Pan", 400};
    m.num_dieta = 1;
    m.proteinas_recomendadas = -1;  // no scale: the whole row
    Form1->calcular_dieta();
    // grab() paints the widget into an image counted in device pixels, so the coordinates below
    // hold for a device pixel ratio of 1.
    const QImage barras = Form1->PaintBox1->grab().toImage();
    // x 40 lies inside the half-length bar and x 90 just beyond its end at 82; together they bound
    // its length.
    EXPECT_EQ(barras.pixelColor(40, 21), QColor(196, 196, 0));
    EXPECT_EQ(barras.pixelColor(90, 21), QColor(Qt::white));
    EXPECT_EQ(barras.pixelColor(150, 71), QColor(255, 255, 0));
    EXPECT_EQ(barras.pixelColor(1, 1), QColor(Qt::black));  // the frame
}

TEST_F(Dieta, UnaEntradaDeUnAlimentoBorradoNoTieneFila)
{
    Modelo& m = Form1->modelo();
    m.dieta[0] = {"Pan", 100};
    m.num_dieta = 1;
    Form1->calcular_dieta();
    ASSERT_EQ(filas().size(), 1);
    // Delete "Pan" on the food tab.
    Form1->PageControl1->setCurrentIndex(3);
    clic_categoria(5);
    clic_texto(Form1->ListView2, QStringLiteral("Pan"));
    // Deleting a food asks for confirmation, so the answer is prepared before the button is
    // pressed.
    dialogos_prueba::responder(true);
    clic(Form1->Button3);
    Form1->PageControl1->setCurrentIndex(4);
    Form1->calcular_dieta();
    EXPECT_TRUE(filas().isEmpty());
    // An entry refers to its food by name, so it outlives the food: it stays in the diet without a
    // row and adds nothing to the totals.
    EXPECT_EQ(m.num_dieta, 1);
    EXPECT_EQ(m.total_energia, 0);
}

TEST_F(Dieta, GuardarElDiaLlegaAEstadistica)
{
    Form1->Edit7->setText(QStringLiteral("16/12/2026"));
    // The diet is still empty, so saving is refused although the date is filled in.
    clic(Form1->Button6);
    EXPECT_EQ(textos().last(),
              QStringLiteral("Error: La dieta es insuficiente o los datos son erroneos."));
    anadir(QStringLiteral("pan"), QStringLiteral("Pan"), QStringLiteral("200"));
    clic(Form1->Button6);
    EXPECT_EQ(textos().last(),
              QStringLiteral("Ha añadido la dieta con fecha 16/12/2026 a la base semanal."));
    clic(Form1->Button6);
    // The date identifies a saved day: a second save under the same one is refused, even with the
    // diet unchanged.
    EXPECT_EQ(textos().last(), QStringLiteral("No puede añadir dos veces el mismo día."));
    // The diet stays; the statistics show the day once they are computed.
    EXPECT_EQ(Form1->modelo().num_dieta, 1);
    Form1->PageControl1->setCurrentIndex(5);
    Form1->calcular_estadistica();
    ASSERT_EQ(Form1->ListView6->topLevelItemCount(), 1);
    const QTreeWidgetItem* dia = Form1->ListView6->topLevelItem(0);
    EXPECT_EQ(dia->text(0), QStringLiteral("16/12/2026"));
    // 200 g of "Pan" are two portions: 250, 1, 8 and 50 become 500, 2, 16 and 100. Fat comes
    // before protein in these columns, the reverse of a line in the food table.
    EXPECT_EQ(dia->text(1), QStringLiteral("500"));
    EXPECT_EQ(dia->text(2), QStringLiteral("2"));
    EXPECT_EQ(dia->text(3), QStringLiteral("16"));
    EXPECT_EQ(dia->text(4), QStringLiteral("100"));
    EXPECT_EQ(Form1->Label57->text(), QStringLiteral("Energía = 500/2000 (kcal)"));
    EXPECT_EQ(Form1->Label60->text(), QStringLiteral("Carbohidratos = 100/300 (gr)"));
    EXPECT_EQ(Form1->Label61->text(), QStringLiteral("-1500 (kcal)/día"));  // 500 - 2000
}

TEST_F(Dieta, ElTabuladorRecorreLaPestanaEnSuOrden)
{
    // The order does not follow the layout: the weight box and "Añadir" come before the food box,
    // which lies to their left. Rearranging the tab order by position would break this.
    const QList<QWidget*> orden = {Form1->SpinEdit3, Form1->Button5, Form1->ComboBox2,
                                   Form1->Edit7,     Form1->Button6, Form1->Button7};
    EXPECT_EQ(tabular(Form1->ListView4, orden), nombres(orden));
}

TEST_F(Dieta, LaColumnaAlimentoNoBajaDeOchentaYPesoGuardaSuMinimo)
{
    QHeaderView* cabecera = Form1->ListView4->header();
    const int alto = cabecera->height() / 2;
    // Drags the right edge of a column to x, as a user would.
    const auto arrastrar_borde = [&](int columna, int x) {
        // The last pixel of the section is the handle. As that pixel moves to x, the new width is
        // x - start + 1: dragging column 0, which starts at 0, to 150 gives 151.
        const int borde = cabecera->sectionViewportPosition(columna)
            + cabecera->sectionSize(columna) - 1;
        QTest::mousePress(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(borde, alto));
        // The move must carry the left button as held, since QHeaderView ends a resize when a move
        // arrives with no button. sendEvent() delivers at once and takes no ownership, so the
        // event can live on the stack.
        QMouseEvent mover(QEvent::MouseMove, QPointF(x, alto),
                          cabecera->viewport()->mapToGlobal(QPointF(x, alto)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cabecera->viewport(), &mover);
        QTest::mouseRelease(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, alto));
    };
    arrastrar_borde(0, 150);
    // Proves that the simulated drag works at all. Column 1 starts at its minimum of 50, so its
    // first check would pass even if dragging did nothing.
    ASSERT_EQ(cabecera->sectionSize(0), 151) << "the drag did not resize";
    arrastrar_borde(0, 20);
    EXPECT_EQ(cabecera->sectionSize(0), 80);
    // Asks for a width of 11, which is held at 50. The drag to 70 below gives 71, so the column
    // can still grow.
    arrastrar_borde(1, cabecera->sectionViewportPosition(1) + 10);
    EXPECT_EQ(cabecera->sectionSize(1), 50);
    arrastrar_borde(1, cabecera->sectionViewportPosition(1) + 70);
    EXPECT_EQ(cabecera->sectionSize(1), 71);
}

TEST_F(Dieta, UnClicEnElHorizonteCalculaLaEstadisticaAntesDeMoverlo)
{
    anadir(QStringLiteral("pan"), QStringLiteral("Pan"), QStringLiteral("1000"));
    Form1->Edit7->setText(QStringLiteral("16/12/2026"));
    clic(Form1->Button6);
    ASSERT_EQ(textos().last(),
              QStringLiteral("Ha añadido la dieta con fecha 16/12/2026 a la base semanal."));
    // A real click on the tab leaves the focus on the tab bar, outside the page, so the statistics
    // are not computed yet and the list is empty.
    clic_pestana(5);
    ASSERT_EQ(Form1->PageControl1->currentIndex(), 5);
    ASSERT_EQ(QApplication::focusWidget(), Form1->PageControl1->tabBar());
    EXPECT_EQ(Form1->ListView6->topLevelItemCount(), 0);

    // What the statistics show at the moment the horizon moves.
    int filas_al_mover = -1;
    QString media_al_mover;
    // Declared after the two captured variables and so destroyed before them: the connection is
    // cut while they still exist, although Form1 outlives the test body.
    QObject contexto;
    QObject::connect(Form1->ScrollBar1, &QScrollBar::valueChanged, &contexto, [&] {
        filas_al_mover = Form1->ListView6->topLevelItemCount();
        media_al_mover = Form1->Label57->text();
    });
    QScrollBar* barra = Form1->ScrollBar1;
    QStyleOptionSlider opcion;
    // initFrom() fills in only the general widget state. The slider fields are copied by hand
    // because QScrollBar::initStyleOption() is protected.
    opcion.initFrom(barra);
    opcion.orientation = Qt::Horizontal;
    opcion.state |= QStyle::State_Horizontal;
    opcion.minimum = barra->minimum();
    opcion.maximum = barra->maximum();
    opcion.sliderPosition = opcion.sliderValue = barra->value();
    opcion.singleStep = barra->singleStep();
    opcion.pageStep = barra->pageStep();
    opcion.subControls = QStyle::SC_All;
    const QRect flecha = barra->style()->subControlRect(QStyle::CC_ScrollBar, &opcion,
                                                        QStyle::SC_ScrollBarAddLine, barra);
    // A style may draw scroll bars without arrows; the rectangle would then be empty and the click
    // would land somewhere else.
    ASSERT_FALSE(flecha.isEmpty());
    // Qt gives the focus to a widget before delivering the press to it, so the statistics are
    // computed on entry and the bar moves afterwards.
    QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, flecha.center());

    EXPECT_EQ(barra->value(), 8);
    EXPECT_EQ(QApplication::focusWidget(), barra);
    EXPECT_EQ(filas_al_mover, 1);
    // 1000 g of "Pan" are 2500 kcal, and the difference from 2000 is shown below as 500, without a
    // plus sign.
    EXPECT_EQ(media_al_mover, QStringLiteral("Energía = 2500/2000 (kcal)"));
    EXPECT_EQ(Form1->Label61->text(), QStringLiteral("500 (kcal)/día"));
}

namespace {

// Names equal for the Spanish order once letter case is set aside, arriving
// in different key releases, so that the order among equals shows.
const std::string bda_iguales =
    "tarta de queso/dulces/1/1/1/1/100/\r\n"
    "Tarta de manzana/dulces/1/1/1/1/100/\r\n"
    "TARTA DE QUESO/dulces/1/1/1/1/100/\r\n"
    "queso tierno/lacteos y derivados/1/1/1/1/100/\r\n"
    "Tarta de Queso/dulces/1/1/1/1/100/\r\n"
    "tarta de queso/preparados/1/1/1/1/100/\r\n"
    "T\xE1rta de queso/dulces/1/1/1/1/100/\r\n"
    "Manzana asada/frutas/1/1/1/1/100/\r\n"
    "tarta de queso fresco/dulces/1/1/1/1/100/\r\n"
    "MANZANA/frutas/1/1/1/1/100/\r\n";

// The box's list as the rule builds it: after each release, every food whose
// name contains the text and is not listed yet (exactly) joins in table
// order, and the whole list is sorted again, keeping the order of equals.
class ListaLiteral {
public:
    // Keeps a reference to the model, which must outlive this object. In return, each release sees
    // the table as it is at that moment.
    explicit ListaLiteral(const Modelo& modelo) : modelo_(modelo)
    {
        orden_.setCaseSensitivity(Qt::CaseInsensitive);
    }

    void soltar(const QString& texto)
    {
        // Under three letters the list stays as it was; it is not emptied. Names found for an
        // earlier text therefore remain while a new one is begun.
        if (texto.size() < 3)
            return;
        bool alguno = false;
        for (std::size_t i = 0; i < modelo_.num_alimentos; ++i) {
            const std::string_view nombre = modelo_.alimentos[i].nombre;
            if (!contiene_nombre(a_cp1252(texto), nombre))
                continue;
            // Set before the check for repeats: a match that is already listed still counts as
            // found, otherwise typing one more letter would empty the list.
            alguno = true;
            // The comparison is exact, so "tarta de queso" and "TARTA DE QUESO" are both listed,
            // while the second "tarta de queso", from another category, is left out.
            if (!lista.contains(a_qstring(nombre)))
                lista.append(a_qstring(nombre));
        }
        if (!alguno)
            lista.clear();
        // std::sort could reorder names that compare equal. The stable sort keeps them as they
        // arrived, and that order is what the test looks at.
        std::stable_sort(lista.begin(), lista.end(),
                         [this](const QString& a, const QString& b) { return orden_(a, b); });
    }

    QStringList lista;

private:
    const Modelo& modelo_;
    QCollator orden_{QLocale(QLocale::Spanish, QLocale::Spain)};
};

// Inherits the set-up of Dieta, so the window is already open with bda_dieta when a test begins.
class Sugerencias : public Dieta {
protected:
    // Types `texto` after whatever the box shows, key by key, and follows each
    // release with the literal list.
    void teclear_y_seguir(const QString& texto, ListaLiteral& literal)
    {
        Form1->ComboBox2->setFocus(Qt::MouseFocusReason);
        for (QChar c : texto) {
            QTest::keyClicks(Form1->ComboBox2, QString(c));
            // The text is read back from the box instead of being built up here, so the model list
            // follows what the box really holds after each release.
            literal.soltar(Form1->ComboBox2->texto());
        }
    }
};

} // namespace

TEST_F(Sugerencias, LasIgualesQuedanEnElOrdenEnQueLlegaron)
{
    // The fixture's window is closed first, because the new table has to be in place before
    // another one opens.
    Form1.reset();
    poner_bda(bda_iguales);
    abrir();
    Form1->Timer1->stop();
    entrar_como();
    Form1->PageControl1->setCurrentIndex(4);
    // Created only after the new window, as it refers to that window's model.
    ListaLiteral literal(Form1->modelo());
    const QStringList textos = {QStringLiteral("quesO"), QStringLiteral("manz"),
                                QStringLiteral("tarta"), QStringLiteral("TARTA DE Q")};
    for (const QString& texto : textos) {
        // Only the text is emptied. The suggestions carry over from one text to the next in both
        // lists, so the names with "manz" join those already found with "quesO".
        Form1->ComboBox2->poner_texto(QString());
        teclear_y_seguir(texto, literal);
        ASSERT_EQ(ofrecidos(), literal.lista) << texto.toStdString();
        EXPECT_EQ(Form1->ComboBox2->texto(), texto);
        EXPECT_EQ(Form1->ComboBox2->lineEdit()->cursorPosition(), texto.size());
        // Refilling the list must not select an entry, and must leave the typed text and the
        // cursor at its end as they were.
        EXPECT_EQ(Form1->ComboBox2->currentIndex(), -1);
    }
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(Sugerencias, ElMismoTextoVuelveAOfrecerTrasVaciarLaListaOCambiarLaTabla)
{
    teclear(Form1->ComboBox2, QStringLiteral("tort"));
    const QStringList tres = ofrecidos();
    ASSERT_EQ(tres.size(), 3);
    // Keys that leave the text as it is change nothing.
    QTest::keyClick(Form1->ComboBox2, Qt::Key_Left);
    QTest::keyClick(Form1->ComboBox2, Qt::Key_Shift);
    EXPECT_EQ(ofrecidos(), tres);
    EXPECT_EQ(Form1->ComboBox2->texto(), QStringLiteral("tort"));
    // The left arrow moved the cursor from 4 to 3. A release that wrote the text again could throw
    // it back to the end.
    EXPECT_EQ(Form1->ComboBox2->lineEdit()->cursorPosition(), 3);

    // An emptied list is filled again by a release with the same text.
    Form1->ComboBox2->clear();
    Form1->ComboBox2->poner_texto(QStringLiteral("tort"));
    ASSERT_TRUE(ofrecidos().isEmpty());
    // Shift changes no text, but its release is enough to search again, because the list is empty.
    QTest::keyClick(Form1->ComboBox2, Qt::Key_Shift);
    EXPECT_EQ(ofrecidos(), tres);

    // A food added meanwhile in the editor is offered at the next release.
    TForm2* editor = Form1->Form2;
    editor->Edit1->setText(QStringLiteral("Tortita"));
    editor->ComboBox1->poner_texto(QStringLiteral("dulces"));
    editor->Button1->click();
    // The new food must have been stored at the end of the table; otherwise the check of the
    // suggestions would fail for another reason.
    ASSERT_EQ(Form1->modelo().alimentos[Form1->modelo().num_alimentos - 1].nombre, "Tortita");
    Form1->ComboBox2->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Form1->ComboBox2, Qt::Key_Shift);
    // The text is still "tort" and the list is not empty, so it is the change in the table that
    // calls for a new search. "Tortita" sorts last, since "tortil" comes before "tortit".
    EXPECT_EQ(ofrecidos(), (QStringList{QStringLiteral("Águeda tortilla"),
                                        QStringLiteral("Tortilla de patatas"),
                                        QStringLiteral("Tortilla francesa"),
                                        QStringLiteral("Tortita")}));
    EXPECT_TRUE(cajas().isEmpty());
}
