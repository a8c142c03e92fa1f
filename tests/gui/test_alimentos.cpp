/*
 * Drives the food tab as a user does: choosing a category, choosing a food, searching by name and
 * reading the detail labels. A test writes a food table, logs in and goes to the tab through the
 * fixture, then clicks or types and compares the lists, the labels, the model's chosen category
 * and food, and the recorded message boxes. The choices live in the model apart from what the
 * lists show, so many tests check that a search or a rebuilt list leaves them alone. Icons are
 * compared by their picture, since a list item does not tell which one it was given.
 */
#include "ayuda_gui.h"

#include "core/configuracion.h"
#include "core/widgets.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

using namespace comedal;
using namespace comedal::prueba;
using Tipo = dialogos_prueba::Caja::Tipo;

namespace {

// Each line shows one rule: fat icons at and around half the portion, the same
// name in two categories, categories that differ from a list text only in
// case, a trailing blank or an accent, and negative values.
const std::string bda_navegador =
    "Aceite de oliva/aceites y grasas/900/0/100/0/100/\r\n"
    "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
    "JAM\xD3N serrano/carnes y embutidos/240/30/13/0/100/\r\n"
    "Mitad justa/frutas/52/1/10/12/20/\r\n"
    "Un gramo mas/frutas/1/1/11/1/20/\r\n"
    "Un gramo menos/frutas/1/1/9/1/20/\r\n"
    "Cuarto bajo/frutas/1/1/2/1/20/\r\n"
    "Cuarto alto/frutas/1/1/3/1/20/\r\n"
    "Porcion impar/frutas/1/1/10/1/21/\r\n"
    "Porcion cero/frutas/1/1/1/1/0/\r\n"
    "Porcion uno/frutas/1/1/0/1/1/\r\n"
    "Platano/Frutas/90/1/0/20/100/\r\n"
    "Pera/frutas /57/0/0/15/100/\r\n"
    "Manzana/fr\xFAtas/52/0/0/14/100/\r\n"
    "Queso/lacteos y derivados/300/20/25/1/100/\r\n"
    "Jamon york/carnes y embutidos/110/18/3/1/100/\r\n"
    "Yogur/lacteos y derivados/60/4/3/5/125/\r\n"
    "Queso/preparados/111/2/30/4/50/\r\n"
    "queso/condimentos/999/9/9/9/99/\r\n"
    "jam\xF3n de pato/preparados/200/20/15/0/100/\r\n"
    "aaab/dulces/400/0/0/100/100/\r\n"
    "Raro/condimentos/-5/0/-1/0/10/\r\n";

const QString no_encontrado = QStringLiteral("No se ha encontrado ningún elemento.");

// One row as the user sees it: the shown text and the index of its picture in ImageList1.
struct Listado {
    QString texto;
    int icono;
};

// Needed to compare whole vectors of rows in one expectation, which checks count, order, text and
// icon together.
bool operator==(const Listado& a, const Listado& b)
{
    return a.texto == b.texto && a.icono == b.icono;
}

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as Listado.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Listado& listado, std::ostream* salida)
{
    *salida << '"' << listado.texto.toStdString() << "\" icono " << listado.icono;
}

