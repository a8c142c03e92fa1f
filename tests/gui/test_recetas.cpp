// The recipe dialog on the real window: a dish built, saved, found in the
// browser and eaten; reopened against the table as it is now; refused when it
// cannot be stored.
#include "ayuda_gui.h"

#include "core/fichero.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "food/dialogo_receta.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cerrno>
#include <string>

using namespace comedal;
using namespace comedal::prueba;

namespace {

// One food per line: name, category, energy, protein, fat, carbohydrates and the portion in grams
// those values refer to. The oil's 88 kcal are for 10 g, so 20 g count 176. Many expected numbers
// below come from these rows.
const std::string bda_recetas =
    "Huevo/platos espa\xF1oles/86/7/6/1/60/\r\n"
    "Patata/vegetales/77/2/0/17/100/\r\n"
    "Aceite/aceites y grasas/88/0/10/0/10/\r\n"
    "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n";

// "Mi tortilla" as the dialog stores it: 120 g of egg, 200 of potato, 20 of oil.
const std::string receta_tortilla =
    "Mi tortilla\r\nplatos espa\xF1oles\r\n100\r\n0\r\n120/Huevo\r\n200/Patata\r\n20/Aceite\r\n"
    "\r\n";

constexpr int pestana_alimentos = 3;
// Position of "platos españoles" both in the dialog's category box and in the browser's category
// list; the tests use it for either.
constexpr int platos_espanoles = 16;

// Opens the window on a chosen food table and recipe file and works the recipe dialog through its
// own controls. Results are read in three places that have to agree: the dialog, the model's food
// table and recetas.dat on disk.
class Recetas : public VentanaPrueba {
protected:
    // Both files are written before abrir(), so the window starts with them. With no recipes
    // given, recetas.dat is not created at all, a state the dialog must accept without a message.
    // The fatal checks here end only this helper, not the test that called it.
    void entrar(const std::string& bda, const std::string& recetas = {})
    {
        poner_bda(bda);
        if (!recetas.empty())
            poner(QStringLiteral("recetas.dat"), recetas);
        abrir();
        Form1->Timer1->stop();
        entrar_como();
        clic_pestana(pestana_alimentos);
        ASSERT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet3);
    }

    // Writes the bytes untouched: without the Text flag Qt does not translate line ends, so the
    // \r\n and the Latin-1 letters reach the disk as given.
    void poner(const QString& nombre, const std::string& bytes)
    {
        QFile fichero(carpeta->filePath(nombre));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Returns null if the dialog did not appear, so callers check the pointer before using it.
    // EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
    // value.
    DialogoReceta* abrir_dialogo()
    {
        clic(Form1->BotonRecetas);
        auto* dialogo = Form1->findChild<DialogoReceta*>();
        EXPECT_TRUE(dialogo && dialogo->isVisible());
        return dialogo;
    }

    // Typing replaces the selected text, with no separate deletion. An empty texto would therefore
    // leave the old number in the field.
    static void escribir(CampoEntero* campo, const QString& texto)
    {
        campo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo, texto);
    }

    // Types the start of a food's name, picks the offer and sets the grams.
    void anadir(DialogoReceta* d, const QString& inicio, const QString& alimento, int gramos)
    {
        teclear(d->caja_alimento, inicio);
        // The food has to be among the offers that the typed start brought up. Otherwise
        // findText() gives -1 and the helper stops here, leaving the dish without that ingredient.
        const int fila = d->caja_alimento->findText(alimento);
        ASSERT_GE(fila, 0) << alimento.toStdString();
        elegir_en_desplegable(d->caja_alimento, fila);
        ASSERT_EQ(d->caja_alimento->currentText(), alimento);
        escribir(d->campo_gramos, QString::number(gramos));
        clic(d->boton_anadir);
    }

    // The dialog holding "Pan con huevo" (50 g of bread), ready to save, no box shown.
    DialogoReceta* pan_con_huevo()
    {
        DialogoReceta* d = abrir_dialogo();
        if (!d)
            return nullptr;
        teclear(d->campo_nombre, QStringLiteral("Pan con huevo"));
        d->campo_categoria->setCurrentIndex(platos_espanoles);
        anadir(d, QStringLiteral("pan"), QStringLiteral("Pan"), 50);
        // Forgets any box recorded so far, so that a test counts only those its own click on save
        // brings up.
        dialogos_prueba::limpiar();
        return d;
    }

