/*
 * Drives the main window and the command line to check the food diary: which changes are recorded,
 * under which date, what the diary window shows and what diario.dat ends up holding. The fixture
 * wraps the steps of a person, such as logging in, adding a food or opening the diary, and the
 * tests compare the file byte for byte with expected day blocks. The date comes from a settable
 * test clock, moved before the step that should see the new day. Checks of the file follow
 * `guardar` or a close, which bring pending changes to disk. The command-line test starts a
 * separate process, so it works from the real date instead.
 */
#include "ayuda_gui.h"

#include "core/reloj.h"
#include "core/widgets.h"
#include "diet/dieta.h"
#include "informe/informe_datos.h"
#include "stats/diario_usuario.h"
#include "stats/editor_dia_diario.h"
#include "stats/ventana_diario.h"
#include "user/pesos.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>

#include <sys/stat.h>

#include <array>
#include <tuple>
#include <vector>

using namespace comedal;
using namespace comedal::prueba;

namespace {

// The table and the diary order their numbers differently: bread is 250/9/3/45 here but 250, 3, 9,
// 45 in a day's block. Only bread can show a mix-up of the second and third values, since milk has
// 3 in both.
const std::string bda_diario =
    "Pan/cereales/250/9/3/45/100/\r\n"
    "Leche/lacteos/60/3/3/5/100/\r\n";

// A block is the date, four totals, the number of foods, then name, grams and four values for each
// food, and an empty line to end it. Written out by hand, so that the format is also checked
// without going through `bloque`.
const std::string dia_15 = "2026-12-15\r\n250\r\n3\r\n9\r\n45\r\n1\r\n"
                           "Pan\r\n100\r\n250\r\n3\r\n9\r\n45\r\n\r\n";
// The totals are the sums of both foods: 250+60=310, 3+3=6, 9+3=12 and 45+5=50.
const std::string dia_16 = "2026-12-16\r\n310\r\n6\r\n12\r\n50\r\n2\r\n"
                           "Pan\r\n100\r\n250\r\n3\r\n9\r\n45\r\n"
                           "Leche\r\n100\r\n60\r\n3\r\n3\r\n5\r\n\r\n";

// One food as a day's block holds it. `valores` is in the diary's order and already scaled to
// `peso`, so `bloque` adds the values up without looking at the grams.
struct Comida {
    std::string nombre;
    int peso;
    std::array<int, 4> valores;
};
const Comida pan{"Pan", 100, {250, 3, 9, 45}};
const Comida leche{"Leche", 100, {60, 3, 3, 5}};

// A day's block as the diary writes it: the totals are the foods' sums.
std::string bloque(const char* fecha, const std::vector<Comida>& comidas)
{
    // The braces set the sums to zero, so a day without foods gives four lines of 0.
    std::array<int, 4> totales{};
    // The foods are gathered apart because the totals and the count, known only after the loop,
    // come before them in the block.
    std::string foods;
    for (const Comida& c : comidas) {
        foods += c.nombre + "\r\n" + std::to_string(c.peso) + "\r\n";
        for (std::size_t n = 0; n < 4; ++n) {
            totales[n] += c.valores[n];
            foods += std::to_string(c.valores[n]) + "\r\n";
        }
    }
    std::string texto = std::string(fecha) + "\r\n";
    for (int total : totales)
        texto += std::to_string(total) + "\r\n";
    return texto + std::to_string(comidas.size()) + "\r\n" + foods + "\r\n";
}

// The fifth and sixth lines are the name and password that `entrar_viendo_avisos` types; a login
// as ana on a folder prepared by hand needs them to match.
const std::string personal_ana = "hombre\r\n30\r\n175\r\n70\r\nana\r\nclave\r\n65\r\n";
// What stays of a day emptied after it was recorded: its date, four zero totals, a count of 0 and
// the closing empty line.
const std::string dia_vacio = "2026-12-15\r\n0\r\n0\r\n0\r\n0\r\n0\r\n\r\n";

// Writes the bytes as they are, with no text mode, so each "\r\n" arrives unchanged. The parent
// folder has to exist already. A failed open ends only this helper: the test that called it
// records the failure and goes on.
void escribir(const QString& ruta, const std::string& bytes)
{
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class DiarioVentana : public VentanaPrueba {
protected:
    // The food table is put in place before any window opens; a test that needs another one
    // replaces it before its own `entrar`.
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        poner_bda(bda_diario);
    }

    // Logs in and goes to the diet tab.
    void entrar()
    {
        abrir();
        Form1->Timer1->stop();
        entrar_como();
        Form1->modelo().energia_reposo = 2000;
        ir_a_la_dieta();
    }

    // Logs in as ana, keeping the boxes the login shows.
    void entrar_viendo_avisos()
    {
        abrir();
        Form1->Timer1->stop();
        Form1->Edit5->setText(QStringLiteral("ana"));
        Form1->Edit6->setText(QStringLiteral("clave"));
        clic(Form1->Button10);
    }

    // Kept apart from the login so that a test can look at the boxes of the login first. The focus
    // goes to the food box, where `anadir` types.
    void ir_a_la_dieta()
    {
        Form1->PageControl1->setCurrentIndex(4);
        Form1->ComboBox2->setFocus(Qt::MouseFocusReason);
    }

    // Uses the grams the diet tab offers, 100 in these tests. The name may be typed in lower case:
    // "pan" is recorded as "Pan", the way the table spells it.
    void anadir(const QString& nombre)
    {
        teclear(Form1->ComboBox2, nombre);
        clic(Form1->Button5);
    }

    // The order matters: the pending changes are handed over first, so that the wait covers their
    // writes too. Without the wait a test could read the file before it is complete.
    void guardar()
    {
        Form1->guardar_pendientes();
        Form1->esperar_escrituras();
    }

    // Opens the diary by its shortcut, Ctrl+H, with the focus off the food box. Gives null when no
    // diary window is showing, so callers check the result before using it.
    VentanaDiario* ver_diario()
    {
        Form1->PageControl1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Form1->PageControl1, Qt::Key_H, Qt::ControlModifier);
        auto* ventana = Form1->findChild<VentanaDiario*>();
        return ventana && ventana->isVisible() ? ventana : nullptr;
    }

