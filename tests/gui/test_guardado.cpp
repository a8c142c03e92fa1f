// Saving as the user goes: a killed window loses at most two seconds, the
// window never waits on the disk, a failed write is said once, and a second
// window on one folder is refused.
#include "ayuda_gui.h"

#include "core/cerrojo.h"
#include "core/fichero.h"
#include "core/widgets.h"
#include "food/tform2.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <map>

using namespace comedal;
using namespace comedal::prueba;

namespace {

const std::string bda_prueba =
    "Kiwi/frutas/61/1/0/15/100/\r\n"
    "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
    "Aceite/aceites y grasas/900/0/100/0/100/\r\n";

// Every file below `carpeta`, by its path there, with its bytes.
std::map<QString, QByteArray> contenido(const QString& carpeta)
{
    std::map<QString, QByteArray> ficheros;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile fichero(ruta);
        EXPECT_TRUE(fichero.open(QIODevice::ReadOnly)) << ruta.toStdString();
        ficheros[QDir(carpeta).relativeFilePath(ruta)] = fichero.readAll();
    }
    return ficheros;
}

void copiar(const QString& desde, const QString& hasta)
{
    for (const auto& [ruta, bytes] : contenido(desde)) {
        QDir(hasta).mkpath(QFileInfo(ruta).path());
        QFile fichero(QDir(hasta).filePath(ruta));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write(bytes);
    }
}

// The real window in a process of its own, in `carpeta`.
class Escenario {
public:
    Escenario(const QString& carpeta, const char* cambio, const char* modo)
    {
        proceso_.setWorkingDirectory(carpeta);
        proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso_.start(QStringLiteral(COMEDAL_ESCENARIO),
                       {QString::fromLatin1(cambio), QString::fromLatin1(modo)});
    }
    ~Escenario()
    {
        proceso_.kill();
        proceso_.waitForFinished();
    }
    QProcess proceso_;
};

void ejecutar(const QString& carpeta, const char* cambio)
{
    Escenario escenario(carpeta, cambio, "cerrar");
    ASSERT_TRUE(escenario.proceso_.waitForFinished(60000));
    ASSERT_EQ(escenario.proceso_.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(escenario.proceso_.exitCode(), 0) << cambio;
}

struct Caso {
    const char* cambio;
    const char* fichero;  // the file the change must reach
};

class MuerteSubita : public ::testing::TestWithParam<Caso> {};

} // namespace

// A process killed two seconds after a change leaves every file as closing
// the window would have left it.
TEST_P(MuerteSubita, LosFicherosQuedanComoAlCerrar)
{
    const Caso caso = GetParam();
    QTemporaryDir matada, cerrada;
    {
        QFile bda(matada.filePath(QStringLiteral("bda.dat")));
        ASSERT_TRUE(bda.open(QIODevice::WriteOnly));
        bda.write(bda_prueba.data(), static_cast<qint64>(bda_prueba.size()));
    }
    ejecutar(matada.path(), "preparar");
    copiar(matada.path(), cerrada.path());
    const auto antes = contenido(matada.path());
    ASSERT_TRUE(antes.count(QString::fromLatin1(caso.fichero)));

    {
        Escenario escenario(matada.path(), caso.cambio, "matar");
        ASSERT_TRUE(escenario.proceso_.waitForReadyRead(60000));
        ASSERT_EQ(escenario.proceso_.readLine().trimmed(), "listo");
        QTest::qWait(2000);
        escenario.proceso_.kill();
        ASSERT_TRUE(escenario.proceso_.waitForFinished());
        ASSERT_EQ(escenario.proceso_.exitStatus(), QProcess::CrashExit);
    }
    ejecutar(cerrada.path(), caso.cambio);

    const auto tras_matar = contenido(matada.path());
    const auto tras_cerrar = contenido(cerrada.path());
    EXPECT_NE(tras_cerrar.at(QString::fromLatin1(caso.fichero)),
              antes.at(QString::fromLatin1(caso.fichero)))
        << "the change must show in its file";
    ASSERT_EQ(tras_matar.size(), tras_cerrar.size());
    for (const auto& [ruta, bytes] : tras_cerrar) {
        ASSERT_TRUE(tras_matar.count(ruta)) << ruta.toStdString();
        EXPECT_EQ(tras_matar.at(ruta).toStdString(), bytes.toStdString()) << ruta.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    CadaCambio, MuerteSubita,
    ::testing::Values(Caso{"dieta", "ana/ud.dat"}, Caso{"quitar_dieta", "ana/ud.dat"},
                      Caso{"borrar_dieta", "ana/ud.dat"}, Caso{"ejercicio", "ana/lactiv.dat"},
                      Caso{"nivel", "ana/lactiv.dat"}, Caso{"horas", "ana/lactiv.dat"},
                      Caso{"semana", "ana/bsem.dat"}, Caso{"quitar_semana", "ana/bsem.dat"},
                      Caso{"alimento_nuevo", "bda.dat"}, Caso{"alimento_cambiado", "bda.dat"},
                      Caso{"alimento_borrado", "bda.dat"}),
    [](const auto& info) { return std::string(info.param.cambio); });

namespace {

class Guardado : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        poner_bda(bda_prueba);
        abrir();
        Form1->Timer1->stop();
        entrar_como();
    }
    void TearDown() override
    {
        simular_escritura_lenta(std::chrono::milliseconds(0));
        VentanaPrueba::TearDown();
    }

    void comer(const QString& alimento)
    {
        teclear(Form1->ComboBox2, alimento);
        Form1->SpinEdit3->setValue(100);
        clic(Form1->Button5);
    }
};

} // namespace

