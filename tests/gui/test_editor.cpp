/*
 * Drives the food editor, the window Form2 that belongs to the main window Form1, with clicks and
 * typed keys, and checks what adding, modifying, deleting, cancelling and closing do to the food
 * table. A test calls entrar with the text of bda.dat, picks a category and a food in the main
 * window, opens the editor and presses a button. The outcome is read in the message boxes, in the
 * table in memory through tabla, and in the file on disk through cerrar, which goes last because
 * it closes the main window.
 */
#include "ayuda_gui.h"

#include "core/widgets.h"
#include "food/tform2.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string>

using namespace comedal;
using namespace comedal::prueba;
using Tipo = dialogos_prueba::Caja::Tipo;

namespace {

// Two foods named "Queso" in different categories, and one that differs in case.
const std::string bda_editor =
    "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
    "Queso/lacteos y derivados/300/20/25/1/100/\r\n"
    "Yogur/lacteos y derivados/60/4/3/5/125/\r\n"
    "Queso/preparados/111/2/30/4/50/\r\n"
    "queso/condimentos/999/9/9/9/99/\r\n";

// Row numbers in the category list. The same number serves clic_categoria in the main window and
// ComboBox1 in the editor, which holds only while both lists have the same entries in the same
// order; CreadoUnaVezOcultoConCadaControlEnSuSitio checks that.
constexpr int cereales = 5;
constexpr int condimentos = 7;
constexpr int frutas = 9;
constexpr int lacteos = 12;
constexpr int preparados = 15;

// Expected when adding to a table that already holds 10000 foods or more. It comes before the
// check of the name.
const QString limitada =
    QStringLiteral("ERROR: La base de datos esta limitada a 10000 elementos!");
const QString nombre_rechazado = QStringLiteral(
    "El nombre no puede estar vacío ni contener el carácter \"/\" ni saltos de línea.");
// Expected once the name has passed: when both name and category are bad, the name's message is
// the one shown.
const QString categoria_rechazada = QStringLiteral(
    "La categoría no puede estar vacía ni contener el carácter \"/\": elija una de la lista.");

// `cuantos` foods named "Comida 0", "Comida 1"... in "frutas".
std::string bda_de(int cuantos)
{
    // The numbers are energy 1, protein 2, fat 3, carbohydrates 4 and portion 5, all different so
    // that two swapped fields would show in a comparison.
    std::string bytes;
    for (int i = 0; i < cuantos; ++i)
        bytes += "Comida " + std::to_string(i) + "/frutas/1/2/3/4/5/\r\n";
    return bytes;
}

// Keeps the editor at hand next to the main window. Button names repeat in the two windows with
// different jobs: Form1->Button2 opens the editor and Form1->Button3 deletes, while in Form2
// Button1 adds, Button2 cancels and Button3 modifies.
class Editor : public VentanaPrueba {
protected:
    // Puts bda.dat in place before the window opens, so that opening finds it, and ends on the
    // page with the foods. A test may call it again to start over with another table.
    void entrar(const std::string& bda)
    {
        poner_bda(bda);
        abrir();
        // Stopped so that its timeouts cannot act on the window in the middle of a test.
        Form1->Timer1->stop();
        entrar_como();
        clic_pestana(3);
        ASSERT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet3);
        // Fetched again on each call, because a second entrar in the same test may leave the
        // earlier pointer out of date.
        Form2 = Form1->Form2;
        ASSERT_NE(Form2, nullptr);
    }

    // The category goes first because ListView2 then shows its foods. The click leaves the food's
    // name in alimento_sel, and that name, not the row clicked, is what the editor and the delete
    // button search by.
    void elegir(int categoria, const QString& alimento)
    {
        clic_categoria(categoria);
        clic_texto(Form1->ListView2, alimento);
    }

    // Opens the editor from the main window, which fills its fields from the chosen category and
    // food. Pressing the button while the editor is open fills them again.
    void abrir_editor()
    {
        clic(Form1->Button2);
        ASSERT_TRUE(Form2->isVisible());
    }

    // Name, category, portion, energy, fat, protein, carbohydrates.
    QStringList campos() const
    {
        // The order differs from a bda.dat line, which has protein before fat and the portion
        // last. "Queso/preparados/111/2/30/4/50/" has portion 50, energy 111, fat 30, protein 2
        // and carbohydrates 4, so its numbers read here as 50, 111, 30, 2, 4.
        return {Form2->Edit1->text(),     Form2->ComboBox1->texto(), Form2->SpinEdit5->texto(),
                Form2->SpinEdit1->texto(), Form2->SpinEdit2->texto(), Form2->SpinEdit3->texto(),
                Form2->SpinEdit4->texto()};
    }

