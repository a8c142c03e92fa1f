// The "Nutrientes" window on the real window: the day's sixteen with "al
// menos" for foods without a value, the per-food view, the twelve of a food
// typed in the editor, carried away with the food, and nutrientes.dat kept
// when it cannot be read.
#include "ayuda_gui.h"

#include "core/widgets.h"
#include "diet/ventana_nutrientes.h"
#include "food/dialogo_nutrientes.h"
#include "food/nutrientes.h"
#include "food/tform2.h"
#include "core/reloj.h"
#include "stats/editor_dia_diario.h"
#include "stats/ventana_diario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <filesystem>

using namespace comedal;
using namespace comedal::prueba;

namespace {

const std::string bda_prueba =
    "Lentejas/cereales/116/9/0/20/100/\r\n"
    "Pan/cereales/250/8/1/50/100/\r\n"
    "Jam\xF3n/carnes/241/31/13/0/100/\r\n";

// The column order also fixes the indices used below for valor[] and campos[]: 0 is fibre, 3 is
// salt, 11 is folates. An empty cell means the value is unknown, which is not the same as 0.
const std::string cabecera = "nombre/fibra_g/azucares_g/grasas_saturadas_g/sal_g/calcio_mg/"
                             "hierro_mg/potasio_mg/magnesio_mg/vitamina_c_mg/vitamina_d_ug/"
                             "vitamina_b12_ug/folatos_ug/\r\n";
// Pan has no salt value; Jamón has no line.
const std::string nutrientes_prueba =
    cabecera
    + "Lentejas/7.9/1.8/0.05/0.01/19/3.3/369/36/1.5/0/0/181/\r\n"
      "Pan/2.7/3.5/0.2//26/1.2/110/25/0/0/0/50/\r\n";

// Replaces the whole file with exactly these bytes; without the Text flag no line ending is
// translated. A failed ASSERT here leaves only this helper, so the calling test goes on, already
// marked as failed. The file is flushed and closed when `fichero` goes out of scope.
void escribir(const QString& ruta, const std::string& bytes)
{
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Each test first writes the data files it needs, then opens the window with abrir() or entrar(),
// since nutrientes.dat is read as the window starts. Changes to the diet go through anadir(), and
// guardar() must come before any look at the files on disk.
class Nutrientes : public VentanaPrueba {
protected:
    void SetUp() override
    {
        // The base class prepares its surroundings first; the food table is put in place after
        // that and before any test opens the window. nutrientes.dat is left to each test, because
        // its absence is one of the cases.
        VentanaPrueba::SetUp();
        poner_bda(bda_prueba);
    }

    void entrar()
    {
        abrir();
        // Stopped so that no tick of the timer can interfere in the middle of a test.
        Form1->Timer1->stop();
        entrar_como();
        Form1->PageControl1->setCurrentIndex(4);
        Form1->ComboBox2->setFocus(Qt::MouseFocusReason);
    }

    void anadir(const QString& nombre, int gramos)
    {
        // Typed keys cannot spell "ó": the text is put as a pick from the list does.
        Form1->ComboBox2->poner_texto(nombre);
        // The grams are set before the click because the button adds the food with whatever the
        // two fields hold at that moment.
        Form1->SpinEdit3->setValue(gramos);
        clic(Form1->Button5);
    }

    // Sends Ctrl+N and returns the window, or null if it was not created or is not showing, so
    // callers must ASSERT before using it. The window belongs to Form1 and must not be deleted by
    // the test.
    VentanaNutrientes* ver()
    {
        QTest::keyClick(Form1->ComboBox2, Qt::Key_N, Qt::ControlModifier);
        auto* ventana = Form1->findChild<VentanaNutrientes*>();
        return ventana && ventana->isVisible() ? ventana : nullptr;
    }

    // The row of the nutrient named `nombre`: its cells joined by "|".
    static QString fila(const QTableView* tabla, const QString& nombre)
    {
        // The cells are name, total, general reference, the person's own reference and share, as
        // in "Energía|723 kcal|2000 kcal|2100 kcal|36 %". An empty cell still leaves its bar, so a
        // row without a personal reference shows "||".
        const QAbstractItemModel* m = tabla->model();
        for (int f = 0; f < m->rowCount(); ++f) {
            if (m->index(f, 0).data().toString() != nombre)
                continue;
            QStringList celdas;
            for (int c = 0; c < m->columnCount(); ++c)
                celdas << m->index(f, c).data().toString();
            return celdas.join(QLatin1Char('|'));
        }
        // A missing nutrient gives an empty string, so the comparison in the test fails with a
        // readable message and nothing crashes.
        return {};
    }

    static int fila_de(const QTableView* tabla, const QString& nombre)
    {
        for (int f = 0; f < tabla->model()->rowCount(); ++f) {
            if (tabla->model()->index(f, 0).data().toString() == nombre)
                return f;
        }
        return -1;
    }

    // Hands over the pending changes and then waits for the writes to end. Without the wait a test
    // could read the file before its new contents are there.
    void guardar()
    {
        Form1->guardar_pendientes();
        Form1->esperar_escrituras();
    }
};

TEST_F(Nutrientes, ElDiaFrenteALasReferenciasConAlMenosYPorAlimento)
{
    escribir(QStringLiteral("nutrientes.dat"), nutrientes_prueba);
    entrar();
    anadir(QStringLiteral("Lentejas"), 200);
    anadir(QStringLiteral("Pan"), 100);
    anadir(QStringLiteral("Jam\u00f3n"), 100);
    // The personal references fill the fourth column only. The share is still taken against the
    // general one: 723 of 2000 kcal is 36 %, where 2100 would give 34 %.
    Form1->modelo().energia_recomendada = 2100;
    Form1->modelo().proteinas_recomendadas = 60;

    VentanaNutrientes* ventana = ver();
    ASSERT_NE(ventana, nullptr);
    // The twelve columns of nutrientes.dat plus the four values that come from the food table.
    ASSERT_EQ(ventana->tabla->model()->rowCount(), 16);
    // Fibre: 15.8 + 2.7; ham lacks it.
    EXPECT_EQ(fila(ventana->tabla, QStringLiteral("Fibra alimentaria")),
              QStringLiteral("Fibra alimentaria|al menos 18,5 g (1 sin dato)|25 g||\u2265 74 %"));
    // Salt: only the lentils give it.
    EXPECT_EQ(fila(ventana->tabla, QStringLiteral("Sal")),
              QStringLiteral("Sal|al menos 0,02 g (2 sin dato)|m\u00e1x. 6 g||\u2265 0 %"));
    // Energy and protein from the food table, beside the person's own.
    EXPECT_EQ(fila(ventana->tabla, QStringLiteral("Energ\u00eda")),
              QStringLiteral("Energ\u00eda|723 kcal|2000 kcal|2100 kcal|36 %"));
    // 200 g of lentils give 18 g, the bread 8 and the ham 31: 57 g, which is 114 % of the general
    // 50 g.
    EXPECT_EQ(fila(ventana->tabla, QStringLiteral("Prote\u00ednas")),
              QStringLiteral("Prote\u00ednas|57 g|50 g|60 g|114 %"));
    // The salt total misses two foods, and its cell must carry a tooltip; the wording is left
    // free.
    EXPECT_FALSE(ventana->tabla->model()
                     ->index(fila_de(ventana->tabla, QStringLiteral("Sal")), 1)
                     .data(Qt::ToolTipRole)
                     .toString()
                     .isEmpty());

    // Per food: ham's values are marked, not zero.
    clic(ventana->boton_alimentos);
    ASSERT_NE(ventana->alimentos, nullptr);
    const QAbstractItemModel* porAlimento = ventana->alimentos->model();
    ASSERT_EQ(porAlimento->rowCount(), 3);
    // The column is looked up by its heading, so the test does not depend on the order of the
    // nutrients. It must be 2 or more because columns 0 and 1 are the food's name and its grams.
    int fibra = -1;
    for (int c = 0; c < porAlimento->columnCount(); ++c) {
        if (porAlimento->headerData(c, Qt::Horizontal).toString()
            == QStringLiteral("Fibra alimentaria (g)"))
            fibra = c;
    }
    ASSERT_GE(fibra, 2);
    // Rows follow the order in which the foods were added, so row 2 is the ham, which has no line
    // in nutrientes.dat.
    EXPECT_EQ(porAlimento->index(2, 0).data().toString(), QStringLiteral("Jam\u00f3n"));
    EXPECT_EQ(porAlimento->index(2, fibra).data().toString(), QStringLiteral("sin dato"));
    EXPECT_TRUE(porAlimento->index(2, fibra).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(porAlimento->index(0, fibra).data().toString(), QStringLiteral("15,8"));
    EXPECT_FALSE(porAlimento->index(0, fibra).data(Qt::BackgroundRole).isValid());

    // A change of the diet shows at once.
    anadir(QStringLiteral("Lentejas"), 100);
    // The extra 100 g of lentils add 7.9 g to 18.5, making 26.4 g, or 105.6 % of 25 g, shown as
    // 106 %. Ham is still the one food without a value.
    EXPECT_EQ(fila(ventana->tabla, QStringLiteral("Fibra alimentaria")),
              QStringLiteral("Fibra alimentaria|al menos 26,4 g (1 sin dato)|25 g||\u2265 106 %"));
    // The second helping of lentils gets its own row and is not merged with the first. The model
    // pointer taken before the change is used again here, so the view has to update that same
    // model and not swap it for another.
    EXPECT_EQ(porAlimento->rowCount(), 4);
    EXPECT_EQ(textos(), QStringList{});
}

TEST_F(Nutrientes, UnMaximoSuperadoSaleEnRojo)
{
    // Ham with fibre known to be 0 and 5 g of salt per 100 g, so a real zero is told apart from a
    // missing value.
    escribir(QStringLiteral("nutrientes.dat"),
             cabecera + "Jam\xF3n/0/0/5/5/0/0/0/0/0/0/0/0/\r\n");
    entrar();
    anadir(QStringLiteral("Jam\u00f3n"), 150);
    clic(Form1->BotonNutrientes);
    auto* ventana = Form1->findChild<VentanaNutrientes*>();
    ASSERT_TRUE(ventana && ventana->isVisible());
    const int sal = fila_de(ventana->tabla, QStringLiteral("Sal"));
    const int fibra = fila_de(ventana->tabla, QStringLiteral("Fibra alimentaria"));
    const QAbstractItemModel* m = ventana->tabla->model();
    // 150 g at 5 g per 100 g is 7.5 g of salt, 125 % of the 6 g maximum. Every food has a value,
    // so there is no "al menos".
    EXPECT_EQ(m->index(sal, 1).data().toString(), QStringLiteral("7,5 g"));
    EXPECT_EQ(m->index(sal, 4).data().toString(), QStringLiteral("125 %"));
    EXPECT_EQ(m->index(sal, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(200, 30, 30));
    // A minimum is never red, whatever its share.
    EXPECT_FALSE(m->index(fibra, 1).data(Qt::ForegroundRole).isValid());
}

TEST_F(Nutrientes, ElBotonEstaEnSitioLibreYElAtajoNoLoUsaOtro)
{
    entrar();
    QPushButton* boton = Form1->BotonNutrientes;
    QWidget* pagina = Form1->TabSheet4;
    EXPECT_TRUE(pagina->rect().contains(boton->geometry()));
    // Only direct children are compared, since geometry() is relative to the parent and means the
    // same thing only among siblings. isHidden() skips just the widgets hidden on purpose; one
    // that is merely on a page not showing would still be checked.
    for (QWidget* otro : pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (otro == boton || otro->isHidden())
            continue;
        EXPECT_FALSE(otro->geometry().intersects(boton->geometry()))
            << otro->objectName().toStdString();
    }
    int con_ctrl_n = 0;
    // Each match adds 1. It must be exactly one: when two shortcuts in a window share a key, Qt
    // treats the key as ambiguous and neither fires as usual.
    for (QShortcut* atajo : Form1->findChildren<QShortcut*>())
        con_ctrl_n += atajo->key() == QKeySequence(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(con_ctrl_n, 1);
}

TEST_F(Nutrientes, MasNutrientesDelEditorSeGuardanYSeVanConElAlimento)
{
    entrar();
    // Starting without the file is normal and must not create it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("nutrientes.dat")));
    Form1->PageControl1->setCurrentIndex(3);
    // The editor opens on the food selected in the model, so the selection has to be set before
    // the call.
    Form1->modelo().alimento_sel = "Pan";
    Form1->Button2Click();
    TForm2* editor = Form1->Form2;
    ASSERT_NE(editor->BotonNutrientes, nullptr);
    EXPECT_TRUE(editor->rect().contains(editor->BotonNutrientes->geometry()));
    for (QWidget* otro : editor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows such as dialogs are skipped as well: their geometry is in screen
        // coordinates and cannot be compared with the button's.
        if (otro == editor->BotonNutrientes || otro->isHidden() || otro->isWindow())
            continue;
        EXPECT_FALSE(otro->geometry().intersects(editor->BotonNutrientes->geometry()))
            << otro->objectName().toStdString();
    }
    clic(editor->BotonNutrientes);
    auto* dialogo = editor->findChild<DialogoNutrientes*>();
    ASSERT_TRUE(dialogo && dialogo->isVisible());
    // Fields take a decimal comma. The first and fourth are valid and the last is negative, to
    // show that one bad field holds back the good ones too.
    dialogo->campos[0]->setText(QStringLiteral("2,7"));
    dialogo->campos[3]->setText(QStringLiteral("1,1"));
    dialogo->campos[11]->setText(QStringLiteral("-3"));
    QTest::keyClick(dialogo->campos[0], Qt::Key_Return);
    // A bad value keeps the dialog open and stores nothing.
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("\"-3\" no es una cantidad")));
    EXPECT_TRUE(dialogo->isVisible());
    // An empty field is accepted and means that the value is not known.
    dialogo->campos[11]->clear();
    QTest::keyClick(dialogo->campos[0], Qt::Key_Return);
    EXPECT_FALSE(dialogo->isVisible());
    guardar();
    // The file uses a decimal point whatever was typed, and leaves the unfilled cells empty. Only
    // foods with nutrients get a line, so the others in the food table do not appear.
    EXPECT_EQ(leer(QStringLiteral("nutrientes.dat")),
              cabecera + "Pan/2.7///1.1/////////\r\n");
    // The masked bits must all be clear: the group can neither read nor write the file, and others
    // cannot read it.
    EXPECT_EQ(QFileInfo(QStringLiteral("nutrientes.dat")).permissions()
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup),
              QFile::Permissions());

    // Opened again, it shows what the table holds.
    clic(editor->BotonNutrientes);
    EXPECT_EQ(dialogo->campos[3]->text(), QStringLiteral("1,1"));
    // An unknown value comes back as an empty field, not as 0, which would turn it into a known
    // value on the next accept.
    EXPECT_EQ(dialogo->campos[1]->text(), QString());
    dialogo->reject();
    editor->hide();

    // Deleting the food deletes its line.
    dialogos_prueba::responder(true);
    Form1->Button3Click();
    guardar();
    // With its last food gone the file stays, holding just the header.
    EXPECT_EQ(leer(QStringLiteral("nutrientes.dat")), cabecera);
}

TEST_F(Nutrientes, UnFicheroIlegibleSeDiceUnaVezYNoSeEscribe)
{
    // A directory with the file's name cannot be read as a file, whatever rights the user running
    // the tests has.
    QDir().mkdir(QStringLiteral("nutrientes.dat"));
    abrir();
    Form1->Timer1->stop();
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("ERROR: No se pudo leer nutrientes.dat")));
    Form1->modelo().alimento_sel = "Pan";
    ValoresNutrientes valores;
    valores.conocidos = 1;
    // A change is made on purpose, so that saving and closing both have something they might want
    // to write.
    Form1->poner_nutrientes_alimento("Pan", valores);
    guardar();
    Form1->close();
    EXPECT_TRUE(QFileInfo(QStringLiteral("nutrientes.dat")).isDir());
    // Nothing was written over the directory or left inside it, and the message count below is
    // still one, so neither the save nor the close repeated the error.
    EXPECT_TRUE(QDir(QStringLiteral("nutrientes.dat")).isEmpty());
    EXPECT_EQ(textos().size(), 1);
}