    // Name, energy, protein, fat, carbohydrates and portion of the last food
    // of that name, as a bda.dat line.
    std::string alimento(const std::string& nombre) const
    {
        const Modelo& m = Form1->modelo();
        // Goes from the end so that the last of several equal names wins. The test and decrement
        // in one step keep the unsigned index from wrapping, also with an empty table.
        for (std::size_t i = m.num_alimentos; i-- > 0;) {
            const TAlimento& a = m.alimentos[i];
            if (a.nombre == nombre)
                return a.nombre.str() + '/' + a.categoria.str() + '/' + std::to_string(a.energia)
                    + '/' + std::to_string(a.proteinas) + '/' + std::to_string(a.grasas) + '/'
                    + std::to_string(a.carbohidratos) + '/' + std::to_string(a.porcion) + '/';
        }
        // Stands for a food that is not in the table; it has no slashes, so it cannot be mistaken
        // for a food line.
        return "<no est\xE1>";
    }

    // One text per ingredient with its cells joined by bars. Column 1 holds an entry field set
    // into the cell instead of an item, so it is read through the widget; the cast is unchecked
    // and relies on that column keeping its type.
    static QStringList filas(const DialogoReceta* d)
    {
        QStringList filas;
        for (int f = 0; f < d->tabla->rowCount(); ++f) {
            QStringList celdas{d->tabla->item(f, 0)->text(),
                               static_cast<CampoEntero*>(d->tabla->cellWidget(f, 1))->texto()};
            for (int c = 2; c < d->tabla->columnCount(); ++c)
                celdas.append(d->tabla->item(f, c)->text());
            filas.append(celdas.join(QLatin1Char('|')));
        }
        return filas;
    }
};