    // Replaces the field's text by typing, as a user would.
    void escribir(QWidget* campo, const QString& texto)
    {
        campo->setFocus(Qt::MouseFocusReason);
        // Selecting and deleting first means that an empty texto leaves the field empty instead of
        // unchanged.
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Delete);
        // Qt's test keys know only ASCII; other letters go with their text.
        for (const QChar letra : texto) {
            if (letra.unicode() < 128) {
                QTest::keyClick(campo, letra.toLatin1());
            } else {
                // The é of "Café con leche" is 0xE9, above 127, so it comes here: a press and a
                // release that name no key and carry the letter as their text.
                for (auto accion : {QTest::Press, QTest::Release})
                    QTest::sendKeyEvent(accion, campo, Qt::Key_unknown, QString(letra),
                                        Qt::NoModifier);
            }
        }
    }

    // Replaces the field's text by pasting, which can bring line breaks.
    void pegar(QLineEdit* campo, const QString& texto)
    {
        // The text travels through the application's clipboard, so a call overwrites what was
        // there. Selecting the old text first makes the paste replace it instead of adding to it.
        QGuiApplication::clipboard()->setText(texto);
        campo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    }

    // Portion, energy, fat, protein, carbohydrates.
    void escribir_valores(const QStringList& valores)
    {
        // Follows the order of valores, which has to bring five entries because both lists are
        // read with the same index.
        const QList<CampoEntero*> numeros = {Form2->SpinEdit5, Form2->SpinEdit1, Form2->SpinEdit2,
                                             Form2->SpinEdit3, Form2->SpinEdit4};
        for (int i = 0; i < numeros.size(); ++i)
            escribir(numeros[i], valores[i]);
    }

    // The table as bda.dat lines, without writing anything.
    std::string tabla() const
    {
        // Stops at num_alimentos, so slots past the last food do not show. The result has the
        // layout of bda_editor, with letters as the single bytes the table stores, and can be
        // compared with it directly.
        std::string lineas;
        const Modelo& m = Form1->modelo();
        for (std::size_t i = 0; i < m.num_alimentos; ++i) {
            const TAlimento& a = m.alimentos[i];
            lineas += a.nombre.str() + '/' + a.categoria.str() + '/' + std::to_string(a.energia) + '/'
                + std::to_string(a.proteinas) + '/' + std::to_string(a.grasas) + '/'
                + std::to_string(a.carbohidratos) + '/' + std::to_string(a.porcion) + "/\r\n";
        }
        return lineas;
    }

    // Closes the main window as the user would and returns bda.dat.
    std::string cerrar()
    {
        // The file is read after the close, so the result shows what reached the disk, where tabla
        // shows memory. The main window is closed afterwards, and a test that goes on needs entrar
        // again.
        EXPECT_TRUE(Form1->close());
        return leer(QStringLiteral("bda.dat"));
    }

    // Not owned here: the editor is a child of Form1 and goes with it. Null until entrar has run.
    TForm2* Form2 = nullptr;
};