class Alimentos : public VentanaPrueba {
protected:
    // Opens the window with `bda` and goes to "B.D. Alimentos" as a logged-in
    // user would: typing on the first tab, then clicking the tab.
    void entrar(const std::string& bda)
    {
        // The table must be written before the window opens. Timer1 is stopped as soon as the
        // window exists, so that it cannot fire in the middle of a test.
        poner_bda(bda);
        abrir();
        Form1->Timer1->stop();
        entrar_como();
        clic_pestana(3);
        // Ties tab index 3 to TabSheet3. A failed ASSERT here leaves only this helper; the calling
        // test goes on.
        ASSERT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet3);
    }

    // Index of the icon in ImageList1 that draws the same 16x16 image.
    int indice_icono(const QIcon& icono) const
    {
        // QIcon has no equality operator, so both icons are drawn at the same size and their
        // pixels compared.
        const QImage imagen = icono.pixmap(16, 16).toImage();
        for (int i = 0; i < Form1->ImageList1.size(); ++i) {
            // The first match wins, so two equal pictures would both give the lower index.
            // CategoriasYLeyendaConSusIconos checks that this does not happen.
            if (Form1->ImageList1[i].pixmap(16, 16).toImage() == imagen)
                return i;
        }
        // No expected row uses -1, so a missing or foreign icon shows up as a mismatch.
        return -1;
    }

    // Keeps the rows in display order, so comparing the result also checks the order of the list.
    std::vector<Listado> listado(const VistaLista* vista) const
    {
        std::vector<Listado> filas;
        for (int i = 0; i < vista->count(); ++i)
            filas.push_back({vista->item(i)->text(), indice_icono(vista->item(i)->icon())});
        return filas;
    }


    // A point of the viewport that no item covers.
    std::optional<QPoint> hueco(const VistaLista* vista) const
    {
        // Searches from the bottom right corner, where a list filled from the top left is most
        // likely to have room. Steps of 3 pixels keep the scan short; a narrower gap can be
        // missed.
        const QRect area = vista->viewport()->rect();
        for (int y = area.bottom() - 1; y > area.top(); y -= 3) {
            for (int x = area.right() - 1; x > area.left(); x -= 3) {
                if (!vista->itemAt(QPoint(x, y)))
                    return QPoint(x, y);
            }
        }
        // The items may cover the whole viewport, so the caller must check the result before using
        // the point.
        return std::nullopt;
    }

    void buscar(const QString& texto)
    {
        // Emptying the field first keeps the text of an earlier search out of the new one. With an
        // empty argument the button is pressed on an empty field.
        Form1->Edit4->clear();
        teclear(Form1->Edit4, texto);
        clic(Form1->Button4);
    }

    // Order of the labels: weight, energy, fat, protein, carbohydrates, category. The expected
    // lists must follow it. It differs from the table rows, where protein comes before fat and the
    // portion is last.
    QStringList detalle() const
    {
        return {Form1->Label15->text(), Form1->Label16->text(), Form1->Label17->text(),
                Form1->Label18->text(), Form1->Label19->text(), Form1->Label30->text()};
    }
};

// The texts shown until a food is chosen. The category label holds a row of 44 dots.
const QStringList detalle_inicial = {
    QStringLiteral("Peso"),      QStringLiteral("Energía"),       QStringLiteral("Grasas"),
    QStringLiteral("Proteinas"), QStringLiteral("Carbohidratos"), QString(44, QLatin1Char('.')),
};

// In the order of ListView1. The position in this list is what clic_categoria takes, and it also
// gives the expected icon, so an entry that moves changes both.
const QStringList nombres_categorias = {
    QStringLiteral("aceites y grasas"),
    QStringLiteral("dulces"),
    QStringLiteral("bebidas alcoholicas"),
    QStringLiteral("bebidas no alcoholicas"),
    QStringLiteral("carnes y embutidos"),
    QStringLiteral("cereales básicos"),
    QStringLiteral("cereales no preparados"),
    QStringLiteral("condimentos"),
    QStringLiteral("comida rápida"),
    QStringLiteral("frutas"),
    QStringLiteral("frutos secos"),
    QStringLiteral("pescados y productos del mar"),
    QStringLiteral("lacteos y derivados"),
    QStringLiteral("salsas"),
    QStringLiteral("vegetales"),
    QStringLiteral("preparados"),
    QStringLiteral("platos españoles"),
};
// Position of "frutas" in the list above. Eight foods of bda_navegador have exactly this category,
// which is where the count of 8 in the tests comes from.
constexpr int frutas = 9;

} // namespace