TEST_F(Recetas, UnPlatoHechoSeGuardaSeVeEnLaBaseYSeCome)
{
    entrar(bda_recetas);
    DialogoReceta* d = abrir_dialogo();
    ASSERT_TRUE(d);
    teclear(d->campo_nombre, QStringLiteral("Mi tortilla"));
    d->campo_categoria->setCurrentIndex(platos_espanoles);
    escribir(d->campo_porcion, QStringLiteral("100"));
    anadir(d, QStringLiteral("hue"), QStringLiteral("Huevo"), 120);
    anadir(d, QStringLiteral("pat"), QStringLiteral("Patata"), 200);
    // Capitals on purpose: "ACE" must offer "Aceite", so the search ignores case.
    anadir(d, QStringLiteral("ACE"), QStringLiteral("Aceite"), 20);
    EXPECT_TRUE(cajas().isEmpty()) << textos().join(" | ").toStdString();

    // Each row's share for its grams; the dish's totals and the portion.
    EXPECT_EQ(filas(d), (QStringList{QStringLiteral("Huevo|120|172|12|14|2"),
                                     QStringLiteral("Patata|200|154|0|4|34"),
                                     QStringLiteral("Aceite|20|176|20|0|0")}));
    // The cooked weight is 0, which means the sum of the ingredients: 120 + 200 + 20 = 340 g, with
    // 172 + 154 + 176 = 502 kcal.
    EXPECT_EQ(d->etiqueta_totales->text(),
              QStringLiteral("Total del plato, 340 gr hecho: 502 kcal, grasas 32 gr, "
                             "proteínas 18 gr, carbohidratos 36 gr"));
    // 502 x 100 / 340 = 147.6, shown as 148. The rounding comes last, on the dish's totals: 32 x
    // 100 / 340 = 9.4 fat, 18 x 100 / 340 = 5.3 protein and 36 x 100 / 340 = 10.6 carbohydrates.
    EXPECT_EQ(d->etiqueta_porcion->text(),
              QStringLiteral("Se guardará por porción de 100 gr: 148 kcal, grasas 9 gr, "
                             "proteínas 5 gr, carbohidratos 11 gr"));
    // Cooking down to 300 g puts more in each gram.
    escribir(d->campo_peso, QStringLiteral("300"));
    // 502 x 100 / 300 = 167.3.
    EXPECT_TRUE(d->etiqueta_porcion->text().contains(QStringLiteral(": 167 kcal,")));
    // Back to 0, so that the saved food uses the 340 g again and the file has the 0 that
    // receta_tortilla expects in its fourth line.
    escribir(d->campo_peso, QStringLiteral("0"));

    clic(d->boton_guardar);
    EXPECT_TRUE(cajas().isEmpty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(alimento("Mi tortilla"), "Mi tortilla/platos espa\xF1oles/148/5/9/11/100/");
    EXPECT_EQ(leer(QStringLiteral("recetas.dat")), receta_tortilla);
    // Neither the group nor others may read the recipe file; the mask leaves the owner's bits out
    // of the comparison.
    EXPECT_EQ(QFileInfo(carpeta->filePath(QStringLiteral("recetas.dat"))).permissions()
                  & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());

    // In the browser, under its category, with its values.
    clic_categoria(platos_espanoles);
    EXPECT_EQ(textos_lista(Form1->ListView2),
              (QStringList{QStringLiteral("Huevo"), QStringLiteral("Mi tortilla")}));
    clic_texto(Form1->ListView2, QStringLiteral("Mi tortilla"));
    EXPECT_EQ(Form1->Label16->text(), QStringLiteral("Energia 148 (kcal)"));

    // And in the day's diet, like any food.
    clic_pestana(4);
    // Typed in lower case, yet the diet row below carries the stored name and the dish's portion
    // of 100 g, which is why the day's total is exactly 148.
    teclear(Form1->ComboBox2, QStringLiteral("mi tortilla"));
    clic(Form1->Button5);
    ASSERT_EQ(Form1->ListView4->topLevelItemCount(), 1);
    EXPECT_EQ(Form1->ListView4->topLevelItem(0)->text(0), QStringLiteral("Mi tortilla"));
    EXPECT_EQ(Form1->ListView4->topLevelItem(0)->text(1), QStringLiteral("100"));
    EXPECT_EQ(Form1->modelo().total_energia, 148);
}

TEST_F(Recetas, ReabrirRecalculaYUnIngredienteBorradoImpideGuardar)
{
    // The food starts with 1 in every value, figures its recipe cannot give, so a recalculated
    // number is easy to tell from a stored one.
    entrar(bda_recetas + "Mi tortilla/platos espa\xF1oles/1/1/1/1/100/\r\n", receta_tortilla);
    clic_categoria(platos_espanoles);
    // Choosing the dish in the browser first is what makes the dialog open with its recipe loaded.
    clic_texto(Form1->ListView2, QStringLiteral("Mi tortilla"));
    DialogoReceta* d = abrir_dialogo();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->campo_nombre->text(), QStringLiteral("Mi tortilla"));
    EXPECT_EQ(d->lista_recetas->currentText(), QStringLiteral("Mi tortilla"));
    ASSERT_EQ(d->tabla->rowCount(), 3);
    // The table's values now; the food keeps its own until the recipe is saved.
    EXPECT_TRUE(d->etiqueta_porcion->text().contains(QStringLiteral(": 148 kcal,")));
    EXPECT_EQ(alimento("Mi tortilla"), "Mi tortilla/platos espa\xF1oles/1/1/1/1/100/");

    // The oil leaves the table while the dialog is open.
    clic_categoria(0);
    clic_texto(Form1->ListView2, QStringLiteral("Aceite"));
    // Deleting the food asks for confirmation, so the Yes is set up before the click. The dialog
    // stays open meanwhile and has to notice the change by itself.
    dialogos_prueba::responder(true);
    clic(Form1->Button3);
    dialogos_prueba::limpiar();
    // The row and its grams stay, but each value reads "falta" instead of counting as zero, which
    // would quietly lower the dish's totals.
    EXPECT_EQ(filas(d).last(), QStringLiteral("Aceite|20|falta|falta|falta|falta"));
    EXPECT_TRUE(d->etiqueta_aviso->text().contains(QStringLiteral("\"Aceite\"")));
    clic(d->boton_guardar);
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("\"Aceite\""))) << textos()[0].toStdString();
    // The refusal must come before either half is written: the food keeps its ones and the file
    // still lists the oil.
    EXPECT_EQ(alimento("Mi tortilla"), "Mi tortilla/platos espa\xF1oles/1/1/1/1/100/");
    EXPECT_EQ(leer(QStringLiteral("recetas.dat")), receta_tortilla);

    // Without it the recipe saves, over the food of its name, as "Modificar".
    dialogos_prueba::limpiar();
    // Row 2 is the oil, the third ingredient.
    d->tabla->setCurrentCell(2, 0);
    clic(d->boton_quitar);
    clic(d->boton_guardar);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Elemento \"Mi tortilla\" modificado")});
    // 326 kcal, 18 P, 12 G, 36 HC in 320 g.
    EXPECT_EQ(alimento("Mi tortilla"), "Mi tortilla/platos espa\xF1oles/102/6/4/11/100/");
    EXPECT_EQ(leer(QStringLiteral("recetas.dat")),
              "Mi tortilla\r\nplatos espa\xF1oles\r\n100\r\n0\r\n120/Huevo\r\n200/Patata\r\n\r\n");
}