// Checks the editor as the main window leaves it at the start, before any press: a single hidden
// window that is not modal, with its controls, colours, labels and category list.
TEST_F(Editor, CreadoUnaVezOcultoConCadaControlEnSuSitio)
{
    entrar(bda_editor);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->parentWidget(), Form1.get());
    EXPECT_TRUE(Form2->isWindow());
    EXPECT_FALSE(Form2->isModal());
    EXPECT_EQ(Form2->windowType(), Qt::Dialog);
    EXPECT_EQ(Form2->windowTitle(), QStringLiteral("Añadir o modificar elemento"));
    EXPECT_EQ(Form2->size(), QSize(346, 305));
    // Equal limits mean that the user cannot resize the window, so the fixed positions below stay
    // valid.
    EXPECT_EQ(Form2->minimumSize(), Form2->maximumSize());
    EXPECT_EQ(Form2->palette().color(QPalette::Window), QColor(176, 176, 128));
    EXPECT_EQ(Form1->findChildren<TForm2*>().size(), 1);

    struct Caso {
        QWidget* control;
        QRect sitio;
    };
    // Positions are relative to the parent, so they mean a place in the editor only because the
    // loop also checks that the parent is Form2.
    const Caso casos[] = {
        {Form2->Edit1, {88, 24, 241, 21}},      {Form2->ComboBox1, {88, 56, 241, 21}},
        {Form2->SpinEdit5, {216, 96, 65, 22}},  {Form2->SpinEdit1, {164, 136, 73, 22}},
        {Form2->SpinEdit2, {164, 168, 73, 22}}, {Form2->SpinEdit3, {164, 200, 73, 22}},
        {Form2->SpinEdit4, {164, 232, 73, 22}}, {Form2->Button2, {8, 272, 75, 25}},
        {Form2->Button3, {88, 272, 105, 25}},   {Form2->Button1, {200, 272, 131, 25}},
    };
    for (const Caso& caso : casos) {
        const std::string nombre = caso.control->objectName().toStdString();
        EXPECT_EQ(caso.control->parentWidget(), Form2) << nombre;
        EXPECT_EQ(caso.control->geometry(), caso.sitio) << nombre;
    }
    const QList<QWidget*> campos_claros = {Form2->Edit1,     Form2->SpinEdit5, Form2->SpinEdit1,
                                           Form2->SpinEdit2, Form2->SpinEdit3, Form2->SpinEdit4};
    for (QWidget* campo : campos_claros)
        EXPECT_EQ(campo->palette().color(QPalette::Base), QColor(223, 223, 170))
            << campo->objectName().toStdString();
    EXPECT_EQ(Form2->Button2->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(Form2->Button3->text(), QStringLiteral("Modificar"));
    EXPECT_EQ(Form2->Button1->text(), QStringLiteral("Añadir elemento"));

    // Every label, each left of or right after its field.
    QStringList etiquetas;
    // Labels have no expected position. It is enough that they lie inside the window and cover no
    // field or button.
    for (const QLabel* etiqueta : Form2->findChildren<QLabel*>()) {
        etiquetas.append(etiqueta->text());
        const std::string texto = etiqueta->text().toStdString();
        EXPECT_TRUE(Form2->rect().contains(etiqueta->geometry())) << texto;
        for (const Caso& caso : casos)
            EXPECT_FALSE(etiqueta->geometry().intersects(caso.sitio)) << texto;
    }
    // Both lists are sorted, so the order in which the labels were created does not matter, while
    // the repeated "(gr)" must still appear four times.
    etiquetas.sort();
    QStringList esperadas = {
        QStringLiteral("NOMBRE"),  QStringLiteral("CATEGORÍA"),
        QStringLiteral("CANTIDAD DE ALIMENTO O RACIÓN"), QStringLiteral("(gr)"),
        QStringLiteral("ENERGÍA"), QStringLiteral("(kcal)"), QStringLiteral("LIPIDOS"),
        QStringLiteral("(gr)"),    QStringLiteral("PROTEÍNAS"), QStringLiteral("(gr)"),
        QStringLiteral("CARBOHIDRATOS"), QStringLiteral("(gr)"),
    };
    esperadas.sort();
    EXPECT_EQ(etiquetas, esperadas);

    QStringList lista;
    for (int i = 0; i < Form2->ComboBox1->count(); ++i)
        lista.append(Form2->ComboBox1->itemText(i));
    // The order counts here, since the tests use one row number for both lists.
    EXPECT_EQ(lista, textos_lista(Form1->ListView1));
    EXPECT_EQ(lista.size(), 17);
}

// Two foods share the name "Queso", so the fields mix two sources: the category comes from the
// main window's choice and the numbers from the last food of that name.
TEST_F(Editor, AbrirMuestraLaCategoriaElegidaYElUltimoAlimentoDeEseNombre)
{
    entrar(bda_editor);
    elegir(lacteos, QStringLiteral("Queso"));
    abrir_editor();
    // The later "Queso" gives the values; the category is the one chosen.
    const QStringList queso_preparado = {"Queso", "lacteos y derivados", "50", "111",
                                         "30",    "2",                   "4"};
    EXPECT_EQ(campos(), queso_preparado);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The editor opens over the middle of the main window, with some slack: the distances across
    // and down may add up to 40 pixels, so 20 and 20 would pass.
    EXPECT_LE((Form2->geometry().center() - Form1->geometry().center()).manhattanLength(), 40);

    // The main window stays usable, and choosing there leaves the fields alone.
    elegir(cereales, QStringLiteral("Pan"));
    EXPECT_EQ(Form1->modelo().alimento_sel, "Pan");
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(campos(), queso_preparado);
    // Kept so that the second press can be shown to leave the window in place.
    const QPoint sitio = Form2->pos();

    // Pressing again refills the open editor where it is.
    clic(Form1->Button2);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->pos(), sitio);
    // Now "Pan" and its category are the choice, and "Pan/cereales básicos/250/8/1/50/100/" gives
    // portion 100, energy 250, fat 1, protein 8 and carbohydrates 50.
    EXPECT_EQ(campos(), (QStringList{"Pan", "cereales básicos", "100", "250", "1", "8", "50"}));
    EXPECT_TRUE(cajas().isEmpty());
}