TEST_F(Alimentos, CategoriasYLeyendaConSusIconos)
{
    entrar(bda_navegador);
    // The icon checks below only mean something if the 20 pictures differ.
    for (int i = 0; i < Form1->ImageList1.size(); ++i)
        EXPECT_EQ(indice_icono(Form1->ImageList1[i]), i);

    std::vector<Listado> categorias_esperadas;
    // Pictures 0 to 2 are the fat levels, so the categories start at 3: "frutas" at position 9 has
    // icon 12, and the last category at position 16 has icon 19, the last of the 20.
    for (int i = 0; i < nombres_categorias.size(); ++i)
        categorias_esperadas.push_back({nombres_categorias[i], i + 3});
    EXPECT_EQ(listado(Form1->ListView1), categorias_esperadas);

    const std::vector<Listado> leyenda = {
        {QStringLiteral("Alto contenido en grasas"), 2},
        {QStringLiteral("Contenido moderado de grasas"), 1},
        {QStringLiteral("Contenido bajo en grasas"), 0},
    };
    EXPECT_EQ(listado(Form1->ListView3), leyenda);
}

TEST_F(Alimentos, EstadoInicialSinNadaElegido)
{
    entrar(bda_navegador);
    // Opening the table, logging in and changing tab must not have raised any message.
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(Form1->ListView2->count(), 0);
    EXPECT_EQ(Form1->ListView1->currentItem(), nullptr);
    EXPECT_TRUE(Form1->ListView1->selectedItems().isEmpty());
    EXPECT_EQ(detalle(), detalle_inicial);
    EXPECT_EQ(Form1->modelo().categoria_sel, "");
    EXPECT_EQ(Form1->modelo().alimento_sel, "");
}

TEST_F(Alimentos, EntrarEnLasListasConElTabuladorNoEligeNada)
{
    entrar(bda_navegador);
    Form1->PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
    // The key goes to whichever widget has the focus, so the assertion after it also checks the
    // tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form1->ListView1);
    EXPECT_EQ(Form1->modelo().categoria_sel, "");
    EXPECT_EQ(Form1->ListView2->count(), 0);

    clic_categoria(frutas);
    // The list of foods now has rows but none is current. Reaching it with the keyboard must not
    // count as choosing the first one.
    QTest::keyClick(Form1->ListView1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form1->ListView2);
    EXPECT_EQ(Form1->modelo().alimento_sel, "");
    EXPECT_EQ(detalle(), detalle_inicial);

    // The keyboard still chooses: the first arrow press takes the first food.
    QTest::keyClick(Form1->ListView2, Qt::Key_Down);
    EXPECT_EQ(Form1->modelo().alimento_sel, "Mitad justa");
}