TEST_F(Nutrientes, UnaLineaQueNoSeLeeSeDiceYSeConserva)
{
    // It has a decimal comma, a letter where a number belongs and too few cells. Pan also has a
    // good line earlier in the file, so the bad one must not disturb that either.
    const std::string mala = "Pan/1,5/x/\r\n";
    escribir(QStringLiteral("nutrientes.dat"), nutrientes_prueba + mala);
    abrir();
    Form1->Timer1->stop();
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("nutrientes.dat tiene 1 l\u00edneas")));
    ValoresNutrientes valores;
    valores.valor[0] = 3;
    valores.conocidos = 1;
    Form1->poner_nutrientes_alimento("Jam\xF3n", valores);
    guardar();
    Form1->close();
    // The good lines and the bad one come back byte for byte and in their places, with the new
    // food added at the end. Its one value is followed by eleven empty cells.
    EXPECT_EQ(leer(QStringLiteral("nutrientes.dat")),
              nutrientes_prueba + mala + "Jam\xF3n/3////////////\r\n");
}

TEST_F(Nutrientes, LoLeidoAlArrancarSeLeeDeNuevoSiOtraVentanaGuardoEntretanto)
{
    // As the program starts: the file is read before the window holds the
    // folder, and another window saves it in between.
    escribir(QStringLiteral("nutrientes.dat"), nutrientes_prueba);
    NutrientesAnticipados anticipados(".");
    // The early read has to be over before the file is replaced; otherwise it might pick up the
    // new contents and the test would prove nothing.
    anticipados.esperar();
    // It differs from the first file in three ways that can be seen later: bread's fibre is 4.5
    // instead of 2.7, the lentils are gone and there is one bad line.
    const std::string guardado = cabecera + "Pan/4.5/3.5/0.2//26/1.2/110/25/0/0/0/50/\r\nMal/\r\n";
    escribir(QStringLiteral("nutrientes.dat.tmp"), guardado);
    // Over the old one, as the writer does.
    std::filesystem::rename("nutrientes.dat.tmp", "nutrientes.dat");
    ASSERT_EQ(leer(QStringLiteral("nutrientes.dat")), guardado);

    // Built directly instead of through abrir(), in order to hand over the early read.
    Form1 = std::make_unique<TForm1>(nullptr, &anticipados);
    Form1->Timer1->stop();
    const auto pan = nutrientes_de(Form1->modelo().nutrientes, "Pan");
    ASSERT_NE(pan, std::nullopt);
    EXPECT_DOUBLE_EQ(pan->valor[0], 4.5);
    // The new read replaces the early one whole; a merge of the two would have kept the lentils.
    EXPECT_EQ(nutrientes_de(Form1->modelo().nutrientes, "Lentejas"), std::nullopt);
    // The file's one bad line is told, from the read the window took.
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("nutrientes.dat tiene 1 l\u00edneas")));
}