// With no food chosen the name and the category stay empty, but the numbers are those of the first
// record, "Pan". Other tests that add without choosing a food rely on these numbers.
TEST_F(Editor, AbrirSinAlimentoDeEseNombreMuestraLosValoresDelPrimero)
{
    entrar(bda_editor);
    clic(Form1->Button2);
    EXPECT_EQ(campos(), (QStringList{"", "", "100", "250", "1", "8", "50"}));
    Form2->hide();

    // An empty table gives the empty record's values.
    entrar(std::string());
    clic(Form1->Button2);
    EXPECT_EQ(campos(), (QStringList{"", "", "0", "0", "0", "0", "0"}));
    EXPECT_TRUE(cajas().isEmpty());
}

// Adds three foods in a row: one to the category on view, one to another category, and one whose
// name is already taken. The file at the end must hold the old lines untouched and the new ones
// after them.
TEST_F(Editor, AnadirGuardaAlFinalYRefrescaLaLista)
{
    entrar(bda_editor);
    elegir(lacteos, QStringLiteral("Yogur"));
    abrir_editor();
    escribir(Form2->Edit1, QStringLiteral("Café con leche"));
    // Portion 200, energy -5, fat 7, protein 6 and carbohydrates 10 become "-5/6/7/10/200" in the
    // line below. The negative energy is kept as typed.
    escribir_valores({QStringLiteral("200"), QStringLiteral("-5"), QStringLiteral("7"),
                      QStringLiteral("6"), QStringLiteral("10")});
    clic(Form2->Button1);

    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(cajas().isEmpty());
    // Adding clears the chosen food, so the next opening starts from the first record's numbers.
    EXPECT_EQ(Form1->modelo().alimento_sel, "");
    EXPECT_EQ(textos_lista(Form1->ListView2),
              (QStringList{"Queso", "Yogur", QStringLiteral("Café con leche")}));
    const std::string anadida = "Caf\xE9 con leche/lacteos y derivados/-5/6/7/10/200/\r\n";
    EXPECT_EQ(tabla(), bda_editor + anadida);

    // Another category: not listed until that category is chosen.
    clic(Form1->Button2);
    // The editor opened with nothing chosen and shows the numbers of "Pan", which is why "Pera" is
    // expected with 250/8/1/50/100.
    Form2->ComboBox1->setCurrentIndex(frutas);
    escribir(Form2->Edit1, QStringLiteral("Pera"));
    clic(Form2->Button1);
    EXPECT_FALSE(Form2->isVisible());
    // The list still shows the three foods of "lacteos y derivados", the category chosen in the
    // main window.
    EXPECT_EQ(Form1->ListView2->count(), 3);
    clic_categoria(frutas);
    EXPECT_EQ(textos_lista(Form1->ListView2), QStringList{QStringLiteral("Pera")});

    // A second food of the same name is appended like any other.
    clic_texto(Form1->ListView2, QStringLiteral("Pera"));
    clic(Form1->Button2);
    // Nothing was edited: the fields already hold the chosen "Pera", and adding makes a copy of
    // it.
    clic(Form2->Button1);
    EXPECT_EQ(textos_lista(Form1->ListView2), (QStringList{"Pera", "Pera"}));
    const std::string peras = "Pera/frutas/250/8/1/50/100/\r\n"
                              "Pera/frutas/250/8/1/50/100/\r\n";
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(cerrar(), bda_editor + anadida + peras);
}