TEST_F(Recetas, UnPlatoQueSeLlevaASiMismoSeRechazaNombrandoLaCadena)
{
    // The sandwich already contains the tortilla, so adding the sandwich to the tortilla closes a
    // circle in which neither dish has values of its own to start from.
    entrar(bda_recetas + "Bocadillo/comida r\xE1pida/1/1/1/1/100/\r\n"
                         "Mi tortilla/platos espa\xF1oles/1/1/1/1/100/\r\n",
           receta_tortilla + "Bocadillo\r\ncomida r\xE1pida\r\n100\r\n0\r\n"
                             "80/Pan\r\n100/Mi tortilla\r\n\r\n");
    DialogoReceta* d = abrir_dialogo();
    ASSERT_TRUE(d);
    elegir_en_desplegable(d->lista_recetas,
                          d->lista_recetas->findText(QStringLiteral("Mi tortilla")));
    ASSERT_EQ(d->tabla->rowCount(), 3);
    // Adding the ingredient is allowed; the circle is looked for on saving, where the box has to
    // name the whole chain from the dish back to itself.
    anadir(d, QStringLiteral("boc"), QStringLiteral("Bocadillo"), 50);
    dialogos_prueba::limpiar();
    clic(d->boton_guardar);
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].contains(
        QStringLiteral("\"Mi tortilla\" lleva \"Bocadillo\" lleva \"Mi tortilla\"")))
        << textos()[0].toStdString();
    EXPECT_EQ(alimento("Mi tortilla"), "Mi tortilla/platos espa\xF1oles/1/1/1/1/100/");
}

// A recipe is stored in the food of its name as the diet finds it, never in a
// second food that folds like it; an ordinary food is replaced only on Yes.
TEST_F(Recetas, UnaRecetaVaAlAlimentoDeSuNombreYUnAlimentoNormalSePregunta)
{
    // Kept without its line end so that it can be compared directly with what alimento() returns.
    const std::string leche = "Leche entera/lacteos y derivados/65/3/4/5/200/";
    entrar(bda_recetas + "Gazpacho/platos espa\xF1oles/1/1/1/1/100/\r\n" + leche + "\r\n",
           receta_tortilla + "Gazpacho\r\nplatos espa\xF1oles\r\n100\r\n0\r\n100/Patata\r\n\r\n");
    // Taken once, before the cases: none of the five may add a food, whatever the case of the
    // letters typed.
    const std::uint16_t cuantos = Form1->modelo().num_alimentos;
    // 50 g of bread in a portion of 100 g.
    const std::string de_pan = "/platos espa\xF1oles/250/8/1/50/100/";
    const QString pregunta = QStringLiteral("«Leche entera» ya está en la tabla y no es un plato. "
                                            "¿Sustituir sus valores por los de esta receta?");
    const QString modificada = QStringLiteral("Elemento \"Leche entera\" modificado");
    struct Caso {
        const char* escrito;
        bool respuesta;
        QStringList textos;
        std::string linea;   // the food of that name afterwards
        std::vector<std::string> recetas;
    };
    const std::vector<std::string> antes = {"Mi tortilla", "Gazpacho"};
    const std::vector<std::string> despues = {"Mi tortilla", "Gazpacho", "Leche entera"};
    // The order matters, as each case starts from what the one before left. The fourth turns the
    // milk into a dish, which is why the fifth, with the same name, is no longer asked about.
    // Where no question is expected, the answer is No, so an unexpected question would also stop
    // the saving.
    const Caso casos[] = {
        {"gazpacho", false, {QStringLiteral("Elemento \"Gazpacho\" modificado")},
         "Gazpacho" + de_pan, antes},
        {"LECHE ENTERA", false, {pregunta}, leche, antes},
        {"Leche entera", false, {pregunta}, leche, antes},
        {"leche Entera", true, {pregunta, modificada}, "Leche entera" + de_pan, despues},
        // A dish now: no question.
        {"Leche entera", false, {modificada}, "Leche entera" + de_pan, despues},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.escrito);
        DialogoReceta* d = abrir_dialogo();
        ASSERT_TRUE(d);
        // Opening the dialog may bring a name along, and typing would be added to it.
        d->campo_nombre->clear();
        teclear(d->campo_nombre, QString::fromLatin1(caso.escrito));
        d->campo_categoria->setCurrentIndex(platos_espanoles);
        anadir(d, QStringLiteral("pan"), QStringLiteral("Pan"), 50);
        dialogos_prueba::limpiar();
        dialogos_prueba::responder(caso.respuesta);
        clic(d->boton_guardar);
        EXPECT_EQ(textos(), caso.textos);
        if (!caso.textos.isEmpty() && caso.textos.front() == pregunta) {
            // No must be the default button, so that pressing Enter by habit does not overwrite an
            // ordinary food.
            EXPECT_TRUE(cajas().front().no_por_defecto);
        }
        EXPECT_EQ(Form1->modelo().num_alimentos, cuantos);
        // The name as stored, taken from the expected line up to its first slash. It is not the
        // name as typed, because a replaced food keeps its own spelling.
        const std::string nombre = caso.linea.substr(0, caso.linea.find('/'));
        EXPECT_EQ(alimento(nombre), caso.linea);
        EXPECT_EQ(nombres_recetas(leer_recetas(leer(QStringLiteral("recetas.dat")))),
                  caso.recetas);
    }
}