    // A user with a diary of `bytes`, logged in on `fecha`, the Diario open.
    VentanaDiario* con_diario(const std::string& bytes, const QDate& fecha)
    {
        // The files and the date have to be ready before `entrar`: the login is what reads
        // diario.dat, and the clock decides which day counts as today.
        QDir().mkdir(QStringLiteral("ana"));
        escribir(QStringLiteral("ana/personal.dat"), personal_ana);
        escribir(QStringLiteral("ana/diario.dat"), bytes);
        reloj_prueba::fijar_fecha(fecha);
        entrar();
        return ver_diario();
    }

    // Finds the row by the exact text of its first column. With no match the choice stays as it
    // was, and a day after today does not match its bare date, because its row carries an added
    // note.
    static void elegir_dia(VentanaDiario* ventana, const QString& fecha)
    {
        const QAbstractItemModel* dias = ventana->lista->model();
        for (int fila = 0; fila < dias->rowCount(); ++fila)
            if (dias->index(fila, 0).data().toString() == fecha)
                ventana->lista->setCurrentIndex(dias->index(fila, 0));
    }

    // Null while no editor exists under the window, so it is asked for after the click that opens
    // one.
    EditorDiaDiario* editor() const { return Form1->findChild<EditorDiaDiario*>(); }

    // Counts only the boxes that ask something, among those kept since the last `limpiar`. Plain
    // notices are left out, and each comparison adds 0 or 1.
    int preguntas() const
    {
        int cuantas = 0;
        for (const auto& caja : cajas())
            cuantas += caja.tipo == dialogos_prueba::Caja::Tipo::pregunta;
        return cuantas;
    }

    // Gives each row as its displayed cells joined by "|", such as "15/12/2026|250|3|9|45".
    // Passing fewer columns compares only the first ones.
    static QStringList filas(const QAbstractItemModel* modelo, int columnas)
    {
        QStringList lista;
        for (int fila = 0; fila < modelo->rowCount(); ++fila) {
            QStringList celdas;
            for (int c = 0; c < columnas; ++c)
                celdas << modelo->index(fila, c).data().toString();
            lista << celdas.join(QLatin1Char('|'));
        }
        return lista;
    }
};

} // namespace