// The editor shows the last food of a name, but modifying overwrites the first. With "Queso" the
// values on view come from the "preparados" line, while the line that changes is the one in
// "lacteos y derivados".
TEST_F(Editor, ModificarSobrescribeElPrimeroDeEseNombre)
{
    entrar(bda_editor);
    elegir(preparados, QStringLiteral("Queso"));
    abrir_editor();
    Form2->ComboBox1->setCurrentIndex(frutas);
    // Portion 80, energy 90, fat 3, protein 4 and carbohydrates 5 are stored as "90/4/3/5/80". The
    // line keeps its second place in the table.
    escribir_valores({QStringLiteral("80"), QStringLiteral("90"), QStringLiteral("3"),
                      QStringLiteral("4"), QStringLiteral("5")});
    clic(Form2->Button3);

    EXPECT_FALSE(Form2->isVisible());
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].tipo, Tipo::mensaje);
    EXPECT_EQ(cajas()[0].titulo, QStringLiteral("Comedal"));
    EXPECT_EQ(cajas()[0].texto, QStringLiteral("Elemento \"Queso\" modificado"));
    // The earlier "Queso" left "lacteos"; the one shown as "preparados" kept its values.
    EXPECT_EQ(textos_lista(Form1->ListView2), QStringList{QStringLiteral("Queso")});
    clic_categoria(lacteos);
    EXPECT_EQ(textos_lista(Form1->ListView2), QStringList{QStringLiteral("Yogur")});
    const std::string esperado = "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
                                 "Queso/frutas/90/4/3/5/80/\r\n"
                                 "Yogur/lacteos y derivados/60/4/3/5/125/\r\n"
                                 "Queso/preparados/111/2/30/4/50/\r\n"
                                 "queso/condimentos/999/9/9/9/99/\r\n";
    EXPECT_EQ(tabla(), esperado);
    EXPECT_EQ(cerrar(), esperado);
}

// The category stays valid throughout, so the name is what makes the press fail. The failure is
// silent: no message, the editor stays open and the table is unchanged.
TEST_F(Editor, ModificarSinAlimentoDeEseNombreNoHaceNada)
{
    entrar(bda_editor);
    elegir(condimentos, QStringLiteral("queso"));
    abrir_editor();
    // Names compare exactly, and a name longer than any stored one finds nothing.
    const QStringList nombres = {QStringLiteral("QUESO"), QStringLiteral("queso "),
                                 QStringLiteral("Yogur desnatado"), QString(61, QLatin1Char('q'))};
    // The names differ from stored ones by case, by a trailing space or by going on after "Yogur";
    // the last has 61 letters, one more than a record keeps.
    for (const QString& nombre : nombres) {
        escribir(Form2->Edit1, nombre);
        clic(Form2->Button3);
        EXPECT_TRUE(Form2->isVisible()) << nombre.toStdString();
    }
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(tabla(), bda_editor);
}

// Deleting goes by name and takes the last match, so with "Queso" chosen in "lacteos y derivados"
// the "preparados" line goes first. A refusal must leave the table as it was.
TEST_F(Editor, EliminarPreguntaYBorraElUltimoDeEseNombre)
{
    entrar(bda_editor);
    elegir(lacteos, QStringLiteral("Queso"));
    // The answer is set before the click, because the question comes up and is answered while the
    // click is being handled.
    dialogos_prueba::responder(false);
    clic(Form1->Button3);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].tipo, Tipo::pregunta);
    EXPECT_EQ(cajas()[0].titulo, QStringLiteral("BORRAR ENTRADA"));
    EXPECT_EQ(cajas()[0].texto, QStringLiteral("¿Desea eliminar elemento?"));
    EXPECT_EQ(tabla(), bda_editor);

    // Even from search results, the list shows the chosen category again.
    Form1->Edit4->setText(QStringLiteral("o"));
    clic(Form1->Button4);
    // Four names contain "o": "Queso" twice, "Yogur" and "queso". "Pan" is not among them although
    // its category has an "o", so the search looks at names.
    ASSERT_EQ(Form1->ListView2->count(), 4);
    dialogos_prueba::responder(true);
    clic(Form1->Button3);
    EXPECT_EQ(cajas().size(), 2);
    const std::string sin_el_ultimo = "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
                                      "Queso/lacteos y derivados/300/20/25/1/100/\r\n"
                                      "Yogur/lacteos y derivados/60/4/3/5/125/\r\n"
                                      "queso/condimentos/999/9/9/9/99/\r\n";
    EXPECT_EQ(tabla(), sin_el_ultimo);
    // Five foods became four: "queso" moved from slot 4 to slot 3, and the slot left behind must
    // be emptied.
    EXPECT_EQ(Form1->modelo().alimentos[4].nombre, "");
    EXPECT_EQ(textos_lista(Form1->ListView2), (QStringList{"Queso", "Yogur"}));

    // The name stays chosen: the next press takes the other "Queso", then none is left.
    EXPECT_EQ(Form1->modelo().alimento_sel, "Queso");
    dialogos_prueba::responder(true);
    clic(Form1->Button3);
    EXPECT_EQ(textos_lista(Form1->ListView2), QStringList{QStringLiteral("Yogur")});
    clic(Form1->Button3);
    // The count stays at three, for one refusal and two deletions. The last press finds no "Queso"
    // and asks nothing.
    EXPECT_EQ(cajas().size(), 3);
    const std::string final = "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
                              "Yogur/lacteos y derivados/60/4/3/5/125/\r\n"
                              "queso/condimentos/999/9/9/9/99/\r\n";
    EXPECT_EQ(cerrar(), final);
}