TEST_F(Nutrientes, UnDiaDelDiarioGuardaSusTotalesAunqueCambieLaTabla)
{
    escribir(QStringLiteral("nutrientes.dat"), nutrientes_prueba);
    QDir().mkdir(QStringLiteral("ana"));
    escribir(QStringLiteral("ana/personal.dat"),
             "hombre\r\n30\r\n175\r\n70\r\nana\r\nclave\r\n65\r\n");
    // A day recorded before the twelve were.
    escribir(QStringLiteral("ana/diario.dat"),
             "2026-12-14\r\n250\r\n1\r\n8\r\n50\r\n1\r\nPan\r\n100\r\n250\r\n1\r\n8\r\n"
             "50\r\n\r\n");
    entrar();
    anadir(QStringLiteral("Lentejas"), 200);
    anadir(QStringLiteral("Jam\u00f3n"), 100);
    guardar();
    const std::string diario = leer(QStringLiteral("ana/diario.dat"));
    // Each entry is name, total and the number of foods without a value. 200 g of lentils give
    // 15.8 g of fibre and 3.6 g of sugars, and the 1 is the ham.
    EXPECT_NE(diario.find("\r\nnutrientes/fibra_g:15.8:1/azucares_g:3.6:1/"), std::string::npos)
        << diario;

    // The lentils' fibre changes afterwards: the recorded day keeps its own.
    ValoresNutrientes otros;
    otros.valor[0] = 1;
    otros.conocidos = 1;
    Form1->poner_nutrientes_alimento("Lentejas", otros);
    QTest::keyClick(Form1->ComboBox2, Qt::Key_H, Qt::ControlModifier);
    auto* ventana_diario = Form1->findChild<VentanaDiario*>();
    ASSERT_TRUE(ventana_diario && ventana_diario->isVisible());
    // Row 0 is the day just recorded from the diet; row 1 is the older one written above.
    ventana_diario->lista->setCurrentIndex(ventana_diario->lista->model()->index(0, 0));
    clic(ventana_diario->boton_nutrientes);
    auto* ventana = Form1->findChild<VentanaNutrientes*>();
    ASSERT_TRUE(ventana && ventana->isVisible());
    EXPECT_FALSE(ventana->muestra_dieta());
    // 15.8 g comes from the record. The table as it is now would give 2 g, so this tells which of
    // the two was used. The share is 63.2 %, shown as 63 %.
    EXPECT_EQ(fila(ventana->tabla, QStringLiteral("Fibra alimentaria")),
              QStringLiteral("Fibra alimentaria|al menos 15,8 g (1 sin dato)|25 g||\u2265 63 %"));
    // Per food the day kept nothing: its foods by the table as it is now,
    // and the window says so.
    ASSERT_TRUE(ventana->boton_alimentos->isEnabled());
    clic(ventana->boton_alimentos);
    ASSERT_TRUE(ventana->alimentos && ventana->alimentos->isVisible());
    ASSERT_TRUE(ventana->nota_alimentos && ventana->nota_alimentos->isVisible());
    EXPECT_TRUE(ventana->nota_alimentos->text().contains(QStringLiteral("tabla de hoy")));
    // Each food's name, grams and fibre.
    const auto por_alimento = [&] {
        const QAbstractItemModel* m = ventana->alimentos->model();
        int fibra = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString()
                == QStringLiteral("Fibra alimentaria (g)"))
                fibra = c;
        }
        QStringList filas;
        for (int f = 0; f < m->rowCount(); ++f)
            filas << QStringList{m->index(f, 0).data().toString(),
                                 m->index(f, 1).data().toString(),
                                 m->index(f, fibra).data().toString()}
                         .join(QLatin1Char('|'));
        return filas;
    };
    // 200 g at the new 1 g per 100 g is 2 g, which no longer agrees with the recorded total; that
    // is why the note is needed.
    EXPECT_EQ(por_alimento(), (QStringList{QStringLiteral("Lentejas|200|2"),
                                           QStringLiteral("Jam\u00f3n|100|sin dato")}));

    // The old day: its four as recorded, the twelve unknown; the open
    // per-food view follows it.
    ventana_diario->lista->setCurrentIndex(ventana_diario->lista->model()->index(1, 0));
    clic(ventana_diario->boton_nutrientes);
    EXPECT_EQ(fila(ventana->tabla, QStringLiteral("Fibra alimentaria")),
              QStringLiteral("Fibra alimentaria|sin datos|25 g||"));
    // The exact share is 12.5 %, shown as 12 %, so a change to rounding halves upwards would break
    // this line.
    EXPECT_EQ(fila(ventana->tabla, QStringLiteral("Energ\u00eda")),
              QStringLiteral("Energ\u00eda|250 kcal|2000 kcal||12 %"));
    EXPECT_EQ(por_alimento(), QStringList{QStringLiteral("Pan|100|2,7")});
    // The diet itself again, with the table as it is now, and no note.
    QTest::keyClick(Form1->ComboBox2, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(ventana->muestra_dieta());
    EXPECT_EQ(fila(ventana->tabla, QStringLiteral("Fibra alimentaria")),
              QStringLiteral("Fibra alimentaria|al menos 2 g (1 sin dato)|25 g||\u2265 8 %"));
    EXPECT_FALSE(ventana->nota_alimentos->isVisible());
    EXPECT_EQ(ventana->alimentos->model()->rowCount(), 2);

    // The old day corrected in the day editor: it kept no food's twelve, so
    // they are taken for its foods from the table as it is now.
    ventana_diario->lista->setCurrentIndex(ventana_diario->lista->model()->index(1, 0));
    clic(ventana_diario->boton_corregir);
    auto* editor = Form1->findChild<EditorDiaDiario*>();
    ASSERT_TRUE(editor && editor->isVisible());
    ASSERT_EQ(editor->tabla->model()->rowCount(), 1);
    // Column 1 holds the grams. Going from 100 to 200 doubles the bread's four values and the
    // day's totals in the file.
    EXPECT_TRUE(editor->tabla->model()->setData(editor->tabla->model()->index(0, 1), 200));
    clic(editor->boton_guardar);
    guardar();
    const std::string corregido = leer(QStringLiteral("ana/diario.dat"));
    // Fibre is 2 × 2.7 = 5.4 with no food missing, while salt is 0 with one missing, because bread
    // has no salt value. The count is what keeps that 0 from reading as a real zero.
    EXPECT_TRUE(corregido.starts_with(
        "2026-12-14\r\n500\r\n2\r\n16\r\n100\r\n1\r\nPan\r\n200\r\n500\r\n2\r\n16\r\n100\r\n"
        "nutrientes/fibra_g:5.4:0/azucares_g:7:0/grasas_saturadas_g:0.4:0/sal_g:0:1/"))
        << corregido;
    ventana_diario->lista->setCurrentIndex(ventana_diario->lista->model()->index(1, 0));
    clic(ventana_diario->boton_nutrientes);
    // The count of missing foods is 0, so "al menos" is gone. The share is 21.6 %, shown as 22 %.
    EXPECT_EQ(fila(ventana->tabla, QStringLiteral("Fibra alimentaria")),
              QStringLiteral("Fibra alimentaria|5,4 g|25 g||22 %"));

    // A food deleted from the table while a day is shown: the per-food view
    // asked for afterwards looks the day's foods up in the table as it is.
    ventana_diario->lista->setCurrentIndex(ventana_diario->lista->model()->index(0, 0));
    clic(ventana_diario->boton_nutrientes);
    ASSERT_TRUE(ventana->boton_alimentos->isChecked());
    EXPECT_EQ(por_alimento(), (QStringList{QStringLiteral("Lentejas|200|2"),
                                           QStringLiteral("Jam\u00f3n|100|sin dato")}));
    Form1->modelo().alimento_sel = "Lentejas";
    dialogos_prueba::responder(true);
    Form1->Button3Click();
    // The button is a toggle and is already on, so the first click closes the view and the second
    // opens it again, looking the foods up afresh. The name and grams come from the day and
    // survive the deletion; only the fibre is lost.
    clic(ventana->boton_alimentos);
    clic(ventana->boton_alimentos);
    EXPECT_EQ(por_alimento(), (QStringList{QStringLiteral("Lentejas|200|sin dato"),
                                           QStringLiteral("Jam\u00f3n|100|sin dato")}));
}

