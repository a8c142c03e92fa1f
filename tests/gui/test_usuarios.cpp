#include "ayuda_gui.h"

#include "comun/montajes.h"
#include "core/fichero.h"
#include "core/widgets.h"
#include "user/clave.h"

#include <QDir>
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

using namespace comedal;
using namespace comedal::prueba;

namespace {

const QString gate =
    QStringLiteral("No puede entrar en los submenús sin antes identificarse como usuario.");
const QString nueva = QStringLiteral("Se ha creado una nueva entrada de usuario.");

class Usuarios : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        poner_bda("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n");
        abrir();
        Form1->Timer1->stop();
    }

    void login(const QString& usuario, const QString& clave)
    {
        Form1->Edit5->setText(usuario);
        Form1->Edit6->setText(clave);
        clic(Form1->Button10);
    }

    // Writes a user's file (raw bytes) before the login.
    void poner(const QString& usuario, const QString& fichero, const std::string& bytes)
    {
        QDir(carpeta->path()).mkpath(usuario);
        QFile salida(carpeta->filePath(usuario + QLatin1Char('/') + fichero));
        ASSERT_TRUE(salida.open(QIODevice::WriteOnly));
        salida.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string de(const QString& usuario, const QString& fichero) const
    {
        return leer(usuario + QLatin1Char('/') + fichero);
    }

    // Lines of personal.dat.
    QStringList lineas_personal(const QString& usuario) const
    {
        return QString::fromLatin1(de(usuario, QStringLiteral("personal.dat")))
            .split(QStringLiteral("\r\n"));
    }
};

const std::string dieta_pan = "1\r\nPan\r\n100\r\n";
const std::string actividad_ligera = "ligera\r\n14\r\n1\r\ncorrer\r\n30\r\n";

std::string semana_con(const std::string& fecha)
{
    std::string bytes = "1\r\n" + fecha + "\r\n2000\r\n50\r\n60\r\n300\r\n";
    for (int i = 0; i < 6; ++i)
        bytes += "\r\n0\r\n0\r\n0\r\n0\r\n";
    return bytes;
}

} // namespace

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
    EXPECT_TRUE(comprobar_clave(lineas[5].toStdString(), "secreta"));
    EXPECT_FALSE(de(QStringLiteral("ana"), QStringLiteral("personal.dat")).find("secreta")
                 != std::string::npos);
    // The lists first appear at closing.
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), "<no existe>");
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), "0\r\n");
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("lactiv.dat")), "ninguna\r\n0\r\n0\r\n");
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("bsem.dat")).size(), 1u + 2 + 7 * 14u);
}

TEST_F(Usuarios, LaPuertaRechazaATodoElQueNoSeHaIdentificado)
{
    QTabBar* barra = Form1->PageControl1->tabBar();
    for (int pestana = 1; pestana < 6; ++pestana) {
        dialogos_prueba::limpiar();
        clic_pestana(pestana);
        EXPECT_EQ(Form1->PageControl1->currentIndex(), 0) << pestana;
        EXPECT_EQ(textos(), QStringList{gate}) << pestana;
    }
    // By keyboard as well.
    dialogos_prueba::limpiar();
    barra->setFocus(Qt::TabFocusReason);
    QTest::keyClick(barra, Qt::Key_Right);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    EXPECT_EQ(textos(), QStringList{gate});

    // A wrong password loads the data but the gate stays shut, also after
    // the password field is cleared.
    login(QStringLiteral("ana"), QStringLiteral("buena"));
    Form1->cambiar_pestana(0);
    Form1->SpinEdit1->setValue(44);
    Form1->Button1Click();
    ASSERT_TRUE(Form1->close());
    Form1.reset();
    abrir();
    Form1->Timer1->stop();
    dialogos_prueba::limpiar();
    login(QStringLiteral("ana"), QStringLiteral("mala"));
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    EXPECT_EQ(Form1->SpinEdit1->value(), 44);
    EXPECT_TRUE(Form1->Edit3->text().isEmpty());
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
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
}