// Takes the last row first and then the one remaining, so the count gets down to zero and slot 0
// is emptied too.
TEST_F(Editor, EliminarHastaVaciarLaTabla)
{
    entrar("Pan/frutas/1/2/3/4/5/\r\nUva/frutas/1/2/3/4/5/\r\n");
    clic_categoria(frutas);
    for (const QString& nombre : {QStringLiteral("Uva"), QStringLiteral("Pan")}) {
        clic_texto(Form1->ListView2, nombre);
        dialogos_prueba::responder(true);
        clic(Form1->Button3);
    }
    EXPECT_EQ(Form1->modelo().num_alimentos, 0);
    EXPECT_EQ(Form1->ListView2->count(), 0);
    EXPECT_EQ(Form1->modelo().alimentos[0].nombre, "");
    // An empty table has nothing to delete, not even a food of no name.
    Form1->modelo().alimento_sel.clear();
    // The emptied slot 0 has an empty name, equal to the cleared choice. The search has to stop at
    // num_alimentos or it would match that slot and ask.
    clic(Form1->Button3);
    EXPECT_EQ(cajas().size(), 2);
    EXPECT_EQ(cerrar(), "");
}

// Adding and modifying must apply the same checks before touching the table. A rejected press
// gives one message and leaves the editor open.
TEST_F(Editor, TextosQueBdaDatNoPuedeGuardarSeRechazanConSuMensaje)
{
    entrar(bda_editor);
    struct Caso {
        QString nombre;
        int categoria;  // -1: the category field left empty
        QString mensaje;
    };
    // The 60 letters followed by "/b" put the slash in position 61, past the cut, and it must
    // still be found. The last case is bad in both fields and expects the name's message, which
    // fixes the order of the checks.
    const Caso casos[] = {
        {QString(), lacteos, nombre_rechazado},
        {QStringLiteral("Pan/integral"), lacteos, nombre_rechazado},
        {QStringLiteral("/"), lacteos, nombre_rechazado},
        // Past what a record keeps, the name is still checked whole.
        {QString(60, QLatin1Char('a')) + QStringLiteral("/b"), lacteos, nombre_rechazado},
        {QStringLiteral("Queso"), -1, categoria_rechazada},
        {QString(), -1, nombre_rechazado},
    };
    for (QPushButton* boton : {Form2->Button1, Form2->Button3}) {
        for (const Caso& caso : casos) {
            // Emptied for each case, so that textos() holds what this press brought and nothing
            // earlier.
            dialogos_prueba::limpiar();
            clic(Form1->Button2);
            Form2->ComboBox1->setCurrentIndex(caso.categoria);
            // Removing the selection may not be enough to blank the field, so its text is emptied
            // as well.
            if (caso.categoria < 0)
                Form2->ComboBox1->poner_texto(QString());
            pegar(Form2->Edit1, caso.nombre);
            // Makes sure that the whole name is in the field before the press, since a field that
            // cut it would make the case pointless.
            ASSERT_EQ(Form2->Edit1->text(), caso.nombre);
            clic(boton);
            const std::string donde = boton->text().toStdString() + " \""
                + caso.nombre.toStdString() + "\"";
            EXPECT_EQ(textos(), QStringList{caso.mensaje}) << donde;
            EXPECT_TRUE(Form2->isVisible()) << donde;
            EXPECT_EQ(tabla(), bda_editor) << donde;
        }
    }
    // Line breaks never reach the name: the field drops them as they come.
    clic(Form1->Button2);
    pegar(Form2->Edit1, QStringLiteral("Pan\nQueso\r\n"));
    EXPECT_EQ(Form2->Edit1->text(), QStringLiteral("PanQueso"));
    EXPECT_EQ(cerrar(), bda_editor);
}

