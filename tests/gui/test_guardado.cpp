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
        // Private to the account, whichever wrote it.
        EXPECT_EQ(QFileInfo(QDir(matada.path()).filePath(ruta)).permissions()
                      & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                         | QFile::WriteOther),
                  QFile::Permissions())
            << ruta.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    CadaCambio, MuerteSubita,
    ::testing::Values(Caso{"dieta", "ana/ud.dat"}, Caso{"quitar_dieta", "ana/ud.dat"},
                      Caso{"borrar_dieta", "ana/ud.dat"}, Caso{"ejercicio", "ana/lactiv.dat"},
                      Caso{"nivel", "ana/lactiv.dat"}, Caso{"horas", "ana/lactiv.dat"},
                      Caso{"semana", "ana/bsem.dat"}, Caso{"quitar_semana", "ana/bsem.dat"},
                      Caso{"alimento_nuevo", "bda.dat"}, Caso{"alimento_cambiado", "bda.dat"},
                      Caso{"alimento_borrado", "bda.dat"}, Caso{"nutrientes", "nutrientes.dat"}),
    [](const auto& info) { return std::string(info.param.cambio); });

// A recipe and its dish are one save: a process killed as soon as the save
// returns has both on disk, never the recipe alone.
TEST(RecetaYPlato, UnaMuerteNoDejaLaRecetaSinSuPlato)
{
    QTemporaryDir carpeta;
    {
        QFile bda(carpeta.filePath(QStringLiteral("bda.dat")));
        ASSERT_TRUE(bda.open(QIODevice::WriteOnly));
        bda.write(bda_prueba.data(), static_cast<qint64>(bda_prueba.size()));
    }
    ejecutar(carpeta.path(), "preparar");
    {
        Escenario escenario(carpeta.path(), "receta", "matar_ya");
        ASSERT_TRUE(escenario.proceso_.waitForFinished(60000));
        ASSERT_EQ(escenario.proceso_.exitStatus(), QProcess::CrashExit);
    }
    const auto ficheros = contenido(carpeta.path());
    ASSERT_TRUE(ficheros.count(QStringLiteral("recetas.dat")));
    EXPECT_TRUE(ficheros.at(QStringLiteral("recetas.dat")).startsWith("Macedonia\r\n"));
    EXPECT_TRUE(ficheros.at(QStringLiteral("bda.dat")).contains("\nMacedonia/"))
        << ficheros.at(QStringLiteral("bda.dat")).toStdString();
}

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

    // A new food through the editor, as "Añadir" does.
    void anadir_alimento(const char* nombre)
    {
        Form1->Form2->Edit1->setText(QString::fromLatin1(nombre));
        Form1->Form2->ComboBox1->poner_texto(QStringLiteral("frutas"));
        for (CampoEntero* campo : {Form1->Form2->SpinEdit1, Form1->Form2->SpinEdit2,
                                   Form1->Form2->SpinEdit3, Form1->Form2->SpinEdit4,
                                   Form1->Form2->SpinEdit5})
            campo->setValue(10);
        Form1->Form2->Button1Click();
    }

    void borrar_alimento(const char* nombre)
    {
        Form1->modelo().alimento_sel = nombre;
        dialogos_prueba::responder(true);
        Form1->Button3Click();
    }

    // Through the first tab, keeping the boxes it shows.
    void cambiar_de_usuario(const QString& usuario)
    {
        Form1->PageControl1->setCurrentIndex(0);
        Form1->Edit5->setText(usuario);
        Form1->Edit6->setText(QStringLiteral("clave"));
        clic(Form1->Button10);
    }

    QStringList errores() const
    {
        QStringList textos;
        for (const dialogos_prueba::Caja& caja : cajas()) {
            if (caja.tipo == dialogos_prueba::Caja::Tipo::error)
                textos.append(caja.texto);
        }
        return textos;
    }

    // A folder in the file's place: nothing can be renamed over it.
    void bloquear(const QString& fichero)
    {
        QFile::remove(carpeta->filePath(fichero));
        ASSERT_TRUE(QDir(carpeta->path()).mkdir(fichero));
    }
    void desbloquear(const QString& fichero)
    {
        ASSERT_TRUE(QDir(carpeta->path()).rmdir(fichero));
    }
};

struct FicheroCambiado {
    const char* ruta;
    const char* marca;  // what the change leaves in it
};

// Each change below reaches these files.
const FicheroCambiado ficheros_cambiados[] = {
    {"bda.dat", "Mango/frutas/10/"},
    {"nutrientes.dat", "\r\nMango/2.5/"},
    {"ana/ud.dat", "Kiwi\r\n100"},
    {"ana/diario.dat", "Kiwi"},
    {"ana/lactiv.dat", "\r\n45\r\n"},
    {"ana/bsem.dat", "15/12/2026"},
};

