/*
 * Drives the real main window through login, tab changes, saving and closing, and checks what each
 * user sees and which bytes end up on disk. A test usually writes a user's files first, logs in
 * through the window's own fields, then reads the recorded message boxes, the controls and the
 * model. Lists such as ud.dat are saved when the user changes or the window closes, so tests log
 * in again or close before reading them back. An empty carpeta_usuario in the model stands for
 * nobody logged in. Simulated faults are shared by the whole process, so a test that switches one
 * on switches it off right after the step it is meant for.
 */
#include "ayuda_gui.h"

#include "comun/montajes.h"
#include "core/fichero.h"
#include "core/widgets.h"
#include "user/clave.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <string>
#include <sys/stat.h>

using namespace comedal;
using namespace comedal::prueba;

namespace {

// Compared for equality with the recorded message boxes, so a change of wording in the program has
// to be repeated here.
const QString gate =
    QStringLiteral("No puede entrar en los submenús sin antes identificarse como usuario.");
const QString nueva = QStringLiteral("Se ha creado una nueva entrada de usuario.");

// Fixture for the login tests: each one starts with an open window, a bda.dat holding a single
// food, and no user folders.
class Usuarios : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        // bda.dat is written before abrir() so that the window opens with Pan, the food used in
        // the diets below. The escape \xE1 is á as the single byte of Windows-1252.
        poner_bda("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n");
        abrir();
        // With the timer stopped, no tick can change the window between two checks. Tests that
        // open a second window and need the same have to stop its timer too.
        Form1->Timer1->stop();
    }

    void login(const QString& usuario, const QString& clave)
    {
        // setText puts the name in whole, without key presses, so the cleaning that happens while
        // typing is bypassed and the login button has to deal with the raw text.
        Form1->Edit5->setText(usuario);
        Form1->Edit6->setText(clave);
        clic(Form1->Button10);
    }

    // Writes a user's file (raw bytes) before the login.
    void poner(const QString& usuario, const QString& fichero, const std::string& bytes)
    {
        QDir(carpeta->path()).mkpath(usuario);
        QFile salida(carpeta->filePath(usuario + QLatin1Char('/') + fichero));
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without the file.
        ASSERT_TRUE(salida.open(QIODevice::WriteOnly));
        // Leaving the function destroys the QFile, which flushes and closes it, so the bytes are
        // on disk before the login reads them.
        salida.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string de(const QString& usuario, const QString& fichero) const
    {
        // For a file that is not there the result is the text "<no existe>", which tests compare
        // against to show that nothing was written.
        return leer(usuario + QLatin1Char('/') + fichero);
    }

    // Lines of personal.dat.
    QStringList lineas_personal(const QString& usuario) const
    {
        // Positions used by the tests: 0 to 3 are the values of ComboBox1, SpinEdit1, SpinEdit2
        // and Edit1, 4 is the name, 5 the password and 6 the value of Edit8. Latin-1 maps each
        // byte to one character, so no byte is lost in the conversion.
        return QString::fromLatin1(de(usuario, QStringLiteral("personal.dat")))
            .split(QStringLiteral("\r\n"));
    }
};

// Format of ud.dat: the number of entries, then a name line and a weight line for each.
const std::string dieta_pan = "1\r\nPan\r\n100\r\n";
// Format of lactiv.dat: the level shown in ComboBox3, the value of SpinEdit5, the number of
// activities, then a name line and a number line for each.
const std::string actividad_ligera = "ligera\r\n14\r\n1\r\ncorrer\r\n30\r\n";

// Builds a bsem.dat with one used day. After the count come seven blocks of five lines, a date and
// four numbers; the six unused days have an empty date and zeros.
std::string semana_con(const std::string& fecha)
{
    std::string bytes = "1\r\n" + fecha + "\r\n2000\r\n50\r\n60\r\n300\r\n";
    for (int i = 0; i < 6; ++i)
        bytes += "\r\n0\r\n0\r\n0\r\n0\r\n";
    return bytes;
}

} // namespace