// Foods come out in table order, not sorted. The portions are halved as whole numbers, so 21 gives
// 10 and 1 gives 0.
TEST_F(Alimentos, CadaCategoriaListaSusAlimentosEnOrdenConSuIconoDeGrasa)
{
    entrar(bda_navegador);
    struct Caso {
        int posicion;
        std::vector<Listado> alimentos;
    };
    // Icons from fat against half the portion: 2 above, 1 below, 0 when four
    // times the fat stays below it or the fat is exactly half.
    const Caso casos[] = {
        {0, {{QStringLiteral("Aceite de oliva"), 2}}},
        {1, {{QStringLiteral("aaab"), 0}}},
        {2, {}},
        {3, {}},
        {4, {{QStringLiteral("JAMÓN serrano"), 1}, {QStringLiteral("Jamon york"), 0}}},
        {5, {{QStringLiteral("Pan"), 0}}},
        {6, {}},
        {7, {{QStringLiteral("queso"), 0}, {QStringLiteral("Raro"), 0}}},
        {8, {}},
        {frutas,
         {
             {QStringLiteral("Mitad justa"), 0},   // 10 of 20
             {QStringLiteral("Un gramo mas"), 2},  // 11 of 20
             {QStringLiteral("Un gramo menos"), 1},  // 9 of 20
             {QStringLiteral("Cuarto bajo"), 0},   // 8 < 10
             {QStringLiteral("Cuarto alto"), 1},   // 12 >= 10
             {QStringLiteral("Porcion impar"), 0}, // half of 21 is 10
             {QStringLiteral("Porcion cero"), 2},
             {QStringLiteral("Porcion uno"), 0},
         }},
        {10, {}},
        {11, {}},
        {12, {{QStringLiteral("Queso"), 1}, {QStringLiteral("Yogur"), 0}}},
        {13, {}},
        {14, {}},
        {15, {{QStringLiteral("Queso"), 2}, {QStringLiteral("jamón de pato"), 1}}},
        {16, {}},
    };
    // Two cases traced: "JAMÓN serrano" has 13 g of fat in 100, below the half of 50, but 4 x 13 =
    // 52 is not below 50, so icon 1. "Jamon york" has 3 g, and 12 is below 50, so icon 0. "Porcion
    // cero" has 1 g against a half of 0, so icon 2.
    for (const Caso& caso : casos) {
        // All 17 categories are clicked in one window, so an empty category also has to clear the
        // rows of the one before it.
        clic_categoria(caso.posicion);
        EXPECT_EQ(listado(Form1->ListView2), caso.alimentos)
            << nombres_categorias[caso.posicion].toStdString();
    }
    // "Frutas", "frutas " and "frútas" are no list text, so nothing shows them.
    EXPECT_TRUE(cajas().isEmpty()) << textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(Alimentos, ElegirCategoriaGuardaSuTextoYUnClicEnElHuecoLaMuestraOtraVez)
{
    entrar(bda_navegador);
    clic_categoria(5);
    // The model keeps the category as Latin-1 bytes, as in the table, while the list widget shows
    // it as Unicode.
    EXPECT_EQ(Form1->modelo().categoria_sel, "cereales b\xE1sicos");
    EXPECT_EQ(textos_lista(Form1->ListView2), QStringList{QStringLiteral("Pan")});

    clic_categoria(frutas);
    EXPECT_EQ(Form1->modelo().categoria_sel, "frutas");
    // The search swaps the category's 8 rows for 3 results. Only then does finding 8 rows again
    // prove that the list was filled anew.
    buscar(QStringLiteral("queso"));
    ASSERT_EQ(Form1->ListView2->count(), 3);

    // Losing the selection reports the item that lost it.
    const std::optional<QPoint> punto = hueco(Form1->ListView1);
    ASSERT_TRUE(punto.has_value());
    // The click goes to the viewport, because the point was measured in its coordinates and it is
    // the widget that receives the mouse.
    QTest::mouseClick(Form1->ListView1->viewport(), Qt::LeftButton, Qt::NoModifier, *punto);
    EXPECT_EQ(Form1->ListView1->currentItem(), nullptr);
    EXPECT_TRUE(Form1->ListView1->selectedItems().isEmpty());
    // The list widget has lost its selection, but the model still holds the category, and the
    // foods shown are those of that category.
    EXPECT_EQ(Form1->modelo().categoria_sel, "frutas");
    EXPECT_EQ(Form1->ListView2->count(), 8);
    EXPECT_EQ(Form1->ListView2->item(0)->text(), QStringLiteral("Mitad justa"));

    // With nothing selected, the same category can be chosen again.
    buscar(QStringLiteral("queso"));
    // This works because the click on the gap left no item selected. Choosing the category is a
    // change again, so the results give way to its 8 foods.
    clic_categoria(frutas);
    EXPECT_EQ(Form1->ListView2->count(), 8);
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(Alimentos, ElDetalleSigueAlAlimentoElegido)
{
    entrar(bda_navegador);
    clic_categoria(5);
    clic_texto(Form1->ListView2, QStringLiteral("Pan"));
    EXPECT_EQ(Form1->modelo().alimento_sel, "Pan");
    // The row reads 250/8/1/50/100: energy, protein, fat, carbohydrates and portion. The detail
    // takes them in its own order and puts the category in quotes.
    EXPECT_EQ(detalle(), (QStringList{
                             QStringLiteral("Peso 100 (gr)"),
                             QStringLiteral("Energia 250 (kcal)"),
                             QStringLiteral("Grasas 1 (gr)"),
                             QStringLiteral("Proteinas 8 (gr)"),
                             QStringLiteral("Carbohidratos 50 (gr)"),
                             QStringLiteral("\"cereales básicos\""),
                         }));

    clic_categoria(7);
    clic_texto(Form1->ListView2, QStringLiteral("Raro"));
    // Negative amounts are shown with their sign and not cut to zero.
    EXPECT_EQ(detalle(), (QStringList{
                             QStringLiteral("Peso 10 (gr)"),
                             QStringLiteral("Energia -5 (kcal)"),
                             QStringLiteral("Grasas -1 (gr)"),
                             QStringLiteral("Proteinas 0 (gr)"),
                             QStringLiteral("Carbohidratos 0 (gr)"),
                             QStringLiteral("\"condimentos\""),
                         }));

    // Clicking another item reports the old one, then the new one.
    clic_categoria(frutas);
    clic_texto(Form1->ListView2, QStringLiteral("Cuarto alto"));
    clic_texto(Form1->ListView2, QStringLiteral("Mitad justa"));
    // Both reports reach the window, and the new item must have the last word; otherwise the
    // detail would stay on "Cuarto alto".
    EXPECT_EQ(Form1->modelo().alimento_sel, "Mitad justa");
    const QStringList mitad_justa = {
        QStringLiteral("Peso 20 (gr)"),     QStringLiteral("Energia 52 (kcal)"),
        QStringLiteral("Grasas 10 (gr)"),   QStringLiteral("Proteinas 1 (gr)"),
        QStringLiteral("Carbohidratos 12 (gr)"), QStringLiteral("\"frutas\""),
    };
    EXPECT_EQ(detalle(), mitad_justa);

    // Rebuilding the list, by category or by search, keeps the last food shown.
    clic_categoria(12);
    // Category 12 does not contain "Mitad justa". The chosen food is therefore independent of the
    // rows on screen, and a rebuilt list must not report a choice.
    EXPECT_EQ(Form1->modelo().alimento_sel, "Mitad justa");
    EXPECT_EQ(detalle(), mitad_justa);
    buscar(QStringLiteral("pan"));
    EXPECT_EQ(Form1->modelo().alimento_sel, "Mitad justa");
    EXPECT_EQ(detalle(), mitad_justa);
    buscar(QString());
    EXPECT_EQ(detalle(), mitad_justa);
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(Alimentos, DosAlimentosDelMismoNombreMuestranElUltimo)
{
    entrar(bda_navegador);
    // The later "Queso" wins; "queso" differs in case and does not count.
    const QStringList queso_preparado = {
        QStringLiteral("Peso 50 (gr)"),     QStringLiteral("Energia 111 (kcal)"),
        QStringLiteral("Grasas 30 (gr)"),   QStringLiteral("Proteinas 2 (gr)"),
        QStringLiteral("Carbohidratos 4 (gr)"), QStringLiteral("\"preparados\""),
    };
    // The model holds only the name, which does not tell the two rows apart. Clicking the one in
    // "lacteos y derivados", with 300 kcal in the table, therefore shows the 111 kcal of the one
    // in "preparados".
    for (int posicion : {12, 15}) {
        clic_categoria(posicion);
        clic_texto(Form1->ListView2, QStringLiteral("Queso"));
        EXPECT_EQ(Form1->modelo().alimento_sel, "Queso");
        EXPECT_EQ(detalle(), queso_preparado) << nombres_categorias[posicion].toStdString();
    }
    clic_categoria(7);
    clic_texto(Form1->ListView2, QStringLiteral("queso"));
    EXPECT_EQ(Form1->Label16->text(), QStringLiteral("Energia 999 (kcal)"));
    EXPECT_EQ(Form1->Label30->text(), QStringLiteral("\"condimentos\""));
}

TEST_F(Alimentos, BusquedaPorElNombrePlegadoEnTodasLasCategorias)
{
    entrar(bda_navegador);
    struct Caso {
        QString texto;
        std::vector<Listado> encontrados;
    };
    // Capitals and accents are ignored in both the typed text and the food name. Results come in
    // table order across categories, each with the icon of its own fat level.
    const Caso casos[] = {
        {QStringLiteral("jamon"),
         {{QStringLiteral("JAMÓN serrano"), 1},
          {QStringLiteral("Jamon york"), 0},
          {QStringLiteral("jamón de pato"), 1}}},
        {QStringLiteral("QUESO"),
         {{QStringLiteral("Queso"), 1},
          {QStringLiteral("Queso"), 2},
          {QStringLiteral("queso"), 0}}},
        // Categories that no list item names are still searched.
        {QStringLiteral("PLÁTANO"), {{QStringLiteral("Platano"), 0}}},
        {QStringLiteral("ab"), {{QStringLiteral("aaab"), 0}}},
        // The scan restarts after a broken partial match and misses this one.
        {QStringLiteral("aab"), {}},
        {QStringLiteral("zzz"), {}},
    };
    // A category is chosen beforehand so that each search can be seen to leave it as it was.
    clic_categoria(frutas);
    for (const Caso& caso : casos) {
        // Forgets the boxes of earlier cases, so that the count below belongs to this search
        // alone.
        dialogos_prueba::limpiar();
        buscar(caso.texto);
        EXPECT_EQ(listado(Form1->ListView2), caso.encontrados) << caso.texto.toStdString();
        EXPECT_EQ(Form1->modelo().categoria_sel, "frutas");
        if (caso.encontrados.empty()) {
            // Stops before the first box is read if there is none. A search without results must
            // give exactly one box.
            ASSERT_EQ(cajas().size(), 1) << caso.texto.toStdString();
            EXPECT_EQ(cajas()[0].tipo, Tipo::mensaje);
            EXPECT_EQ(cajas()[0].titulo, QStringLiteral("Comedal"));
            EXPECT_EQ(cajas()[0].texto, no_encontrado);
        } else {
            EXPECT_TRUE(cajas().isEmpty()) << caso.texto.toStdString();
        }
    }
}

TEST_F(Alimentos, BusquedaVaciaVaciaLaListaSinMensaje)
{
    entrar(bda_navegador);
    clic_categoria(frutas);
    // The list must hold rows before the empty search, or finding it empty afterwards would prove
    // nothing.
    ASSERT_EQ(Form1->ListView2->count(), 8);
    buscar(QString());
    EXPECT_EQ(Form1->ListView2->count(), 0);
    // An empty text also leaves the list with no rows, but unlike a name that matches nothing it
    // gives no warning.
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(Form1->modelo().categoria_sel, "frutas");
}

TEST_F(Alimentos, UnResultadoDeBusquedaMuestraSuPropiaCategoria)
{
    entrar(bda_navegador);
    clic_categoria(frutas);
    buscar(QStringLiteral("manzana"));
    clic_texto(Form1->ListView2, QStringLiteral("Manzana"));
    // The label takes the category from the food itself. "frútas" is not in the category list, and
    // the chosen category is still "frutas".
    EXPECT_EQ(Form1->Label30->text(), QStringLiteral("\"frútas\""));
    EXPECT_EQ(Form1->Label16->text(), QStringLiteral("Energia 52 (kcal)"));

    buscar(QStringLiteral("jam"));
    clic_texto(Form1->ListView2, QStringLiteral("jamón de pato"));
    // The name goes back to the model in Latin-1, so the shown "ó" is the byte F3 here.
    EXPECT_EQ(Form1->modelo().alimento_sel, "jam\xF3n de pato");
    EXPECT_EQ(Form1->Label30->text(), QStringLiteral("\"preparados\""));
    EXPECT_EQ(Form1->Label15->text(), QStringLiteral("Peso 100 (gr)"));
    EXPECT_EQ(Form1->modelo().categoria_sel, "frutas");

    // After an edit the list shows the chosen category again, not the results.
    Form1->refrescar_lista2();
    // The rows return to the category, while the detail still shows the food picked from the
    // results.
    EXPECT_EQ(Form1->ListView2->count(), 8);
    EXPECT_EQ(Form1->Label30->text(), QStringLiteral("\"preparados\""));
}

TEST_F(Alimentos, EnlaceDeLaBaseDeDatosExtendida)
{
    entrar(bda_navegador);
    EXPECT_EQ(Form1->Label54->text(), QStringLiteral("Descargar base de datos extendidida"));
    EXPECT_TRUE(Form1->Label54->font().underline());
    clic(Form1->Label54);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].tipo, Tipo::mensaje);
    EXPECT_EQ(cajas()[0].titulo, QStringLiteral("Comedal"));
    // The expected address comes from the program's own constant, so changing it there does not
    // break this test.
    EXPECT_EQ(cajas()[0].texto,
              QStringLiteral("Comedal puede ampliar su base de datos de alimentos fácilmente. "
                             "Contacte con nosotros para más información en email: ")
                  + QString::fromUtf8(email_base_datos));
}

// Pins the layout in pixels. Moving or resizing one of these controls means changing the expected
// rectangle with it.
TEST_F(Alimentos, ControlesEnSuSitio)
{
    entrar(bda_navegador);
    struct Caso {
        QWidget* control;
        QRect lugar;
    };
    const Caso casos[] = {
        {Form1->ListView1, QRect(8, 56, 201, 161)},
        {Form1->ListView2, QRect(232, 56, 265, 161)},
        {Form1->Panel1, QRect(232, 240, 265, 57)},
        {Form1->Panel2, QRect(8, 232, 201, 129)},
        {Form1->ListView3, QRect(16, 264, 185, 81)},
        {Form1->Button2, QRect(232, 304, 129, 25)},
        {Form1->Button3, QRect(368, 304, 129, 25)},
        {Form1->Edit4, QRect(232, 336, 201, 19)},
        {Form1->Button4, QRect(440, 336, 57, 25)},
    };
    for (const Caso& caso : casos) {
        // Positions are mapped to the tab page because a control's own position is relative to its
        // parent. ListView3, for example, lies within the area of Panel2, but its expected
        // rectangle is in page coordinates.
        const QRect en_pestana(caso.control->mapTo(Form1->TabSheet3, QPoint(0, 0)),
                               caso.control->size());
        EXPECT_EQ(en_pestana, caso.lugar) << caso.control->objectName().toStdString();
    }
    // Only the position is checked for this label and only the width for the next one.
    EXPECT_EQ(Form1->Label54->pos(), QPoint(320, 8));
    EXPECT_EQ(Form1->Label30->width(), 137);
    EXPECT_EQ(Form1->Button2->text(), QStringLiteral("Añadir/Modificar"));
    EXPECT_EQ(Form1->Button3->text(), QStringLiteral("Eliminar"));
    EXPECT_EQ(Form1->Button4->text(), QStringLiteral("Buscar"));
}

TEST_F(Alimentos, TablaVaciaNoListaNadaYLaBusquedaAvisa)
{
    entrar("");
    EXPECT_EQ(Form1->modelo().num_alimentos, 0);
    // With no foods, choosing a category is not an error: each list stays empty and no message
    // appears. Only the search below warns.
    for (int posicion = 0; posicion < Form1->ListView1->count(); ++posicion) {
        clic_categoria(posicion);
        EXPECT_EQ(Form1->ListView2->count(), 0) << posicion;
    }
    EXPECT_TRUE(cajas().isEmpty());
    buscar(QStringLiteral("a"));
    EXPECT_EQ(Form1->ListView2->count(), 0);
    EXPECT_EQ(textos(), QStringList{no_encontrado});
}

TEST_F(Alimentos, UnaCategoriaConLaTablaLlena)
{
    // 10001 foods, the table's every slot: fat 0, then 2, then 9 of 10 grams.
    const int total = 10001;
    std::string bda;
    for (int i = 1; i <= total; ++i) {
        // Half of the 10 g portion is 5. The first food has 0 g, icon 0; those between have 2 g,
        // and 4 x 2 = 8 is not below 5, icon 1; the last has 9 g, above the half, icon 2.
        const int grasas = i == 1 ? 0 : i == total ? 9 : 2;
        // The energy repeats the food's number, so the detail label shows which row was really
        // looked up.
        bda += "Fruta " + std::to_string(i) + "/frutas/" + std::to_string(i) + "/0/"
            + std::to_string(grasas) + "/0/10/\r\n";
    }
    entrar(bda);
    ASSERT_EQ(Form1->modelo().num_alimentos, total);
    clic_categoria(frutas);
    // The item pointers below are only valid if the list has every row, so a wrong count ends the
    // test here.
    ASSERT_EQ(Form1->ListView2->count(), total);
    // Foods are numbered from 1 and rows from 0, hence the i + 1. ASSERT stops at the first wrong
    // row instead of reporting thousands.
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(Form1->ListView2->item(i)->text(), QStringLiteral("Fruta %1").arg(i + 1));
    EXPECT_EQ(indice_icono(Form1->ListView2->item(0)->icon()), 0);
    EXPECT_EQ(indice_icono(Form1->ListView2->item(1)->icon()), 1);
    EXPECT_EQ(indice_icono(Form1->ListView2->item(total - 1)->icon()), 2);

    // The last slot is the one a wrong upper limit would lose, so it is both clicked and searched
    // for.
    clic_item(Form1->ListView2, Form1->ListView2->item(total - 1));
    EXPECT_EQ(Form1->Label16->text(), QStringLiteral("Energia 10001 (kcal)"));
    EXPECT_EQ(Form1->Label17->text(), QStringLiteral("Grasas 9 (gr)"));

    buscar(QStringLiteral("10001"));
    EXPECT_EQ(textos_lista(Form1->ListView2), QStringList{QStringLiteral("Fruta 10001")});
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(Alimentos, UnaListaReconstruidaEmpiezaPorSuPrimerAlimento)
{
    std::string bda;
    // Enough foods to overflow the list sideways. The second category below is shorter but still
    // has 29.
    for (int i = 0; i < 60; ++i)
        bda += "Plato numero " + std::to_string(i) + "/platos espa\xF1oles/100/1/1/1/100/\r\n";
    for (int i = 0; i < 29; ++i)
        bda += "Grasa " + std::to_string(i) + "/aceites y grasas/900/0/100/0/100/\r\n";
    entrar(bda);
    clic_categoria(16);
    ASSERT_EQ(Form1->ListView2->count(), 60);
    clic_item(Form1->ListView2, Form1->ListView2->item(0));
    // End moves to the last food and scrolls the list with it. The click before it gave the list a
    // current item to move from.
    QTest::keyClick(Form1->ListView2, Qt::Key_End);
    // Makes sure the list really has scrolled; without this the later check for 0 could pass
    // trivially.
    ASSERT_GT(Form1->ListView2->horizontalScrollBar()->value(), 0);

    clic_categoria(0);
    ASSERT_EQ(Form1->ListView2->count(), 29);
    EXPECT_EQ(Form1->ListView2->horizontalScrollBar()->value(), 0);
    const QRect primero = Form1->ListView2->visualItemRect(Form1->ListView2->item(0));
    // A scroll bar at 0 does not by itself prove that the first item is in view, so its whole
    // rectangle must lie inside the viewport.
    EXPECT_TRUE(Form1->ListView2->viewport()->rect().contains(primero)) << primero.x();
}