TEST_F(Recetas, ElBotonEstaEnSitioLibreYCtrlRSoloEnLaPestana)
{
    entrar(bda_recetas);
    const QRect boton = Form1->BotonRecetas->geometry();
    EXPECT_EQ(Form1->BotonRecetas->parentWidget(), Form1->TabSheet3);
    EXPECT_TRUE(Form1->TabSheet3->rect().contains(boton));
    // Only direct children share the page's coordinates, so only their geometry can be compared
    // with the button's. Hidden ones are skipped because they take up no room on screen.
    for (QWidget* otro : Form1->TabSheet3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (otro == Form1->BotonRecetas || !otro->isVisible())
            continue;
        EXPECT_FALSE(otro->geometry().intersects(boton)) << otro->objectName().toStdString();
    }

    clic_pestana(4);
    QTest::keyClick(Form1->ComboBox2, Qt::Key_R, Qt::ControlModifier);
    // This has to be checked before the foods page is tried: a dialog opened earlier would still
    // be found as a child of the window.
    EXPECT_EQ(Form1->findChild<DialogoReceta*>(), nullptr);
    clic_pestana(pestana_alimentos);
    Form1->Edit4->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Form1->Edit4, Qt::Key_R, Qt::ControlModifier);
    auto* d = Form1->findChild<DialogoReceta*>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(Recetas, RecetasIlegibleSeAvisaYNoSeEscribe)
{
    entrar(bda_recetas);
    // A directory of that name exists but cannot be read as a file, a different case from a
    // missing file, which is no error. It is made after the window opened, so the recipes must be
    // read when the dialog opens.
    ASSERT_TRUE(QDir(carpeta->path()).mkdir(QStringLiteral("recetas.dat")));
    DialogoReceta* d = abrir_dialogo();
    ASSERT_TRUE(d);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].tipo, dialogos_prueba::Caja::Tipo::error);
    EXPECT_TRUE(cajas()[0].texto.contains(QStringLiteral("recetas.dat")));
    dialogos_prueba::limpiar();
    teclear(d->campo_nombre, QStringLiteral("Pan con huevo"));
    anadir(d, QStringLiteral("pan"), QStringLiteral("Pan"), 50);
    clic(d->boton_guardar);
    EXPECT_EQ(cajas().size(), 1);
    EXPECT_EQ(alimento("Pan con huevo"), "<no est\xE1>");
    EXPECT_TRUE(QFileInfo(carpeta->filePath(QStringLiteral("recetas.dat"))).isDir());
}