// A name without a folder is a new user: the login itself creates the folder and personal.dat,
// while the list files have to wait until the window closes.
TEST_F(Usuarios, PrimeraEntradaCreaLaCarpetaYProtegeLaClave)
{
    login(QStringLiteral("ana"), QStringLiteral("secreta"));
    EXPECT_EQ(textos(), QStringList{nueva});
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
    EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("ana"));
    EXPECT_EQ(Form1->Edit3->text(), QStringLiteral("secreta"));
    // personal.dat at once: default fields, the name, the hashed password.
    const QStringList lineas = lineas_personal(QStringLiteral("ana"));
    ASSERT_EQ(lineas.size(), 8);  // seven lines and the empty rest after the last CR LF
    EXPECT_EQ(lineas.mid(0, 5), (QStringList{QStringLiteral("Seleccionar"), QStringLiteral("0"),
                                             QStringLiteral("0"), QStringLiteral("0"),
                                             QStringLiteral("ana")}));
    EXPECT_TRUE(es_linea_cifrada(lineas[5].toStdString()));
    // The hash can't be compared with a fixed text, so the line is checked by verifying the
    // password against it.
    EXPECT_TRUE(comprobar_clave(lineas[5].toStdString(), "secreta"));
    EXPECT_FALSE(de(QStringLiteral("ana"), QStringLiteral("personal.dat")).find("secreta")
                 != std::string::npos);
    // The lists first appear at closing.
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), "<no existe>");
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), "0\r\n");
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("lactiv.dat")), "ninguna\r\n0\r\n0\r\n");
    // An empty week is "0\r\n", 3 bytes, plus seven blank days. Each day is an empty line of 2
    // bytes and four "0\r\n" of 3, so 14 bytes, and the file has 3 + 98 = 101.
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("bsem.dat")).size(), 1u + 2 + 7 * 14u);
}

TEST_F(Usuarios, LaPuertaRechazaATodoElQueNoSeHaIdentificado)
{
    QTabBar* barra = Form1->PageControl1->tabBar();
    for (int pestana = 1; pestana < 6; ++pestana) {
        // Clearing in each round makes the single expected message belong to this click and not to
        // an earlier one.
        dialogos_prueba::limpiar();
        clic_pestana(pestana);
        EXPECT_EQ(Form1->PageControl1->currentIndex(), 0) << pestana;
        EXPECT_EQ(textos(), QStringList{gate}) << pestana;
    }
    // By keyboard as well.
    dialogos_prueba::limpiar();
    // The arrow key moves the tab only while the bar has the focus; without this line the key
    // check would prove nothing about the gate.
    barra->setFocus(Qt::TabFocusReason);
    QTest::keyClick(barra, Qt::Key_Right);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    EXPECT_EQ(textos(), QStringList{gate});

    // A wrong password loads the data but the gate stays shut, also after
    // the password field is cleared.
    login(QStringLiteral("ana"), QStringLiteral("buena"));
    Form1->cambiar_pestana(0);
    Form1->SpinEdit1->setValue(44);
    // Saves the 44 to personal.dat, so that finding it again after the wrong password shows the
    // data was read from disk.
    Form1->Button1Click();
    ASSERT_TRUE(Form1->close());
    // Destroying the window drops its model, so the next login depends on the files alone.
    Form1.reset();
    abrir();
    Form1->Timer1->stop();
    dialogos_prueba::limpiar();
    login(QStringLiteral("ana"), QStringLiteral("mala"));
    // A wrong password brings no message at login; the user only meets the gate's message when
    // trying another tab.
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    EXPECT_EQ(Form1->SpinEdit1->value(), 44);
    // The stored password must not show up in the personal data field when the one given was
    // wrong.
    EXPECT_TRUE(Form1->Edit3->text().isEmpty());
    // Edit6 is changed without pressing the login button: the gate must go by the result of the
    // last login, not by what the field holds now.
    for (const QString& clave : {QStringLiteral("mala"), QString()}) {
        Form1->Edit6->setText(clave);
        dialogos_prueba::limpiar();
        clic_pestana(2);
        EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
        EXPECT_EQ(textos(), QStringList{gate});
    }
    // The right one opens every tab.
    login(QStringLiteral("ana"), QStringLiteral("buena"));
    dialogos_prueba::limpiar();
    for (int pestana = 0; pestana < 6; ++pestana) {
        clic_pestana(pestana);
        EXPECT_EQ(Form1->PageControl1->currentIndex(), pestana);
    }
    EXPECT_TRUE(textos().isEmpty());
}