TEST_F(Usuarios, NombresConReservadosAcentosYCuarentaLetras)
{
    teclear(Form1->Edit5, QStringLiteral("a/b c?d.e"));
    EXPECT_EQ(Form1->Edit5->text(), QStringLiteral("a_b_c_d_e"));
    // Pasted text is cleaned when logging in.
    login(QStringLiteral("jos\xE9/p\xE9rez l\xF3pez"), QStringLiteral("k"));
    EXPECT_EQ(Form1->Edit5->text(), QStringLiteral("josé_pérez_lópez"));
    EXPECT_TRUE(QFileInfo(carpeta->filePath(QStringLiteral("josé_pérez_lópez"))).isDir());
    const QString cuarenta = QString(20, QChar(0xF1)) + QString(20, QChar(0xE9));
    login(cuarenta, QStringLiteral("k"));
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
    EXPECT_TRUE(QFileInfo(carpeta->filePath(cuarenta)).isDir());
    // A name the file system refuses: a clear message and nobody logged in.
    dialogos_prueba::limpiar();
    login(QString(300, QLatin1Char('x')), QStringLiteral("k"));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("No se pudo crear la carpeta del usuario")));
    EXPECT_TRUE(Form1->modelo().carpeta_usuario.empty());
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(Form1->close());
}

TEST_F(Usuarios, UnNumeroMaloParaLaEntradaYNoSeSobrescribeNada)
{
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

TEST_F(Usuarios, UnaListaQueNoCabeAvisaYSeConserva)
{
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
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), ud);
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("lactiv.dat")), "ninguna\r\n0\r\n0\r\n");
}

TEST_F(Usuarios, UnFicheroQueNoSePuedeLeerParaLaEntrada)
{
    poner(QStringLiteral("ana"), QStringLiteral("ud.dat"), dieta_pan);
    QDir(carpeta->path()).mkpath(QStringLiteral("ana/lactiv.dat"));
    login(QStringLiteral("ana"), QString());
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("lactiv.dat")));
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("en su lugar hay una carpeta")));
    EXPECT_TRUE(Form1->modelo().carpeta_usuario.empty());
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), dieta_pan);
}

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
    EXPECT_NE(primera, segunda);
    for (const QString& linea : {primera, segunda}) {
        EXPECT_TRUE(es_linea_cifrada(linea.toStdString()));
        EXPECT_TRUE(comprobar_clave(linea.toStdString(), "vieja"));
    }
    EXPECT_FALSE(de(QStringLiteral("ana"), QStringLiteral("personal.dat")).find("vieja")
                 != std::string::npos);
}

TEST_F(Usuarios, UnaCarpetaDeSoloLecturaMuestraElErrorYNoPierdeNada)
{
    poner(QStringLiteral("ana"), QStringLiteral("ud.dat"), dieta_pan);
    login(QStringLiteral("ana"), QString());
    // No personal.dat yet: the user gives the name, as the gate asks.
    Form1->Edit2->setText(QStringLiteral("ana"));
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
    dialogos_prueba::responder(false);
    EXPECT_FALSE(Form1->close());
    quitar_fallo(ana);
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(de(QStringLiteral("ana"), QStringLiteral("ud.dat")), "1\r\nPan\r\n999\r\n");
}

TEST_F(Usuarios, LaEntradaCargaSinDispararCambiosYCalculaUnaVezAlFinal)
{
    poner(QStringLiteral("ana"), QStringLiteral("personal.dat"),
          "hombre\r\n30\r\n175\r\n70\r\nana\r\n\r\n65\r\n");
    poner(QStringLiteral("ana"), QStringLiteral("lactiv.dat"),
          "muy ligera\r\n40\r\n1\r\ncorrer\r\n60\r\n");
    QSignalSpy horas(Form1->SpinEdit5, &CampoEntero::cambio);
    QSignalSpy peso(Form1->Edit1, &QLineEdit::textChanged);
    login(QStringLiteral("ana"), QString());
    EXPECT_EQ(horas.count(), 0);
    EXPECT_EQ(peso.count(), 0);
    EXPECT_EQ(Form1->SpinEdit5->value(), 40);
    // The chain ran after the last file: the worked example's figures.
    EXPECT_EQ(Form1->Label50->text(), QStringLiteral("Gasto energético (diario) = 1898 kcal"));
    EXPECT_EQ(Form1->Label49->text(), QStringLiteral("Gasto energético (diario) = 121 kcal"));
    EXPECT_EQ(Form1->modelo().energia_recomendada, 1519);
    EXPECT_EQ(Form1->Label40->text(), QStringLiteral("I.M.C = 23 (normal)"));
}