// One list carried over midnight: the first day keeps its bread alone, and the second gets the
// bread it inherited plus the milk.
TEST_F(DiarioVentana, CambiosEnDosFechasDanDosDiasQueLaVistaMuestra)
{
    entrar();
    anadir(QStringLiteral("pan"));
    reloj_prueba::fijar_fecha(QDate(2026, 12, 16));
    // The list of the 15th is kept as the 16th's: asked once, answered No.
    dialogos_prueba::responder(false);
    anadir(QStringLiteral("leche"));
    guardar();
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")), dia_15 + dia_16);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].titulo, QStringLiteral("Día nuevo"));
    dialogos_prueba::limpiar();

    // The energy of the 16th reaches the recommendation: red, as on the diet tab.
    Form1->modelo().energia_recomendada = 300;
    VentanaDiario* ventana = ver_diario();
    ASSERT_NE(ventana, nullptr);
    const QAbstractItemModel* dias = ventana->lista->model();
    // The newest day comes first in the view, while the file keeps the days from oldest to newest.
    EXPECT_EQ(filas(dias, 5), (QStringList{QStringLiteral("16/12/2026|310|6|12|50"),
                                           QStringLiteral("15/12/2026|250|3|9|45")}));
    // 310 is over the 300 recommended and is painted red. 250 is under it, and its cell gives no
    // colour at all, which leaves the view's default.
    EXPECT_EQ(dias->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(dias->index(1, 1).data(Qt::ForegroundRole).isValid());
    // Nothing has been chosen yet, so these two foods show that the window opens on the newest
    // day.
    EXPECT_EQ(ventana->alimentos->model()->rowCount(), 2);
    ventana->lista->setCurrentIndex(dias->index(1, 0));
    EXPECT_EQ(filas(ventana->alimentos->model(), 6),
              QStringList{QStringLiteral("Pan|100|250|3|9|45")});

    // A change while it is open shows at once; the chosen day stays chosen.
    anadir(QStringLiteral("pan"));
    // Another bread on the 16th: 310 + 250 = 560.
    EXPECT_EQ(dias->index(0, 1).data().toString(), QStringLiteral("560"));
    // The refresh must not jump back to the newest day; row 1 is still the 15th.
    EXPECT_EQ(ventana->lista->currentIndex().row(), 1);
    // The question about the new day was answered with the first change of the 16th, so this later
    // change brings no box.
    EXPECT_EQ(textos(), QStringList{});
}

// A list that the login loads from ud.dat is not a change by the person, so it must not create an
// entry, not even when the window closes.
TEST_F(DiarioVentana, UnDiaSinCambiosNoSeAnota)
{
    QDir().mkdir(QStringLiteral("ana"));
    escribir(QStringLiteral("ana/personal.dat"), personal_ana);
    escribir(QStringLiteral("ana/ud.dat"), "1\r\nPan\r\n100\r\n");
    entrar();
    // Emptying a day without an entry records nothing either.
    dialogos_prueba::responder(true);
    clic(Form1->Button7);
    guardar();
    Form1->close();
    EXPECT_FALSE(QFile::exists(QStringLiteral("ana/diario.dat")));
}

// Emptying today's list keeps the day in the diary with zeros. A past day emptied in the editor is
// removed instead.
TEST_F(DiarioVentana, VaciarUnDiaAnotadoLoDejaVacioYGuardarElDiaLoAnota)
{
    entrar();
    anadir(QStringLiteral("pan"));
    dialogos_prueba::responder(true);
    clic(Form1->Button7);
    guardar();
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")), dia_vacio);

    // Saving the day to the weekly base records it as well, also written at closing.
    reloj_prueba::fijar_fecha(QDate(2026, 12, 17));
    // The list is filled directly in the model, so `calcular_dieta` has to run before the day is
    // saved for its totals to match.
    Form1->modelo().dieta[0] = {"Pan", 100};
    Form1->modelo().num_dieta = 1;
    Form1->calcular_dieta();
    Form1->Edit7->setText(QStringLiteral("17/12/2026"));
    Form1->Button6Click();
    // There is no `guardar` here on purpose: the close alone has to write the new day.
    Form1->close();
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")),
              dia_vacio + "2026-12-17\r\n250\r\n3\r\n9\r\n45\r\n1\r\n"
                          "Pan\r\n100\r\n250\r\n3\r\n9\r\n45\r\n\r\n");
}