// Changing user has two halves: the previous user's lists are saved to their own folder, and then
// the lists, the model and the controls are emptied before the new user sees them.
TEST_F(Usuarios, CambiarDeUsuarioGuardaLasListasYNoEnsenaNadaAlSiguiente)
{
    poner(QStringLiteral("ana"), QStringLiteral("ud.dat"), dieta_pan);
    poner(QStringLiteral("ana"), QStringLiteral("lactiv.dat"), actividad_ligera);
    poner(QStringLiteral("ana"), QStringLiteral("bsem.dat"), semana_con("1/12/2026"));
    login(QStringLiteral("ana"), QString());
    ASSERT_EQ(Form1->modelo().num_dieta, 1);
    EXPECT_EQ(Form1->ComboBox3->texto(), QStringLiteral("ligera"));
    EXPECT_EQ(Form1->ListView5->topLevelItemCount(), 1);
    EXPECT_EQ(Form1->ListView6->topLevelItemCount(), 1);
    EXPECT_EQ(Form1->ListView4->topLevelItemCount(), 1);
    // A change that must reach ana's folder at the next login.
    Form1->modelo().dieta[0].peso = 250;

    dialogos_prueba::limpiar();
    // The literal is split because a hexadecimal escape takes in each hex digit that follows:
    // without the break, the final a would become part of \xF1.
    login(QStringLiteral("Bego\xF1" "a"), QStringLiteral("x"));
    EXPECT_EQ(textos(), QStringList{nueva});
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), "1\r\nPan\r\n250\r\n");
    EXPECT_EQ(Form1->modelo().num_dieta, 0);
    EXPECT_EQ(Form1->ListView4->topLevelItemCount(), 0);
    EXPECT_EQ(Form1->ListView5->topLevelItemCount(), 0);
    EXPECT_EQ(Form1->ListView6->topLevelItemCount(), 0);
    EXPECT_EQ(Form1->ComboBox3->texto(), QStringLiteral("ninguna"));
    EXPECT_EQ(Form1->SpinEdit5->value(), 0);
    // Begoña's folder is named in UTF-8 and the same name finds it again.
    EXPECT_TRUE(QFileInfo(carpeta->filePath(QStringLiteral("Begoña"))).isDir());
    dialogos_prueba::limpiar();
    login(QStringLiteral("Bego\xF1" "a"), QStringLiteral("x"));
    // No message this time: the folder was found, so the user isn't announced as new.
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
}

// Follows a name from the field to the folder on disk: reserved characters become underscores,
// accented letters are kept, and a name too long for the file system ends the login.
TEST_F(Usuarios, NombresConReservadosAcentosYCuarentaLetras)
{
    // Typed key by key, so the replacement happens in the field before any login. Slash, space,
    // question mark and dot each become one underscore.
    teclear(Form1->Edit5, QStringLiteral("a/b c?d.e"));
    EXPECT_EQ(Form1->Edit5->text(), QStringLiteral("a_b_c_d_e"));
    // Pasted text is cleaned when logging in.
    login(QStringLiteral("jos\xE9/p\xE9rez l\xF3pez"), QStringLiteral("k"));
    EXPECT_EQ(Form1->Edit5->text(), QStringLiteral("josé_pérez_lópez"));
    EXPECT_TRUE(QFileInfo(carpeta->filePath(QStringLiteral("josé_pérez_lópez"))).isDir());
    // Forty letters that take two bytes each in UTF-8 give a folder name of 80 bytes, so the
    // length in characters and in bytes differ.
    const QString cuarenta = QString(20, QChar(0xF1)) + QString(20, QChar(0xE9));
    login(cuarenta, QStringLiteral("k"));
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
    EXPECT_TRUE(QFileInfo(carpeta->filePath(cuarenta)).isDir());
    // A name the file system refuses: a clear message and nobody logged in.
    dialogos_prueba::limpiar();
    // Linux file systems commonly limit a name to 255 bytes, so 300 letters make the creation of
    // the folder fail.
    login(QString(300, QLatin1Char('x')), QStringLiteral("k"));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("No se pudo crear la carpeta del usuario")));
    EXPECT_TRUE(Form1->modelo().carpeta_usuario.empty());
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    // With nobody logged in there is nothing to save, and closing must not be held back by the
    // failed login.
    EXPECT_TRUE(Form1->close());
}

// One unreadable number stops the whole login, not just its list. Going on with part of the data
// would let the next save replace the user's file with that part.
TEST_F(Usuarios, UnNumeroMaloParaLaEntradaYNoSeSobrescribeNada)
{
    // The bad weight "cien" stands between two valid entries, so a loader that merely skipped it
    // or stopped there would show up as a changed file after closing.
    const std::string ud = "3\r\nPan\r\n100\r\nPan\r\ncien\r\nPan\r\n5\r\n";
    poner(QStringLiteral("ana"), QStringLiteral("ud.dat"), ud);
    poner(QStringLiteral("ana"), QStringLiteral("lactiv.dat"), actividad_ligera);
    poner(QStringLiteral("ana"), QStringLiteral("bsem.dat"), semana_con("2/12/2026"));
    login(QStringLiteral("ana"), QString());
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("ud.dat"))) << textos()[0].toStdString();
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(Form1->modelo().carpeta_usuario.empty());
    // The file was released: closing and another login write freely, and
    // ana's files stay as they were.
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), ud);
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("lactiv.dat")), actividad_ligera);
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("bsem.dat")), semana_con("2/12/2026"));
}