// Tries both sides of the limit in one run: the food that brings the table to 10000 goes in, and
// the next is refused.
TEST_F(Editor, ConNueveMilNovecientosNoventaYNueveCabeUnoMasYConDiezMilNo)
{
    entrar(bda_de(9999));
    clic_categoria(frutas);
    abrir_editor();
    escribir(Form2->Edit1, QStringLiteral("Diez mil"));
    clic(Form2->Button1);
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form1->modelo().num_alimentos, 10000);
    // The foods are all in "frutas", the chosen category, so the list has to show the whole table.
    EXPECT_EQ(Form1->ListView2->count(), 10000);

    abrir_editor();
    escribir(Form2->Edit1, QStringLiteral("Uno de mas"));
    clic(Form2->Button1);
    EXPECT_EQ(textos(), QStringList{limitada});
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form1->modelo().num_alimentos, 10000);
    // The full table is told first, whatever the fields hold.
    escribir(Form2->Edit1, QStringLiteral("a/b"));
    clic(Form2->Button1);
    // The boxes were not cleared in between, so the refusals add up. The name "a/b" would be
    // rejected by itself, but the limit is checked first.
    EXPECT_EQ(textos(), (QStringList{limitada, limitada}));
    // "Diez mil" carries the first record's numbers, as no food had been chosen when the editor
    // opened.
    EXPECT_EQ(cerrar(), bda_de(9999) + "Diez mil/frutas/1/2/3/4/5/\r\n");
}

// The limit applies to adding, not to loading: a file with 10001 foods is kept whole and written
// back whole, but takes no more.
TEST_F(Editor, UnaTablaLlenaDesdeElFicheroNoAdmiteOtro)
{
    entrar(bda_de(10001));
    // Drops any box from the opening, so that textos() holds the answer to this press.
    dialogos_prueba::limpiar();
    clic(Form1->Button2);
    escribir(Form2->Edit1, QStringLiteral("Otro"));
    Form2->ComboBox1->setCurrentIndex(frutas);
    clic(Form2->Button1);
    EXPECT_EQ(textos(), QStringList{limitada});
    EXPECT_EQ(Form1->modelo().num_alimentos, 10001);
    EXPECT_EQ(cerrar(), bda_de(10001));
}

// The fields accept free text, and the conversion happens on saving. A text that is not wholly an
// integer gives 0 and not its leading part: "12,5" is stored as 0, not 12. "99999999999" does not
// fit in 32 bits and gives 0 too.
TEST_F(Editor, UnNumeroSinEnteroSeGuardaComoCero)
{
    entrar(bda_editor);
    clic_categoria(frutas);
    struct Caso {
        QString texto;
        std::int32_t valor;
    };
    const Caso casos[] = {
        {QString(), 0},           {QStringLiteral("-"), 0},    {QStringLiteral("12,5"), 0},
        {QStringLiteral("3.0"), 0}, {QStringLiteral("abc"), 0}, {QStringLiteral("-7"), -7},
        {QStringLiteral("007"), 7}, {QStringLiteral("99999999999"), 0},
    };
    for (const Caso& caso : casos) {
        clic(Form1->Button2);
        escribir(Form2->Edit1, QStringLiteral("Prueba"));
        // The same text goes into the five fields, so that the conversion is checked in each of
        // them.
        escribir_valores({caso.texto, caso.texto, caso.texto, caso.texto, caso.texto});
        ASSERT_EQ(Form2->SpinEdit4->texto(), caso.texto);
        clic(Form2->Button1);
        // New foods go at the end, so the one just added is at num_alimentos - 1.
        const TAlimento& a = Form1->modelo().alimentos[Form1->modelo().num_alimentos - 1];
        for (std::int32_t valor : {a.porcion, a.energia, a.grasas, a.proteinas, a.carbohidratos})
            EXPECT_EQ(valor, caso.valor) << caso.texto.toStdString();
    }
    // Five foods from the file and eight cases make 13: a bad number does not stop a food from
    // being added.
    EXPECT_EQ(Form1->modelo().num_alimentos, 5 + std::size(casos));
}