// A folder named diario.dat cannot be opened as a file, whatever the permissions of the user
// running the tests. The notice appears at the login, and later changes must neither replace the
// folder nor put anything in it.
TEST_F(DiarioVentana, UnDiarioIlegibleSeDiceYNoSeToca)
{
    QDir().mkpath(QStringLiteral("ana/diario.dat"));
    escribir(QStringLiteral("ana/personal.dat"), personal_ana);
    entrar_viendo_avisos();
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("No se pudo leer diario.dat")));
    ir_a_la_dieta();
    anadir(QStringLiteral("pan"));
    guardar();
    Form1->close();
    EXPECT_TRUE(QFileInfo(QStringLiteral("ana/diario.dat")).isDir());
    EXPECT_TRUE(QDir(QStringLiteral("ana/diario.dat")).isEmpty());
}

// Both rectangles are in the coordinates of the page, which holds only while the button is a
// direct child of it.
TEST_F(DiarioVentana, ElBotonEstaEnSitioLibre)
{
    entrar();
    QPushButton* boton = Form1->BotonDiario;
    QWidget* pagina = Form1->TabSheet6;
    EXPECT_TRUE(pagina->rect().contains(boton->geometry()));
    // Only direct children share the button's coordinates, so deeper widgets are not compared.
    // `isHidden` is true just for widgets hidden themselves, so one that is unseen because its tab
    // is not in front still counts.
    for (QWidget* otro : pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (otro == boton || otro->isHidden())
            continue;
        EXPECT_FALSE(otro->geometry().intersects(boton->geometry()))
            << otro->objectName().toStdString();
    }
    clic(boton);
    auto* ventana = Form1->findChild<VentanaDiario*>();
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
}


// Monday's list and Tuesday's first change, at a login on Tuesday or with the
// window open past midnight: asked once; either answer leaves Monday as it was.
class DiaNuevo : public DiarioVentana,
                 public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(DiaNuevo, LaPrimeraAnotacionDeOtroDiaPreguntaUnaVez)
{
    // The first value is the answer to the question, true for starting with an empty list. The
    // second chooses between a new login and a window left open past midnight.
    const auto [empezar_vacia, al_entrar] = GetParam();
    entrar();
    anadir(QStringLiteral("pan"));
    guardar();
    // The first window is closed and destroyed before the date moves, so the next login finds only
    // what was saved on the 15th.
    if (al_entrar) {
        Form1->close();
        Form1.reset();
        reloj_prueba::fijar_fecha(QDate(2026, 12, 16));
        entrar();
        // The login still fills the list from ud.dat, and asks nothing yet.
        EXPECT_EQ(Form1->modelo().num_dieta, 1);
        EXPECT_EQ(preguntas(), 0);
    } else {
        reloj_prueba::fijar_fecha(QDate(2026, 12, 16));
    }
    // The answer is set after the login, which asks nothing, and before the first change of the
    // new day, which does.
    dialogos_prueba::responder(empezar_vacia);
    anadir(QStringLiteral("leche"));
    // The second milk must not bring the question back. It also stays a row of its own: equal
    // foods are not merged.
    anadir(QStringLiteral("leche"));
    guardar();
    EXPECT_EQ(preguntas(), 1);
    ASSERT_FALSE(cajas().isEmpty());
    EXPECT_EQ(cajas()[0].titulo, QStringLiteral("Día nuevo"));
    EXPECT_TRUE(cajas()[0].texto.contains(QStringLiteral("15/12/2026")));
    // Starting empty, the day has two milks, 60+60=120. Keeping the list adds the bread,
    // 250+120=370. The energy label checked below begins with the same sums.
    const std::string hoy = empezar_vacia ? bloque("2026-12-16", {leche, leche})
                                          : bloque("2026-12-16", {pan, leche, leche});
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")), bloque("2026-12-15", {pan}) + hoy);
    EXPECT_EQ(Form1->modelo().num_dieta, empezar_vacia ? 2 : 3);
    EXPECT_EQ(Form1->ListView4->topLevelItemCount(), empezar_vacia ? 2 : 3);
    EXPECT_TRUE(Form1->Label35->text().startsWith(
        empezar_vacia ? QStringLiteral("Energía 120/") : QStringLiteral("Energía 370/")));
}

// Two answers by two ways of reaching the new day: four runs.
INSTANTIATE_TEST_SUITE_P(Respuestas, DiaNuevo,
                         testing::Combine(testing::Bool(), testing::Bool()));