// Unlike a bad number, a list longer than capacidad_dieta lets the user in after a warning, with
// only as many entries in the model as fit.
TEST_F(Usuarios, UnaListaQueNoCabeAvisaYSeConserva)
{
    // The count must stay above capacidad_dieta; if the capacity is raised to 1026 or more, this
    // file fits and the warning is no longer due.
    std::string ud = "1026\r\n";
    for (int i = 0; i < 1026; ++i)
        ud += "Pan\r\n1\r\n";
    poner(QStringLiteral("ana"), QStringLiteral("ud.dat"), ud);
    login(QStringLiteral("ana"), QString());
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("ud.dat")));
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
    EXPECT_EQ(Form1->modelo().num_dieta, capacidad_dieta);
    EXPECT_TRUE(Form1->close());
    // The model holds fewer entries than the file, so saving it would cut the list. ud.dat has to
    // keep its 1026 entries while lactiv.dat is still written as usual.
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), ud);
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("lactiv.dat")), "ninguna\r\n0\r\n0\r\n");
}

TEST_F(Usuarios, UnFicheroQueNoSePuedeLeerParaLaEntrada)
{
    poner(QStringLiteral("ana"), QStringLiteral("ud.dat"), dieta_pan);
    // A folder with the file's name makes reading fail whatever the permissions of the account
    // that runs the tests.
    QDir(carpeta->path()).mkpath(QStringLiteral("ana/lactiv.dat"));
    login(QStringLiteral("ana"), QString());
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("lactiv.dat")));
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("en su lugar hay una carpeta")));
    EXPECT_TRUE(Form1->modelo().carpeta_usuario.empty());
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), dieta_pan);
}

// A personal.dat with its password in plain text still opens, and each later save writes a hashed
// line in its place.
TEST_F(Usuarios, ClaveEnClaroSeAceptaYSeCifraAlGuardar)
{
    poner(QStringLiteral("ana"), QStringLiteral("personal.dat"),
          "mujer\r\n150\r\n300\r\n60,5\r\nana\r\nvieja\r\n55\r\n");
    login(QStringLiteral("ana"), QStringLiteral("vieja"));
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
    EXPECT_EQ(Form1->ComboBox1->texto(), QStringLiteral("mujer"));
    EXPECT_EQ(Form1->SpinEdit1->value(), 120);  // held within the field's range
    EXPECT_EQ(Form1->SpinEdit2->value(), 250);
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("60,5"));
    EXPECT_EQ(Form1->Edit8->text(), QStringLiteral("55"));
    clic(Form1->Button1);
    const QString primera = lineas_personal(QStringLiteral("ana"))[5];
    clic(Form1->Button1);
    const QString segunda = lineas_personal(QStringLiteral("ana"))[5];
    // The same password saved twice must give two different lines, so each save has to hash it
    // anew. Both still verify, as the loop below checks.
    EXPECT_NE(primera, segunda);
    for (const QString& linea : {primera, segunda}) {
        EXPECT_TRUE(es_linea_cifrada(linea.toStdString()));
        EXPECT_TRUE(comprobar_clave(linea.toStdString(), "vieja"));
    }
    EXPECT_FALSE(de(QStringLiteral("ana"), QStringLiteral("personal.dat")).find("vieja")
                 != std::string::npos);
}

// A failed save keeps the window open with the data in memory, so that the user can put the folder
// right and close again without losing changes.
TEST_F(Usuarios, UnaCarpetaDeSoloLecturaMuestraElErrorYNoPierdeNada)
{
    poner(QStringLiteral("ana"), QStringLiteral("ud.dat"), dieta_pan);
    login(QStringLiteral("ana"), QString());
    // No personal.dat yet: the user gives the name, as the gate asks.
    Form1->Edit2->setText(QStringLiteral("ana"));
    // Makes the list differ from the file: the old bytes after the failed close show that nothing
    // was written, and the 999 at the end shows that the change survived.
    Form1->modelo().dieta[0].peso = 999;
    const std::filesystem::path ana = (carpeta->path() + QStringLiteral("/ana")).toStdString();
    poner_solo_lectura(ana);
    dialogos_prueba::limpiar();
    EXPECT_FALSE(Form1->close());
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("No se pudo guardar ud.dat")));
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), dieta_pan);
    // The window goes on working: the next close asks before leaving.
    clic_pestana(4);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 4);
    // Answers the question with no, so the window stays open and the change remains in the model.
    dialogos_prueba::responder(false);
    EXPECT_FALSE(Form1->close());
    quitar_fallo(ana);
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), "1\r\nPan\r\n999\r\n");
}