// The report's nutrients page and the diary's columns, from the command line.
TEST(NutrientesOrdenes, PaginaDelInformeYColumnasDelDiario)
{
    // This test uses no window: it runs the real program on a folder of its own, which is removed
    // at the end. The output goes to a second folder, apart from the data.
    QTemporaryDir trabajo;
    const auto poner = [&](const QString& nombre, const std::string& bytes) {
        escribir(trabajo.filePath(nombre), bytes);
    };
    QDir(trabajo.path()).mkdir(QStringLiteral("ana"));
    poner(QStringLiteral("bda.dat"), bda_prueba);
    poner(QStringLiteral("nutrientes.dat"), nutrientes_prueba);
    poner(QStringLiteral("ana/personal.dat"),
          "hombre\r\n30\r\n175\r\n70\r\nana\r\nclave\r\n65\r\n");
    // The number of foods, then the name and grams of each.
    poner(QStringLiteral("ana/ud.dat"), "2\r\nLentejas\r\n200\r\nJam\xF3n\r\n100\r\n");
    std::string linea = "nutrientes/";
    // Gives each of the twelve a total of 10 with no food missing, in the same form that the diary
    // writes.
    for (const char* c : {"fibra_g", "azucares_g", "grasas_saturadas_g", "sal_g", "calcio_mg",
                          "hierro_mg", "potasio_mg", "magnesio_mg", "vitamina_c_mg",
                          "vitamina_d_ug", "vitamina_b12_ug", "folatos_ug"})
        linea += std::string(c) + ":10:0/";
    // An old day without the twelve, then a day with them.
    poner(QStringLiteral("ana/diario.dat"),
          "2026-12-13\r\n2000\r\n70\r\n50\r\n260\r\n0\r\n\r\n"
          "2026-12-14\r\n1000\r\n30\r\n40\r\n100\r\n0\r\n" + linea + "\r\n\r\n");
    QTemporaryDir fuera;
    const QString pdf = fuera.filePath(QStringLiteral("informe.pdf"));
    const QString hojas = fuera.filePath(QStringLiteral("hojas"));
    for (const QStringList& argumentos :
         {QStringList{QStringLiteral("--informe"), QStringLiteral("ana"), pdf},
          QStringList{QStringLiteral("--exportar"), QStringLiteral("ana"), hojas}}) {
        QProcess proceso;
        proceso.setWorkingDirectory(trabajo.path());
        proceso.start(QStringLiteral(COMEDAL_PROGRAMA), argumentos);
        // The program reads the password from standard input. Closing the channel afterwards gives
        // it end of file, so it cannot hang waiting for more.
        proceso.write("clave\n");
        proceso.closeWriteChannel();
        ASSERT_TRUE(proceso.waitForFinished(120000));
        ASSERT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
    }
    QProcess texto;
    // pdftotext must be installed. With -layout the cells of a table row stay on one line, which
    // the patterns below rely on, and "-" sends the text to standard output.
    texto.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString informe = QString::fromUtf8(texto.readAllStandardOutput());
    // pdftotext ends each page with a form feed.
    const QStringList paginas = informe.split(QLatin1Char('\f'));
    const auto pagina = std::find_if(paginas.begin(), paginas.end(), [](const QString& p) {
        return p.contains(QStringLiteral("Dieta de hoy"));
    });
    ASSERT_NE(pagina, paginas.end()) << informe.toStdString();
    // Today: lentils 15,8 g of fibre, ham without; the days: 10 g and unknown.
    EXPECT_TRUE(pagina->contains(QRegularExpression(QStringLiteral(
        "Fibra alimentaria\\s+al menos 15,8 g\\s+25 g\\s+al menos 63 %\\s+al menos 5 g\\s+"
        "al menos 5 g"))))
        << pagina->toStdString();
    // Today is 232 + 241 = 473 kcal, 23.65 % of 2000. The days average (2000 + 1000) / 2 = 1500,
    // without "al menos" because both recorded their energy.
    EXPECT_TRUE(pagina->contains(QRegularExpression(QStringLiteral(
        "Energ\u00eda\\s+473 kcal\\s+2000 kcal\\s+24 %\\s+1500 kcal\\s+1500 kcal"))))
        << pagina->toStdString();
    EXPECT_TRUE(pagina->contains(QRegularExpression(QStringLiteral("Sal\\s+al menos 0,02 g\\s+"
                                                                   "m\u00e1x. 6 g"))))
        << pagina->toStdString();
    // simplified() turns line breaks and runs of spaces into single spaces, so the text is found
    // even where the page wraps it.
    EXPECT_TRUE(pagina->simplified().contains(QStringLiteral("Reglamento (UE) n.\u00ba 1169/2011")));
    EXPECT_TRUE(pagina->simplified().contains(QStringLiteral("Fibra alimentaria 1")));

    QFile csv(hojas + QStringLiteral("/diario.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Every field ends in a semicolon. The day without the twelve leaves those cells empty and
    // does not put 0, so a spreadsheet can tell unknown from none.
    EXPECT_TRUE(csv.readAll().endsWith("\r\n2026-12-13;2000;70;50;260;;;;;;;;;;;;;\r\n"
                                       "2026-12-14;1000;30;40;100;10;10;10;10;10;10;10;10;10;10;"
                                       "10;10;\r\n"));
}

} // namespace