// A food already in a past day scales from the values recorded then; a food added now takes those
// of today's table.
TEST_F(DiarioVentana, UnDiaPasadoSeCorrigeConSusValoresYLosDeHoyParaLoNuevo)
{
    // The 15th's bread was recorded at 200 kcal the 100 g; the table now says 250.
    const Comida pan_de_entonces{"Pan", 100, {200, 2, 8, 40}};
    VentanaDiario* ventana = con_diario(bloque("2026-12-15", {pan_de_entonces, leche}),
                                        QDate(2026, 12, 17));
    ASSERT_NE(ventana, nullptr);
    elegir_dia(ventana, QStringLiteral("15/12/2026"));
    clic(ventana->boton_corregir);
    EditorDiaDiario* e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->tabla->model()->rowCount(), 2);
    // Double grams of its own bread, the milk gone, an apple... of today's table.
    EXPECT_TRUE(e->tabla->model()->setData(e->tabla->model()->index(0, 1), 150));
    // Row 1 is the milk of the old entry; the row added afterwards replaces it, so the count is 2
    // again.
    e->tabla->selectRow(1);
    clic(e->boton_quitar);
    teclear(e->caja, QStringLiteral("leche"));
    EXPECT_EQ(e->gramos->value(), 100);
    e->gramos->setValue(50);
    clic(e->boton_anadir);
    EXPECT_EQ(e->tabla->model()->rowCount(), 2);
    clic(e->boton_guardar);
    guardar();
    // The bread grows by half from its own values: 200, 2, 8, 40 become 300, 3, 12, 60. Half a
    // portion of milk is 30, 1.5, 1.5, 2.5, kept as 30, 2, 2, 2: an exact half goes to the even
    // number.
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")),
              bloque("2026-12-15",
                     {{"Pan", 150, {300, 3, 12, 60}}, {"Leche", 50, {30, 2, 2, 2}}}));
    // A past day is not the diet list.
    EXPECT_EQ(Form1->modelo().num_dieta, 0);
    // 300 + 30: the open diary window shows the corrected total without being opened again.
    EXPECT_EQ(ventana->lista->model()->index(0, 1).data().toString(), QStringLiteral("330"));
    EXPECT_EQ(preguntas(), 0);
}

TEST_F(DiarioVentana, UnDiaOlvidadoSeCreaYNingunoDespuesDeHoy)
{
    VentanaDiario* ventana = con_diario(bloque("2026-12-14", {pan}), QDate(2026, 12, 17));
    ASSERT_NE(ventana, nullptr);
    // The chooser stops at today.
    ventana->otra_fecha->setDate(QDate(2026, 12, 20));
    // A date past the limit is brought back to the limit, here from the 20th to the 17th.
    EXPECT_EQ(ventana->otra_fecha->date(), QDate(2026, 12, 17));
    ventana->otra_fecha->setDate(QDate(2026, 12, 16));
    clic(ventana->boton_otra_fecha);
    EditorDiaDiario* e = editor();
    ASSERT_NE(e, nullptr);
    // A day without an entry opens as an empty list, and nothing is copied into it from another
    // day.
    EXPECT_EQ(e->tabla->model()->rowCount(), 0);
    teclear(e->caja, QStringLiteral("pan"));
    clic(e->boton_anadir);
    clic(e->boton_guardar);
    // Nor can a day after today be recorded by any other way.
    Form1->diario_usuario().guardar_dia(*dia_de_fecha("2026-12-18"),
                                        {{"Pan", 100, {250, 3, 9, 45}}});
    guardar();
    // The 16th goes in after the 14th by date, and the refused 18th leaves no trace.
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")),
              bloque("2026-12-14", {pan}) + bloque("2026-12-16", {pan}));
    EXPECT_EQ(filas(ventana->lista->model(), 2),
              (QStringList{QStringLiteral("16/12/2026|250"), QStringLiteral("14/12/2026|250")}));
    EXPECT_EQ(Form1->modelo().num_dieta, 0);

    // A past day saved without foods leaves the diary: no 0 kcal day to average.
    elegir_dia(ventana, QStringLiteral("14/12/2026"));
    clic(ventana->boton_corregir);
    // `e` still points to the editor of the first opening, so the test relies on the same object
    // serving every day that is edited.
    ASSERT_EQ(e->tabla->model()->rowCount(), 1);
    e->tabla->selectRow(0);
    clic(e->boton_quitar);
    clic(e->boton_guardar);
    guardar();
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")), bloque("2026-12-16", {pan}));
}