// Filling the controls must not fire their change signals. Otherwise the calculations would run on
// half-loaded data, with one file read and the next still to come.
TEST_F(Usuarios, LaEntradaCargaSinDispararCambiosYCalculaUnaVezAlFinal)
{
    poner(QStringLiteral("ana"), QStringLiteral("personal.dat"),
          "hombre\r\n30\r\n175\r\n70\r\nana\r\n\r\n65\r\n");
    poner(QStringLiteral("ana"), QStringLiteral("lactiv.dat"),
          "muy ligera\r\n40\r\n1\r\ncorrer\r\n60\r\n");
    // The spies are attached before the login. Both fields do receive new values, 40 and 70, so a
    // count of zero means they were set silently.
    QSignalSpy horas(Form1->SpinEdit5, &CampoEntero::cambio);
    QSignalSpy peso(Form1->Edit1, &QLineEdit::textChanged);
    login(QStringLiteral("ana"), QString());
    EXPECT_EQ(horas.count(), 0);
    EXPECT_EQ(peso.count(), 0);
    EXPECT_EQ(Form1->SpinEdit5->value(), 40);
    // The chain ran after the last file: the worked example's figures.
    EXPECT_EQ(Form1->Label50->text(), QStringLiteral("Gasto energético (diario) = 1898 kcal"));
    EXPECT_EQ(Form1->Label49->text(), QStringLiteral("Gasto energético (diario) = 121 kcal"));
    // The figure is 500 below the sum of the two labels above: 1898 + 121 = 2019, and 2019 - 500 =
    // 1519.
    EXPECT_EQ(Form1->modelo().energia_recomendada, 1519);
    // 70 kg at 1.75 m gives 70 / 3.0625 = 22.86, shown rounded as 23.
    EXPECT_EQ(Form1->Label40->text(), QStringLiteral("I.M.C = 23 (normal)"));
}

namespace {

mode_t modo_de(const QString& ruta)
{
    struct stat datos {};
    // EXPECT is used because ASSERT can't stand in a function that returns a value. If stat fails,
    // the zeroed structure gives mode 0, which matches none of the expected modes.
    EXPECT_EQ(::stat(QFile::encodeName(ruta).constData(), &datos), 0) << ruta.toStdString();
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky,
    // so an unexpected special bit also fails the comparison.
    return datos.st_mode & 07777;
}

void pegar(QWidget* control, const QString& texto)
{
    // Goes through the clipboard and the paste key so that the control's own handling of pasted
    // text runs, which setText would skip.
    QGuiApplication::clipboard()->setText(texto);
    control->setFocus(Qt::MouseFocusReason);
    QTest::keySequence(control, QKeySequence::Paste);
}

void soltar(QWidget* control, const QString& texto)
{
    QMimeData datos;
    datos.setText(texto);
    const QPointF punto = QRectF(control->rect()).center();
    // A drop is preceded by an enter event, in which the control decides whether it takes the
    // text. sendEvent returns only after the event is handled, so the local datos outlives both
    // calls.
    QDragEnterEvent entra(punto.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(control, &entra);
    QDropEvent suelta(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &suelta);
}

} // namespace

// personal.dat and ud.dat are read line by line, so one line break inside a value would shift the
// fields after it. The test tries pasting, dropping and the model itself as ways in.
TEST_F(Usuarios, UnSaltoDeLineaPegadoNoLlegaANingunaLineaNiCarpeta)
{
    // The common mask 022 would leave a folder at 0755 and a file at 0644, so the 0700 and 0600
    // below must come from the program. The old mask is put back because it applies to the whole
    // process.
    const mode_t mascara = ::umask(022);
    login(QStringLiteral("ana"), QStringLiteral("secreta"));
    ::umask(mascara);
    ASSERT_EQ(Form1->PageControl1->currentIndex(), 1);
    // Private to the account whatever the mask.
    EXPECT_EQ(modo_de(carpeta->filePath(QStringLiteral("ana"))), mode_t{0700});
    EXPECT_EQ(modo_de(carpeta->filePath(QStringLiteral("ana/personal.dat"))), mode_t{0600});

    Form1->Edit2->clear();
    pegar(Form1->Edit2, QStringLiteral("ana\n"));
    EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("ana"));
    Form1->Edit8->clear();
    // Breaks and tabs are taken out and the rest is joined: "6", CR, LF, "5", tab becomes "65".
    pegar(Form1->Edit8, QStringLiteral("6\r\n5\t"));
    EXPECT_EQ(Form1->Edit8->text(), QStringLiteral("65"));
    soltar(Form1->ComboBox1->lineEdit(), QStringLiteral("mujer\nx"));
    EXPECT_EQ(Form1->ComboBox1->texto(), QStringLiteral("Seleccionar"));
    clic(Form1->Button1);
    const QStringList lineas = lineas_personal(QStringLiteral("ana"));
    // Still seven lines and the empty rest; a break that had slipped through would make more.
    ASSERT_EQ(lineas.size(), 8);
    EXPECT_EQ(lineas[4], QStringLiteral("ana"));
    EXPECT_TRUE(comprobar_clave(lineas[5].toStdString(), "secreta"));
    EXPECT_EQ(lineas[6], QStringLiteral("65"));