// The save after a change runs on the writer's thread: while a slow disk takes
// half a second over it, the diet box goes on taking keys.
TEST_F(Guardado, LaVentanaNoEsperaAlDisco)
{
    simular_escritura_lenta(std::chrono::milliseconds(500));
    comer(QStringLiteral("Kiwi"));
    Form1->guardar_pendientes();
    ASSERT_TRUE(Form1->guardando());
    Form1->ComboBox2->clear();
    Form1->ComboBox2->poner_texto(QString());
    teclear(Form1->ComboBox2, QStringLiteral("Pa"));
    EXPECT_EQ(Form1->ComboBox2->texto(), QStringLiteral("Pa"));
    EXPECT_TRUE(Form1->guardando()) << "the keys were handled while the write went on";
    EXPECT_EQ(leer(QStringLiteral("ana/ud.dat")), "<no existe>");

    Form1->esperar_escrituras();
    EXPECT_EQ(leer(QStringLiteral("ana/ud.dat")), "1\r\nKiwi\r\n100\r\n");
    EXPECT_TRUE(cajas().isEmpty());
}

// A change is written by the timer alone, within two seconds.
TEST_F(Guardado, ElTemporizadorGuardaSolo)
{
    comer(QStringLiteral("Pan"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return leer(QStringLiteral("ana/ud.dat")) == "1\r\nPan\r\n100\r\n"; }, 2000));
}

// A failed write is shown once, with its cause; the file keeps what it held
// and the next change tries again.
TEST_F(Guardado, UnFalloSeDiceUnaVezYSeReintenta)
{
    comer(QStringLiteral("Kiwi"));
    Form1->guardar_pendientes();
    Form1->esperar_escrituras();
    const std::string guardado = leer(QStringLiteral("ana/ud.dat"));
    ASSERT_EQ(guardado, "1\r\nKiwi\r\n100\r\n");

    simular_fallo_escritura(ENOSPC, 3, carpeta->filePath(QStringLiteral("ana")).toStdString());
    for (const char* alimento : {"Pan", "Aceite"}) {
        comer(QString::fromLatin1(alimento));
        Form1->guardar_pendientes();
        Form1->esperar_escrituras();
        EXPECT_EQ(leer(QStringLiteral("ana/ud.dat")), guardado);
    }
    // The diet and the diary it records each fail, and each says so once.
    ASSERT_EQ(textos(),
              (QStringList{
                  QStringLiteral("No se pudo guardar ud.dat: no queda espacio en el disco."),
                  QStringLiteral("No se pudo guardar diario.dat: no queda espacio en el disco.")}));
    EXPECT_EQ(cajas().front().tipo, dialogos_prueba::Caja::Tipo::error);

    simular_fallo_escritura_tras(-1);
    comer(QStringLiteral("Kiwi"));
    Form1->guardar_pendientes();
    Form1->esperar_escrituras();
    EXPECT_EQ(leer(QStringLiteral("ana/ud.dat")),
              "4\r\nKiwi\r\n100\r\nPan\r\n100\r\nAceite\r\n100\r\nKiwi\r\n100\r\n");
    EXPECT_EQ(cajas().size(), 2);
}