// Editing today goes through the diet list, unlike a past day: the diet tab, ud.dat and the diary
// must all agree after saving.
TEST_F(DiarioVentana, ElDiaDeHoyEnElEditorEsLaListaDeLaDieta)
{
    entrar();
    anadir(QStringLiteral("pan"));
    VentanaDiario* ventana = ver_diario();
    ASSERT_NE(ventana, nullptr);
    elegir_dia(ventana, QStringLiteral("15/12/2026"));
    clic(ventana->boton_corregir);
    EditorDiaDiario* e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->tabla->model()->rowCount(), 1);
    EXPECT_EQ(e->tabla->model()->index(0, 2).data().toString(), QStringLiteral("250"));
    teclear(e->caja, QStringLiteral("leche"));
    clic(e->boton_anadir);
    // Bread from 100 to 200 grams doubles its values to 500, 6, 18, 90; the milk just added stays
    // at 100 grams.
    EXPECT_TRUE(e->tabla->model()->setData(e->tabla->model()->index(0, 1), 200));
    clic(e->boton_guardar);
    guardar();
    // The diet tab shows it, ud.dat and the diary hold it.
    ASSERT_EQ(Form1->ListView4->topLevelItemCount(), 2);
    EXPECT_EQ(Form1->ListView4->topLevelItem(0)->text(1), QStringLiteral("200"));
    EXPECT_EQ(Form1->ListView4->topLevelItem(1)->text(0), QStringLiteral("Leche"));
    // The diet file holds only a count and then the name and grams of each food; the nutrient
    // values are kept in the diary.
    EXPECT_EQ(leer(QStringLiteral("ana/ud.dat")), "2\r\nPan\r\n200\r\nLeche\r\n100\r\n");
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")),
              bloque("2026-12-15", {{"Pan", 200, {500, 6, 18, 90}}, leche}));
    EXPECT_EQ(preguntas(), 0);
}

TEST_F(DiarioVentana, CopiarUnDiaAHoyHastaLlenarLaDieta)
{
    VentanaDiario* ventana = con_diario(bloque("2026-12-15", {pan, leche, pan}),
                                        QDate(2026, 12, 16));
    ASSERT_NE(ventana, nullptr);
    elegir_dia(ventana, QStringLiteral("15/12/2026"));
    // The chosen food only.
    ventana->alimentos->selectionModel()->select(ventana->alimentos->model()->index(1, 0),
                                                 QItemSelectionModel::Select
                                                     | QItemSelectionModel::Rows);
    clic(ventana->boton_copiar);
    guardar();
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")),
              bloque("2026-12-15", {pan, leche, pan}) + bloque("2026-12-16", {leche}));
    EXPECT_EQ(Form1->ListView4->topLevelItemCount(), 1);

    // All of them into a list with room for two: two go, and the person is told.
    Modelo& m = Form1->modelo();
    // The list already holds one milk of 100 grams. The filler has 0 grams, so it takes up places
    // without changing the totals.
    for (std::size_t i = m.num_dieta; i < capacidad_dieta - 2; ++i)
        m.dieta[i] = {"Leche", 0};
    m.num_dieta = static_cast<std::uint16_t>(capacidad_dieta - 2);
    Form1->calcular_dieta();
    elegir_dia(ventana, QStringLiteral("15/12/2026"));
    // With no food selected, the copy takes the whole day.
    ventana->alimentos->clearSelection();
    dialogos_prueba::limpiar();
    clic(ventana->boton_copiar);
    guardar();
    // Of bread, milk and bread, the first two fit and the last is left out.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("La dieta está llena (1025 alimentos): se han "
                                                   "copiado 2 de los 3 alimentos elegidos.")});
    EXPECT_EQ(m.num_dieta, capacidad_dieta);
    // The last two places hold the copied foods in their original order.
    EXPECT_EQ(m.dieta[capacidad_dieta - 2].nombre, "Pan");
    EXPECT_EQ(m.dieta[capacidad_dieta - 1].nombre, "Leche");
    const Diario releido = leer_diario(leer(QStringLiteral("ana/diario.dat")));
    const DiaDiario* hoy = buscar_dia(releido, *dia_de_fecha("2026-12-16"));
    ASSERT_NE(hoy, nullptr);
    EXPECT_EQ(hoy->entradas.size(), capacidad_dieta);
    // The milk copied first and the milk copied now give 2*60, and the one bread that fitted gives
    // 250: 370 in all. The fillers add nothing.
    EXPECT_EQ(hoy->totales, (Valores{250 + 2 * 60, 3 + 2 * 3, 9 + 2 * 3, 45 + 2 * 5}));
    EXPECT_EQ(preguntas(), 0);
}