    // A value that still holds a break is refused, and the file keeps its lines.
    Form1->modelo().dieta[0] = {"Pan\r\n1\r\nQueso", 100};
    Form1->modelo().num_dieta = 1;
    dialogos_prueba::limpiar();
    EXPECT_FALSE(Form1->close());
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("ud.dat"))) << textos()[0].toStdString();
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), "<no existe>");
    // Without the refused entry the list can be saved, so the window is able to close.
    Form1->modelo().num_dieta = 0;
    EXPECT_TRUE(Form1->close());
    Form1.reset();

    // The right password still opens the folder, the empty one does not.
    abrir();
    login(QStringLiteral("ana"), QString());
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    login(QStringLiteral("ana"), QStringLiteral("secreta"));
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
    EXPECT_EQ(Form1->Edit8->text(), QStringLiteral("65"));

    // A login name pasted with its line break names the plain folder.
    Form1->Edit5->clear();
    pegar(Form1->Edit5, QStringLiteral("bob\n"));
    Form1->Edit6->setText(QStringLiteral("b"));
    clic(Form1->Button10);
    EXPECT_EQ(Form1->Edit5->text(), QStringLiteral("bob"));
    EXPECT_TRUE(QFileInfo(carpeta->filePath(QStringLiteral("bob"))).isDir());
    for (const QString& nombre : ficheros())
        EXPECT_FALSE(nombre.contains(QLatin1Char('\n'))) << nombre.toStdString();
}

// After a wrong password the data is loaded but the folder must not be written by any of the ways
// tried here: the save button, a change of user or closing.
TEST_F(Usuarios, UnaClaveRechazadaNoEscribeNadaEnEsaCarpeta)
{
    const std::string personal = "hombre\r\n30\r\n175\r\n70\r\nana\r\n" + linea_clave("secreta")
        + "\r\n65\r\n";
    // Written differently from how the program writes numbers: +0100 read and saved again would
    // come back as 100. Even a save without changes would therefore show up in the comparison.
    const std::string ud = "1\r\n" + std::string(70, 'P') + "\r\n+0100\r\n";
    const std::string lactiv = "ligera\r\n1500\r\n1\r\ncorrer\r\n+0100\r\n";
    poner(QStringLiteral("ana"), QStringLiteral("personal.dat"), personal);
    poner(QStringLiteral("ana"), QStringLiteral("ud.dat"), ud);
    poner(QStringLiteral("ana"), QStringLiteral("lactiv.dat"), lactiv);
    const auto intactos = [&] {
        EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("personal.dat")), personal);
        EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), ud);
        EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("lactiv.dat")), lactiv);
        // This file was not there at the start, so its mere existence would give away a save.
        EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("bsem.dat")), "<no existe>");
    };

    login(QStringLiteral("ana"), QStringLiteral("mala"));
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    // Calls the save handler directly, so the refusal has to come from the save itself and not
    // only from the closed tabs.
    Form1->Button1Click();
    login(QStringLiteral("bea"), QStringLiteral("b"));  // the next user change
    intactos();
    login(QStringLiteral("ana"), QStringLiteral("mala"));
    EXPECT_TRUE(Form1->close());  // and closing
    intactos();
}