// A full disk: the recipe and the dish stay as they were, and the box says why once.
TEST_F(Recetas, UnDiscoLlenoNoCambiaNiLaRecetaNiElPlato)
{
    entrar(bda_recetas, receta_tortilla);
    DialogoReceta* d = pan_con_huevo();
    ASSERT_TRUE(d);
    // Armed once the dialog is filled, so that the failure falls on the save and not on the
    // preparation.
    simular_fallo_escritura(ENOSPC, 5, carpeta->path().toStdString());
    clic(d->boton_guardar);
    simular_fallo_escritura_tras(-1);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("No se pudo guardar recetas.dat: no queda "
                                                   "espacio en el disco.\nNi la receta ni el "
                                                   "plato han cambiado.")});
    // Both halves are checked because one without the other would be wrong: a recipe whose dish is
    // not in the table, or a dish whose recipe was lost.
    EXPECT_EQ(leer(QStringLiteral("recetas.dat")), receta_tortilla);
    EXPECT_EQ(alimento("Pan con huevo"), "<no est\xE1>");
}

TEST_F(Recetas, ConLaTablaLlenaElMensajeDelEditorYNadaEscrito)
{
    std::string bda = bda_recetas;
    // The four foods of bda_recetas plus numbers 4 to 9999 make exactly 10000, the limit. The dish
    // saved next has a new name, so it would need one more place.
    for (int i = 4; i < 10000; ++i)
        bda += "Fruta " + std::to_string(i) + "/frutas/1/0/0/0/10/\r\n";
    entrar(bda);
    DialogoReceta* d = pan_con_huevo();
    ASSERT_TRUE(d);
    clic(d->boton_guardar);
    const QString limite = QStringLiteral("ERROR: La base de datos esta limitada a 10000 elementos!");
    EXPECT_EQ(textos(), QStringList{limite});
    EXPECT_EQ(Form1->modelo().num_alimentos, 10000);
    // "<no existe>" is what leer() gives for a file that is not there: the full table has to be
    // noticed before the recipe is written.
    EXPECT_EQ(leer(QStringLiteral("recetas.dat")), "<no existe>");
}

} // namespace

namespace {

TEST_F(Recetas, UnPlatoGuardadoTieneLosDoceDeSusIngredientes)
{
    const std::string cabecera =
        "nombre/fibra_g/azucares_g/grasas_saturadas_g/sal_g/calcio_mg/hierro_mg/potasio_mg/"
        "magnesio_mg/vitamina_c_mg/vitamina_d_ug/vitamina_b12_ug/folatos_ug/\r\n";
    // The bread lacks salt: so does the dish.
    poner(QStringLiteral("nutrientes.dat"),
          cabecera + "Pan/2.7/3.5/0.2//26/1.2/110/25/0/0/0/50/\r\n");
    entrar(bda_recetas);
    DialogoReceta* d = pan_con_huevo();
    ASSERT_NE(d, nullptr);
    escribir(d->campo_peso, QStringLiteral("25"));
    clic(d->boton_guardar);
    // The nutrients are not read straight after the click as recetas.dat is: pending changes are
    // first sent to be written and then waited for, in that order, or the file could still be the
    // old one.
    Form1->guardar_pendientes();
    Form1->esperar_escrituras();
    // 50 g of bread in 25 g of dish: twice the bread's values per 100 g.
    EXPECT_EQ(leer(QStringLiteral("nutrientes.dat")),
              cabecera + "Pan/2.7/3.5/0.2//26/1.2/110/25/0/0/0/50/\r\n"
                         "Pan con huevo/5.4/7/0.4//52/2.4/220/50/0/0/0/100/\r\n");

    // With an ingredient that has no line, every value is unknown.
    anadir(d, QStringLiteral("pat"), QStringLiteral("Patata"), 100);
    // The dialog still holds the bread from the first save, so the dish now has both ingredients.
    // Its name is already a recipe, and saving replaces its line.
    clic(d->boton_guardar);
    Form1->guardar_pendientes();
    Form1->esperar_escrituras();
    // The name and then only slashes: even the values the bread has are dropped, since a sum
    // without the potato's share would look complete while being too low.
    EXPECT_NE(leer(QStringLiteral("nutrientes.dat")).find("\r\nPan con huevo/////////////\r\n"),
              std::string::npos);
}

} // namespace