// The field holds the 63 characters typed, and the cut comes on saving: "Ñ" and 59 letters "a"
// make 60, so "xyz" is lost. "Ñ" counts as one because the table stores it as the single byte
// 0xD1.
TEST_F(Editor, UnNombreLargoSeGuardaConSusSesentaPrimerosCaracteres)
{
    entrar(bda_editor);
    clic_categoria(frutas);
    abrir_editor();
    const QString largo =
        QStringLiteral("Ñ") + QString(59, QLatin1Char('a')) + QStringLiteral("xyz");
    escribir(Form2->Edit1, largo);
    ASSERT_EQ(Form2->Edit1->text(), largo);
    clic(Form2->Button1);
    const std::string sesenta = "\xD1" + std::string(59, 'a');
    EXPECT_EQ(Form1->modelo().alimentos[5].nombre, sesenta);
    EXPECT_EQ(textos_lista(Form1->ListView2), QStringList{largo.left(60)});
    EXPECT_EQ(cerrar(), bda_editor + sesenta + "/frutas/250/8/1/50/100/\r\n");
}

// The ways out differ in the main window's choice: the cancel button clears alimento_sel, while
// closing the window keeps it. Neither one changes the table.
TEST_F(Editor, CancelarYElCierreDelEditorNoCambianLaTabla)
{
    entrar(bda_editor);
    elegir(lacteos, QStringLiteral("Yogur"));
    abrir_editor();
    escribir(Form2->Edit1, QStringLiteral("Otro"));
    clic(Form2->Button2);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form1->modelo().alimento_sel, "");

    elegir(lacteos, QStringLiteral("Queso"));
    abrir_editor();
    escribir(Form2->Edit1, QStringLiteral("Otro"));
    EXPECT_TRUE(Form2->close());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form1->modelo().alimento_sel, "Queso");

    // Enter in a field presses no button.
    abrir_editor();
    escribir(Form2->Edit1, QStringLiteral("Nuevo"));
    // Qt dialogs commonly let Enter press a default button, which here could add or modify a food
    // by accident.
    QTest::keyClick(Form2->Edit1, Qt::Key_Return);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(tabla(), bda_editor);
}

// Typing and erasing must not alter the category, while the arrow keys still move through the
// list.
TEST_F(Editor, LaCategoriaSoloSeEligeDeSuLista)
{
    entrar(bda_editor);
    elegir(lacteos, QStringLiteral("Yogur"));
    abrir_editor();
    Form2->ComboBox1->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(Form2->ComboBox1, QStringLiteral("xyz"));
    QTest::keyClick(Form2->ComboBox1, Qt::Key_Backspace);
    QTest::keyClick(Form2->ComboBox1, Qt::Key_Delete);
    EXPECT_EQ(Form2->ComboBox1->texto(), QStringLiteral("lacteos y derivados"));
    QTest::keyClick(Form2->ComboBox1, Qt::Key_Down);
    // Read after the key press, so the test does not depend on which category comes next, just on
    // the text being that of the entry selected.
    const int elegida = Form2->ComboBox1->currentIndex();
    EXPECT_EQ(Form2->ComboBox1->texto(), Form2->ComboBox1->itemText(elegida));
    EXPECT_NE(Form2->ComboBox1->texto(), QStringLiteral("lacteos y derivados"));
}

// Runs a real event loop, because the point is that closing the main window ends the program even
// with the editor open. Edits that were not confirmed must be lost.
TEST_F(Editor, CerrarLaVentanaConElEditorAbiertoTerminaSinAplicarNada)
{
    entrar(bda_editor);
    elegir(lacteos, QStringLiteral("Queso"));
    abrir_editor();
    escribir(Form2->Edit1, QStringLiteral("Nada"));
    escribir_valores({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4"), QStringLiteral("5")});
    // The editor belongs to the main window, so it cannot keep the program alive.
    ASSERT_NE(Form2->windowHandle(), nullptr);
    EXPECT_EQ(Form2->windowHandle()->transientParent(), Form1->windowHandle());

    // Queued so that the close happens once exec is running; closing earlier would leave exec
    // waiting for a window that is already gone.
    QTimer::singleShot(0, Form1.get(), [this] { Form1->close(); });
    // Only there to end a run that would otherwise never end.
    QTimer vigilante;
    vigilante.setSingleShot(true);
    // Exits with 1, so the check for 0 tells a forced end from a normal one.
    QObject::connect(&vigilante, &QTimer::timeout, [] { QApplication::exit(1); });
    vigilante.start(60000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(tabla(), bda_editor);
    // Read directly, without cerrar, since the main window is already closed.
    EXPECT_EQ(leer(QStringLiteral("bda.dat")), bda_editor);
}

} // namespace