// Here the hashing happens at login, without pressing save, and replaces only the password line.
// Values outside the fields' ranges, 150 and 300, and the lone LF after 300 stay as they were.
TEST_F(Usuarios, UnaClaveEnClaroSeCifraAlEntrarSinTocarLoDemas)
{
    const std::string antes = "mujer\r\n150\r\n300\n60,5\r\nana\r\nvieja\r\n55\r\n";
    poner(QStringLiteral("ana"), QStringLiteral("personal.dat"), antes);
    login(QStringLiteral("ana"), QStringLiteral("vieja"));
    ASSERT_EQ(Form1->PageControl1->currentIndex(), 1);
    const std::string despues = de(QStringLiteral("ana"), QStringLiteral("personal.dat"));
    const std::string inicio = "mujer\r\n150\r\n300\n60,5\r\nana\r\n";
    // The new size is the untouched beginning, 101 characters of hashed line, its CR LF of 2 bytes
    // and "55\r\n" of 4.
    ASSERT_EQ(despues.size(), inicio.size() + 101 + 2 + 4);
    EXPECT_EQ(despues.substr(0, inicio.size()), inicio);
    EXPECT_TRUE(comprobar_clave(despues.substr(inicio.size(), 101), "vieja"));
    EXPECT_EQ(despues.substr(inicio.size() + 101), "\r\n55\r\n");
    EXPECT_EQ(modo_de(carpeta->filePath(QStringLiteral("ana/personal.dat"))), mode_t{0600});
    // The hashed line takes the same password, and only that one.
    Form1->cambiar_pestana(0);
    login(QStringLiteral("ana"), QString());
    EXPECT_TRUE(Form1->modelo().clave_rechazada);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    login(QStringLiteral("ana"), QStringLiteral("vieja"));
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
}

// Not being able to compute the hash is different from a wrong password: it must give an error box
// and leave nobody logged in, even though the password given is the right one.
TEST_F(Usuarios, SinMemoriaParaComprobarLaClaveLoDiceYNoEntra)
{
    const std::string personal = "hombre\r\n30\r\n175\r\n70\r\nana\r\n" + linea_clave("secreta")
        + "\r\n65\r\n";
    poner(QStringLiteral("ana"), QStringLiteral("personal.dat"), personal);
    simular_fallo_resumen(true);
    login(QStringLiteral("ana"), QStringLiteral("secreta"));
    simular_fallo_resumen(false);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].tipo, dialogos_prueba::Caja::Tipo::error);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("memoria"))) << textos()[0].toStdString();
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(Form1->modelo().carpeta_usuario.empty());
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("personal.dat")), personal);
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), "<no existe>");
}

// If personal.dat can't be written for a new user, the folder just created must go as well, so
// that no user is left without a stored password.
TEST_F(Usuarios, UnaCarpetaNuevaQueNoGuardaSuClaveNoSeQueda)
{
    simular_fallo_escritura_tras(0);
    login(QStringLiteral("eva"), QStringLiteral("e"));
    simular_fallo_escritura_tras(-1);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("personal.dat")));
    EXPECT_FALSE(QFileInfo::exists(carpeta->filePath(QStringLiteral("eva"))));
    EXPECT_TRUE(Form1->modelo().carpeta_usuario.empty());
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
}

// The data files hold one byte per character, so Cyrillic text can't be kept in them. It must be
// refused before a folder is created, also when only the password is at fault, as in the third
// case.
TEST_F(Usuarios, NombresYClavesFueraDeWindows1252SeRechazanSinCrearNada)
{
    const struct {
        QString usuario;
        QString clave;
    } casos[] = {
        {QStringLiteral("Иван"), QStringLiteral("k")},
        {QStringLiteral("Олег"), QStringLiteral("k")},
        {QStringLiteral("ana"), QStringLiteral("пароль")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.usuario.toStdString());
        dialogos_prueba::limpiar();
        login(caso.usuario, caso.clave);
        ASSERT_EQ(cajas().size(), 1);
        EXPECT_TRUE(textos()[0].contains(QStringLiteral("no puede guardar")));
        EXPECT_EQ(ficheros(), QStringList{QStringLiteral("bda.dat")});
        EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    }
    // Nor can such a password be saved on the personal data tab.
    entrar_como(QStringLiteral("ana"), QStringLiteral("k"));
    const std::string personal = de(QStringLiteral("ana"), QStringLiteral("personal.dat"));
    Form1->Edit3->setText(QStringLiteral("пароль"));
    clic(Form1->Button1);
    // A count of one relies on entrar_como leaving no earlier message recorded.
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("no puede guardar")));
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("personal.dat")), personal);
}

// The previous user's lists are saved before anything is done for the next one. When that fails,
// ana stays logged in with her data and bob's folder isn't even created.
TEST_F(Usuarios, SiNoSeGuardaElUsuarioAnteriorNoSeCambiaDeUsuario)
{
    entrar_como(QStringLiteral("ana"), QStringLiteral("a"));
    Form1->modelo().dieta[0] = {"Pan", 250};
    Form1->modelo().num_dieta = 1;
    Form1->cambiar_pestana(0);
    simular_fallo_escritura_tras(0);
    login(QStringLiteral("bob"), QStringLiteral("b"));
    simular_fallo_escritura_tras(-1);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("ud.dat")));
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    EXPECT_EQ(Form1->modelo().carpeta_usuario, "ana");
    EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("ana"));
    EXPECT_EQ(Form1->modelo().num_dieta, 1);
    EXPECT_FALSE(QFileInfo::exists(carpeta->filePath(QStringLiteral("bob"))));
    // With the fault off, closing saves the list that the failed change of user kept in memory.
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), "1\r\nPan\r\n250\r\n");
}