// A future day is listed and marked, but it stays out of the count of recorded days and out of the
// chart.
TEST_F(DiarioVentana, UnDiaConFechaFuturaSeMuestraComoTalYNoSeDibuja)
{
    VentanaDiario* ventana = con_diario(
        bloque("2026-12-15", {pan}) + bloque("2026-12-20", {leche}), QDate(2026, 12, 17));
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(filas(ventana->lista->model(), 2),
              (QStringList{QStringLiteral("20/12/2026 (posterior a hoy)|60"),
                           QStringLiteral("15/12/2026|250")}));
    EXPECT_TRUE(ventana->resumen->text().startsWith(QStringLiteral("1 días anotados.")));
    EXPECT_TRUE(
        ventana->resumen->text().contains(QStringLiteral("1 días tienen fecha posterior")));
    ASSERT_EQ(ventana->grafica->barras.size(), 1u);
    EXPECT_EQ(ventana->grafica->barras[0].energia, 250);
}

TEST_F(DiarioVentana, UnDiarioConDemasiadosDiasSeDiceYNoSeAcorta)
{
    std::string dias;
    const std::int32_t primero = *dia_de_fecha("2016-12-01");
    // The `<=` makes one day more than the limit: 3661 days for a limit of 3660.
    for (std::int32_t d = 0; d <= static_cast<std::int32_t>(capacidad_diario); ++d)
        dias += fecha_de_dia(primero + d) + "\r\n100\r\n1\r\n2\r\n3\r\n0\r\n\r\n";
    QDir().mkdir(QStringLiteral("ana"));
    escribir(QStringLiteral("ana/personal.dat"), personal_ana);
    escribir(QStringLiteral("ana/diario.dat"), dias);
    entrar_viendo_avisos();
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("diario.dat tiene 3661 días")));
    // Two days have to go, not one: 3661 - 2 leaves 3659, and today's entry then fills the last
    // place.
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("los 2 días más antiguos")));
    ir_a_la_dieta();
    anadir(QStringLiteral("pan"));
    guardar();
    Form1->close();
    // Neither the added bread nor the close may rewrite the file; its bytes stay as the test wrote
    // them.
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")), dias);
    // All the days stay in memory too, the one over the limit included.
    EXPECT_EQ(Form1->diario().dias.size(), capacidad_diario + 1);
}

TEST_F(DiarioVentana, UnNombreConTabuladorNoSeAnotaYSeDiceUnaVez)
{
    poner_bda("Pan\tblanco/cereales/250/9/3/45/100/\r\n");
    entrar();
    // Through the table, as the box cannot type a tab.
    for (int vez = 0; vez < 2; ++vez) {
        // The name must match the table's exactly, tab included, for the food to be found and
        // added.
        ASSERT_TRUE(anadir_a_dieta(Form1->modelo(), Form1->indice_alimentos(), "Pan\tblanco",
                                   100));
        Form1->calcular_dieta();
        Form1->anotar_diario();
    }
    guardar();
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")), "<no existe>");
    int avisos = 0;
    for (const QString& texto : textos())
        avisos += texto.startsWith(QStringLiteral("No se puede anotar el día en el diario"));
    // Recording is tried twice and refused twice, but the person hears of it once.
    EXPECT_EQ(avisos, 1) << textos().join(QStringLiteral(" | ")).toStdString();
}