struct CasoFallo {
    const char* bloqueado;  // the file that cannot be written
    bool cambio_de_usuario;  // else closing
};

class UnFicheroNoSePuedeEscribir : public Guardado,
                                   public ::testing::WithParamInterface<CasoFallo> {};

} // namespace

// Closing and a user change try every file: one that cannot be written keeps
// none of the others from being written, its failure is said in one box with
// its cause, and it stays pending until it has been written.
TEST_P(UnFicheroNoSePuedeEscribir, LosDemasSeEscribenYElQuedaPendiente)
{
    const CasoFallo caso = GetParam();
    const QString bloqueado = QString::fromLatin1(caso.bloqueado);
    anadir_alimento("Mango");
    ValoresNutrientes fibra;
    fibra.valor[0] = 2.5;
    fibra.conocidos = 1;
    Form1->poner_nutrientes_alimento("Mango", fibra);
    comer(QStringLiteral("Kiwi"));
    Form1->ComboBox4->setCurrentIndex(3);
    Form1->SpinEdit4->setValue(45);
    clic(Form1->Button8);
    Form1->Edit7->setText(QStringLiteral("15/12/2026"));
    clic(Form1->Button6);
    for (const FicheroCambiado& fichero : ficheros_cambiados) {
        if (QString::fromLatin1(fichero.ruta) != QStringLiteral("bda.dat")) {
            ASSERT_EQ(leer(QString::fromLatin1(fichero.ruta)), "<no existe>") << fichero.ruta;
        }
    }
    bloquear(bloqueado);
    dialogos_prueba::limpiar();

    if (caso.cambio_de_usuario) {
        cambiar_de_usuario(QStringLiteral("bea"));
        // Only the user's own files keep the user from leaving.
        const bool de_nadie = bloqueado == QStringLiteral("bda.dat")
            || bloqueado == QStringLiteral("nutrientes.dat");
        EXPECT_EQ(Form1->modelo().carpeta_usuario, de_nadie ? "bea" : "ana");
    } else {
        EXPECT_FALSE(Form1->close());
    }
    const QString nombre = QFileInfo(bloqueado).fileName();
    ASSERT_EQ(errores().size(), 1) << textos().join(" | ").toStdString();
    EXPECT_TRUE(errores().front().startsWith(QStringLiteral("No se pudo guardar ") + nombre
                                             + QStringLiteral(": ")))
        << errores().front().toStdString();
    for (const FicheroCambiado& fichero : ficheros_cambiados) {
        if (QString::fromLatin1(fichero.ruta) == bloqueado)
            continue;
        EXPECT_NE(leer(QString::fromLatin1(fichero.ruta)).find(fichero.marca),
                  std::string::npos)
            << fichero.ruta << ": " << leer(QString::fromLatin1(fichero.ruta));
    }

    // Once it can be, the save timer writes it.
    desbloquear(bloqueado);
    Form1->guardar_pendientes();
    Form1->esperar_escrituras();
    for (const FicheroCambiado& fichero : ficheros_cambiados) {
        if (QString::fromLatin1(fichero.ruta) == bloqueado) {
            EXPECT_NE(leer(bloqueado).find(fichero.marca), std::string::npos)
                << fichero.ruta << ": " << leer(bloqueado);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    CadaFichero, UnFicheroNoSePuedeEscribir,
    ::testing::Values(CasoFallo{"bda.dat", false}, CasoFallo{"bda.dat", true},
                      CasoFallo{"nutrientes.dat", false}, CasoFallo{"nutrientes.dat", true},
                      CasoFallo{"ana/ud.dat", false}, CasoFallo{"ana/ud.dat", true},
                      CasoFallo{"ana/diario.dat", false}, CasoFallo{"ana/diario.dat", true}),
    [](const auto& info) {
        std::string nombre = QFileInfo(QString::fromLatin1(info.param.bloqueado))
                                 .completeBaseName().toStdString();
        return nombre + (info.param.cambio_de_usuario ? "_usuario" : "_cierre");
    });

// The writes handed over before a user change are reported as at any other
// time: a failure is said and the file stays pending; a success lets the
// next failure be said again.
TEST_F(Guardado, UnCambioDeUsuarioNoTiraLoQueElEscritorTermino)
{
    bloquear(QStringLiteral("bda.dat"));
    anadir_alimento("Mango");
    Form1->guardar_pendientes();
    cambiar_de_usuario(QStringLiteral("bea"));
    ASSERT_EQ(Form1->modelo().carpeta_usuario, "bea");
    ASSERT_EQ(errores().size(), 1) << textos().join(" | ").toStdString();
    EXPECT_TRUE(errores().front().startsWith(QStringLiteral("No se pudo guardar bda.dat: ")));

    desbloquear(QStringLiteral("bda.dat"));
    Form1->guardar_pendientes();
    Form1->esperar_escrituras();
    EXPECT_NE(leer(QStringLiteral("bda.dat")).find("Mango/"), std::string::npos);

    // This success reaches the window only through the user change.
    anadir_alimento("Papaya");
    Form1->guardar_pendientes();
    cambiar_de_usuario(QStringLiteral("ana"));
    ASSERT_EQ(Form1->modelo().carpeta_usuario, "ana");
    EXPECT_NE(leer(QStringLiteral("bda.dat")).find("Papaya/"), std::string::npos);

    bloquear(QStringLiteral("bda.dat"));
    dialogos_prueba::limpiar();
    anadir_alimento("Pera");
    Form1->guardar_pendientes();
    Form1->esperar_escrituras();
    ASSERT_EQ(errores().size(), 1) << "the new failure is said";
    EXPECT_TRUE(errores().front().startsWith(QStringLiteral("No se pudo guardar bda.dat: ")));
}

// The food table belongs to no user: a change made just before a login is
// written on time while a box of that login is open.
TEST_F(Guardado, LosAlimentosNoEsperanAlInicioDeSesion)
{
    Form1.reset();
    abrir();
    Form1->Timer1->stop();
    anadir_alimento("Mango");
    std::string durante;
    dialogos_prueba::mientras_abierta([&] {
        // The save timer's tick, run by the box's event loop.
        Form1->guardar_pendientes();
        Form1->esperar_escrituras();
        durante = leer(QStringLiteral("bda.dat"));
    });
    cambiar_de_usuario(QStringLiteral("bea"));
    dialogos_prueba::mientras_abierta(nullptr);
    ASSERT_EQ(textos(), QStringList{QStringLiteral("Se ha creado una nueva entrada de usuario.")});
    EXPECT_NE(durante.find("Mango/"), std::string::npos) << durante;
}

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
    for (const char* nombre : {"Mango", "Kiwi"}) {
        anadir_alimento(nombre);
        Form1->guardar_pendientes();
        Form1->esperar_escrituras();
    }
    const std::string esperado = "Viejo/frutas/1/1/1/1/1/\r\n"
                                 "Mango/frutas/10/10/10/10/10/\r\n"
                                 "Kiwi/frutas/10/10/10/10/10/\r\n";
    EXPECT_EQ(leer(QStringLiteral("bda.dat.sesion")), esperado);
    dialogos_prueba::limpiar();
    ASSERT_TRUE(Form1->close());
    EXPECT_EQ(leer(QStringLiteral("bda.dat.sesion")), esperado);
    EXPECT_TRUE(QFileInfo(carpeta->filePath(QStringLiteral("bda.dat"))).isDir());
}

// With bda.dat unreadable, the foods of the session wait in bda.dat.sesion;
// once the session has none left, that file holds again what it held before
// the session (or is gone, if there was none), at the timer and at closing.
TEST_F(Guardado, SinAlimentosDeLaSesionBdaSesionVuelveAComoEstaba)
{
    const std::string viejo = "Viejo/frutas/1/1/1/1/1/\r\n";
    for (const bool habia : {true, false}) {
        SCOPED_TRACE(habia ? "con bda.dat.sesion" : "sin bda.dat.sesion");
        Form1.reset();
        QFile::remove(carpeta->filePath(QStringLiteral("bda.dat.sesion")));
        QFile::remove(carpeta->filePath(QStringLiteral("bda.dat")));
        QDir(carpeta->path()).mkdir(QStringLiteral("bda.dat"));
        if (habia) {
            QFile sesion(carpeta->filePath(QStringLiteral("bda.dat.sesion")));
            ASSERT_TRUE(sesion.open(QIODevice::WriteOnly));
            sesion.write(viejo.data(), static_cast<qint64>(viejo.size()));
        }
        const std::string antes = habia ? viejo : "<no existe>";
        abrir();
        Form1->Timer1->stop();
        ASSERT_EQ(Form1->modelo().num_alimentos, 0);
        anadir_alimento("Mango");
        Form1->guardar_pendientes();
        Form1->esperar_escrituras();
        ASSERT_NE(leer(QStringLiteral("bda.dat.sesion")).find("Mango/"), std::string::npos);

        borrar_alimento("Mango");
        ASSERT_EQ(Form1->modelo().num_alimentos, 0);
        Form1->guardar_pendientes();
        Form1->esperar_escrituras();
        EXPECT_EQ(leer(QStringLiteral("bda.dat.sesion")), antes);

        // Added and deleted again, then straight to closing.
        anadir_alimento("Mango");
        Form1->guardar_pendientes();
        Form1->esperar_escrituras();
        borrar_alimento("Mango");
        dialogos_prueba::limpiar();
        EXPECT_TRUE(Form1->close());
        EXPECT_EQ(leer(QStringLiteral("bda.dat.sesion")), antes);
        EXPECT_TRUE(errores().isEmpty()) << textos().join(" | ").toStdString();
    }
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