namespace {

// Everything the pages of user data show, control by control.
QStringList lo_que_se_ve(TForm1& ventana)
{
    QStringList visto;
    // The four pages are visited in a fixed order, so lists taken from two windows can be compared
    // entry by entry.
    for (QWidget* pagina : {ventana.TabSheet2, ventana.TabSheet5, ventana.TabSheet4,
                            ventana.TabSheet6}) {
        for (QWidget* control : pagina->findChildren<QWidget*>()) {
            // The control's name goes in front so that a difference points at its control. Labels
            // add their colour and drop-down lists their number of items, since both could linger
            // from the previous user while the text looks right.
            const QString nombre = control->objectName() + QLatin1Char('=');
            if (auto* etiqueta = qobject_cast<QLabel*>(control))
                visto << nombre + etiqueta->text()
                             + etiqueta->palette().color(QPalette::WindowText).name();
            else if (auto* campo = qobject_cast<CampoEntero*>(control))
                visto << nombre + campo->texto();
            else if (auto* desplegable = qobject_cast<QComboBox*>(control))
                visto << nombre + desplegable->currentText() + QLatin1Char('/')
                             + QString::number(desplegable->count());
            else if (auto* edit = qobject_cast<QLineEdit*>(control))
                visto << nombre + edit->text();
            else if (auto* lista = qobject_cast<QTreeWidget*>(control))
                visto << nombre + QString::number(lista->topLevelItemCount());
            else if (auto* barra = qobject_cast<QScrollBar*>(control))
                visto << nombre + QString::number(barra->value());
        }
    }
    return visto;
}

} // namespace

// Compares bea's first login after ana has used the window with bea's first login in a new window.
// Anything of ana's left in a control or a drawing shows up as a difference.
TEST_F(Usuarios, CadaEntradaEmpiezaComoUnProgramaRecienAbierto)
{
    poner(QStringLiteral("ana"), QStringLiteral("personal.dat"),
          "hombre\r\n30\r\n175\r\n70\r\nana\r\n\r\n65\r\n");
    poner(QStringLiteral("ana"), QStringLiteral("ud.dat"), dieta_pan);
    poner(QStringLiteral("ana"), QStringLiteral("lactiv.dat"), actividad_ligera);
    poner(QStringLiteral("ana"), QStringLiteral("bsem.dat"), semana_con("1/12/2026"));
    entrar_como(QStringLiteral("ana"), QString());
    // ana works on every page.
    clic_pestana(2);
    clic(Form1->ComboBox4);
    clic_pestana(4);
    clic(Form1->ComboBox2);
    teclear(Form1->ComboBox2, QStringLiteral("Pa"));
    Form1->SpinEdit3->setValue(80);
    clic_pestana(5);
    clic(Form1->ListView6);
    Form1->ScrollBar1->setValue(60);
    Form1->SpinEdit6->setValue(12);
    // Makes sure that ana's work did leave a trace; otherwise the comparison below could pass with
    // nothing to clear.
    ASSERT_NE(Form1->Label39->text(), QStringLiteral("Energía G.R = 0 kcal"));
    Form1->cambiar_pestana(0);
    login(QStringLiteral("bea"), QStringLiteral("b"));
    ASSERT_EQ(Form1->PageControl1->currentIndex(), 1);
    const QStringList tras_ana = lo_que_se_ve(*Form1);
    // The two paint boxes draw their content and have no text to list, so they are compared as
    // images.
    const QImage barras_tras_ana = Form1->PaintBox1->grab().toImage();
    const QImage pronostico_tras_ana = Form1->PaintBox2->grab().toImage();
    EXPECT_EQ(Form1->modelo().energia_reposo, 0);
    EXPECT_EQ(Form1->modelo().peso_actual, 0);
    EXPECT_TRUE(Form1->close());
    Form1.reset();

    // bea in a freshly started program.
    QDir(carpeta->filePath(QStringLiteral("bea"))).removeRecursively();
    abrir();
    Form1->Timer1->stop();
    login(QStringLiteral("bea"), QStringLiteral("b"));
    ASSERT_EQ(Form1->PageControl1->currentIndex(), 1);
    EXPECT_EQ(tras_ana, lo_que_se_ve(*Form1));
    EXPECT_EQ(barras_tras_ana, Form1->PaintBox1->grab().toImage());
    EXPECT_EQ(pronostico_tras_ana, Form1->PaintBox2->grab().toImage());
}