// A login whose password was refused gets nothing written, however it changes
// the lists.
TEST_F(Guardado, SinContrasenaNoSeEscribeNada)
{
    comer(QStringLiteral("Kiwi"));
    ASSERT_TRUE(Form1->close());
    Form1.reset();
    const auto antes = contenido(carpeta->path());
    abrir();
    Form1->Timer1->stop();
    Form1->Edit5->setText(QStringLiteral("ana"));
    Form1->Edit6->setText(QStringLiteral("otra"));
    clic(Form1->Button10);
    dialogos_prueba::limpiar();
    comer(QStringLiteral("Pan"));
    clic(Form1->Button6);
    Form1->guardar_pendientes();
    Form1->esperar_escrituras();
    auto despues = contenido(carpeta->path());
    despues.erase(QStringLiteral("bda.dat"));
    auto esperado = antes;
    esperado.erase(QStringLiteral("bda.dat"));
    EXPECT_EQ(despues, esperado);
}

// bda.dat that could not be read stays as it is: the session's foods are kept
// once in bda.dat.sesion after what earlier sessions left there, whether the
// save came from the timer or from closing.
TEST_F(Guardado, LosAlimentosSinBdaVanASesionUnaVez)
{
    Form1.reset();
    QFile::remove(carpeta->filePath(QStringLiteral("bda.dat")));
    ASSERT_TRUE(QDir(carpeta->path()).mkdir(QStringLiteral("bda.dat")));
    {
        QFile sesion(carpeta->filePath(QStringLiteral("bda.dat.sesion")));
        ASSERT_TRUE(sesion.open(QIODevice::WriteOnly));
        sesion.write("Viejo/frutas/1/1/1/1/1/\r\n");
    }
    abrir();
    Form1->Timer1->stop();
    const auto anadir = [this](const char* nombre) {
        Form1->Form2->Edit1->setText(QString::fromLatin1(nombre));
        Form1->Form2->ComboBox1->poner_texto(QStringLiteral("frutas"));
        for (CampoEntero* campo : {Form1->Form2->SpinEdit1, Form1->Form2->SpinEdit2,
                                   Form1->Form2->SpinEdit3, Form1->Form2->SpinEdit4,
                                   Form1->Form2->SpinEdit5})
            campo->setValue(10);
        Form1->Form2->Button1Click();
        Form1->guardar_pendientes();
        Form1->esperar_escrituras();
    };
    anadir("Mango");
    anadir("Kiwi");
    const std::string esperado = "Viejo/frutas/1/1/1/1/1/\r\n"
                                 "Mango/frutas/10/10/10/10/10/\r\n"
                                 "Kiwi/frutas/10/10/10/10/10/\r\n";
    EXPECT_EQ(leer(QStringLiteral("bda.dat.sesion")), esperado);
    dialogos_prueba::limpiar();
    ASSERT_TRUE(Form1->close());
    EXPECT_EQ(leer(QStringLiteral("bda.dat.sesion")), esperado);
    EXPECT_TRUE(QFileInfo(carpeta->filePath(QStringLiteral("bda.dat"))).isDir());
}

// A second window on the folder is refused and changes nothing; the lock of
// a process that was killed is taken over.
TEST_F(Guardado, UnaVentanaPorCarpeta)
{
    QProcess programa;
    programa.setWorkingDirectory(carpeta->path());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(entorno);
    programa.start(QStringLiteral(COMEDAL_PROGRAMA), {});
    const QString cerrojo = carpeta->filePath(QStringLiteral(".comedal.bloqueo"));
    // Private to the account once taken.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(cerrojo) && (QFile::permissions(cerrojo) & 0x0077) == 0; },
        30000));

    dialogos_prueba::limpiar();
    const auto antes = contenido(carpeta->path());
    EXPECT_EQ(tomar_carpeta(), nullptr);
    EXPECT_EQ(contenido(carpeta->path()), antes);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas().front().texto.startsWith(
        QStringLiteral("Comedal ya está abierto en esta carpeta.")));

    programa.kill();
    ASSERT_TRUE(programa.waitForFinished());
    ASSERT_TRUE(QFile::exists(cerrojo)) << "a killed process leaves its lock";
    dialogos_prueba::limpiar();
    const auto tomada = tomar_carpeta();
    EXPECT_NE(tomada, nullptr);
    EXPECT_TRUE(cajas().isEmpty());
}