// The command line, as a script runs it, with a locale that is not Spanish.
TEST(DiarioOrdenes, InformeYHojasDeCalculoConElDiario)
{
    QTemporaryDir trabajo;
    const QString ana = trabajo.filePath(QStringLiteral("ana"));
    QDir().mkdir(ana);
    escribir(ana + QStringLiteral("/personal.dat"), personal_ana);
    // Four blocks: a day with totals but no foods, a normal day, one that cannot be read, and one
    // after today. Each has its own effect on the report and the spreadsheets.
    escribir(ana + QStringLiteral("/diario.dat"),
             "2026-12-14\r\n2500\r\n90\r\n100\r\n300\r\n0\r\n\r\n" + dia_15 + "roto\r\n\r\n"
                 // A wrong clock's day, a month from now.
                 + fecha_de_dia(*dia_de_fecha(QDate::currentDate().addDays(30)
                                                  .toString(Qt::ISODate).toStdString()))
                 + "\r\n9000\r\n1\r\n1\r\n1\r\n0\r\n\r\n");
    // The results go to a folder apart from the data, and the path of the spreadsheets has two
    // levels that do not exist yet.
    QTemporaryDir fuera;
    const QString pdf = fuera.filePath(QStringLiteral("informe.pdf"));
    const QString carpeta = fuera.filePath(QStringLiteral("nueva/hojas"));
    const auto ejecutar = [&](const QStringList& argumentos) {
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // LC_ALL outranks LANG and the other LC_ variables. LANGUAGE is a separate list of
        // preferred languages, so it is removed rather than set.
        entorno.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        entorno.remove(QStringLiteral("LANGUAGE"));
        proceso.setProcessEnvironment(entorno);
        proceso.setWorkingDirectory(trabajo.path());
        proceso.start(QStringLiteral(COMEDAL_PROGRAMA), argumentos);
        // The password goes in through standard input, and closing the channel gives the program
        // an end of input instead of a wait for more.
        proceso.write("clave\n");
        proceso.closeWriteChannel();
        EXPECT_TRUE(proceso.waitForFinished(120000));
        EXPECT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
    };
    const QDate hoy = QDate::currentDate();
    ejecutar({QStringLiteral("--informe"), QStringLiteral("ana"), pdf});
    ejecutar({QStringLiteral("--exportar"), QStringLiteral("ana"), carpeta});

    QProcess texto;
    // `-layout` keeps the cells of a table row on one line, which the patterns below depend on;
    // the last "-" sends the text to standard output.
    texto.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString informe = QString::fromUtf8(texto.readAllStandardOutput());
    const std::int32_t dia = *dia_de_fecha(hoy.toString(Qt::ISODate).toStdString());
    // The report writes its date in words, and the numeric form checked next must not appear
    // anywhere, even under the C locale.
    EXPECT_TRUE(informe.contains(QString::fromLatin1(fecha_en_letra(dia))))
        << informe.toStdString();
    EXPECT_FALSE(informe.contains(hoy.toString(QStringLiteral("dd/MM/yy"))));
    // The averages take the two readable days up to today: (2500+250)/2=1375. The others fall on a
    // half, 46.5, 54.5 and 172.5, and show as 46, 54 and 172.
    EXPECT_TRUE(informe.contains(QRegularExpression(
        QStringLiteral("\\b7 días anotados\\s+2\\s+1375\\s+46\\s+54\\s+172\\s"))))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Las medias son de los últimos 7, 30 y 90 días "
                                                "anotados")));
    EXPECT_TRUE(informe.contains(QStringLiteral("1 días con fecha posterior a hoy")));
    // The last recorded day is the 15th: the day after today does not count here either.
    EXPECT_TRUE(informe.contains(QRegularExpression(QStringLiteral("Último\\s+2026-12-15"))))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("1 días de diario.dat no se pueden leer")));
    // The forecast as a table, not the window's box.
    EXPECT_TRUE(informe.contains(QRegularExpression(QStringLiteral("365 días\\s+\\d{4}-"))));

    // The folder holds personal data, so neither the group nor other users may read it.
    EXPECT_EQ(QFileInfo(carpeta).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // The list is exact: a spreadsheet missing or a stray file left in the folder fails the test.
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("base_semanal.csv"), QStringLiteral("diario.csv"),
                           QStringLiteral("diario_alimentos.csv"), QStringLiteral("dieta.csv"),
                           QStringLiteral("ejercicios.csv")}));
    QFile csv(carpeta + QStringLiteral("/diario.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The spreadsheet keeps every day as recorded, the wrong clock's too; no
    // nutrientes.dat: the twelve columns of each day are empty.
    const QByteArray filas_csv = csv.readAll();
    // The leading line break pins the first row to the start of a line, and the two days must
    // follow each other directly.
    EXPECT_TRUE(filas_csv.contains("\r\n2026-12-14;2500;90;100;300;;;;;;;;;;;;;\r\n"
                                   "2026-12-15;250;3;9;45;;;;;;;;;;;;;\r\n"))
        << filas_csv.toStdString();
    // The future day closes the file because the rows go by date.
    EXPECT_TRUE(filas_csv.endsWith(";9000;1;1;1;;;;;;;;;;;;;\r\n"));
}
