// The lock of the data folder: taken, refused with its reason, or gone
// without in a folder where nothing can be written.
#include "ayuda_gui.h"

#include "comun/montajes.h"
#include "core/cerrojo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

using namespace comedal;
using namespace comedal::prueba;
namespace fs = std::filesystem;

namespace {

const QString ya_abierto =
    QStringLiteral("Comedal ya está abierto en esta carpeta. Siga en la ventana abierta, o "
                   "ciérrela antes de abrirlo otra vez.");

void poner(const fs::path& ruta, const QByteArray& bytes, bool viejo)
{
    QFile fichero(QString::fromStdString(ruta.string()));
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(bytes);
    fichero.close();
    if (viejo)
        fs::last_write_time(ruta, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// The error number of writing one byte more into `carpeta`, 0 when it could.
int fallo_de_un_byte(const fs::path& carpeta)
{
    const fs::path prueba = carpeta / "un_byte";
    const int fd = ::open(prueba.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const int numero = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    ::unlink(prueba.c_str());
    return numero;
}

struct Caso {
    const char* nombre;
    // Sets the folder up; false when the fault it makes did not take effect.
    std::function<bool(const fs::path&)> preparar;
    bool abre;         // the window may start
    bool con_cerrojo;  // and holds the lock
    QString caja;      // the error box, empty for none
};

} // namespace

TEST(Cerrojo, SeTomaSeRechazaConSuCausaOSeSigueSinElSoloEnSoloLectura)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString anterior = QDir::currentPath();
    const fs::path base(raiz.path().toStdString());
    const QByteArray propio = QByteArray::number(QCoreApplication::applicationPid());
    int ocupado = -1;

    const Caso casos[] = {
        {"disco lleno",
         [](const fs::path& carpeta) {
             if (!poner_disco_lleno(carpeta, 4096))
                 return false;
             poner(carpeta / "relleno", QByteArray(4096, 'x'), false);
             return fallo_de_un_byte(carpeta) == ENOSPC;
         },
         false, false,
         QStringLiteral("No se pudo crear .comedal.bloqueo: no queda espacio en el disco. Sin él "
                        "Comedal no se abre, para que dos ventanas no escriban a la vez en esta "
                        "carpeta.")},
        {"solo lectura", [](const fs::path& carpeta) { return poner_solo_lectura(carpeta); },
         true, false, {}},
        // A lock left there before the folder became read-only.
        {"solo lectura con un cerrojo viejo",
         [](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo", "4242\ncomedal\nportatil-de-ana\nx\nx\n", true);
             return poner_solo_lectura(carpeta);
         },
         true, false, {}},
        {"cerrojo vacío",
         [](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo", {}, true);
             return true;
         },
         true, true, {}},
        {"cerrojo ilegible",
         [](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo", "\xFF\xFE basura\nsin\nnúmero\n", true);
             return true;
         },
         true, true, {}},
        // One that a starting window has just made, before writing its lines.
        {"cerrojo vacío recién hecho",
         [](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo", {}, false);
             return true;
         },
         false, false, ya_abierto},
        {"cerrojo vacío que un proceso tiene",
         [&ocupado](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo", {}, true);
             ocupado = ::open((carpeta / ".comedal.bloqueo").c_str(), O_RDONLY | O_CLOEXEC);
             return ocupado >= 0 && ::flock(ocupado, LOCK_EX | LOCK_NB) == 0;
         },
         false, false, ya_abierto},
        {"cerrojo de otro ordenador",
         [](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo",
                   "4242\ncomedal\nportatil-de-ana\n0123456789abcdef0123456789abcdef\nx\n", true);
             return true;
         },
         false, false,
         QStringLiteral("Comedal ya está abierto en esta carpeta en el ordenador "
                        "«portatil-de-ana». Si ese ordenador está apagado, Comedal se cerró allí "
                        "sin terminar: borre el fichero %1 y vuelva a abrirlo.")},
        {"carpeta en su lugar",
         [](const fs::path& carpeta) {
             return fs::create_directory(carpeta / ".comedal.bloqueo");
         },
         false, false,
         QStringLiteral("No se pudo crear .comedal.bloqueo: en su lugar hay una carpeta. Sin él "
                        "Comedal no se abre, para que dos ventanas no escriban a la vez en esta "
                        "carpeta.")},
    };
    dialogos_prueba::activar();
    // Cases whose fault this machine cannot make real (no private mount).
    QStringList sin_probar;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const fs::path carpeta = base / caso.nombre;
        ASSERT_TRUE(fs::create_directory(carpeta));
        if (!caso.preparar(carpeta)) {
            quitar_fallo(carpeta);
            sin_probar.append(QString::fromUtf8(caso.nombre));
            continue;
        }
        const QString cerrojo = QString::fromStdString((carpeta / ".comedal.bloqueo").string());
        QFile antes(cerrojo);
        const QByteArray bytes_antes = antes.open(QIODevice::ReadOnly) ? antes.readAll()
                                                                       : QByteArray();
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(carpeta.string())));
        dialogos_prueba::limpiar();
        std::unique_ptr<QLockFile> tomado = tomar_carpeta();
        QStringList textos;
        for (const auto& caja : dialogos_prueba::cajas())
            textos.append(caja.texto);

        EXPECT_EQ(tomado != nullptr, caso.abre);
        EXPECT_EQ(tomado && tomado->isLocked(), caso.con_cerrojo);
        QString caja = caso.caja;
        if (caja.contains(QStringLiteral("%1")))
            caja = caja.arg(cerrojo);
        EXPECT_EQ(textos, caja.isEmpty() ? QStringList() : QStringList{caja});
        QFile despues(cerrojo);
        if (caso.con_cerrojo) {
            ASSERT_TRUE(despues.open(QIODevice::ReadOnly));
            EXPECT_TRUE(despues.readLine().startsWith(propio + '\n'));
        } else if (!QFileInfo(cerrojo).isDir()) {
            // A lock that is not taken is left as it was, or not made.
            EXPECT_EQ(despues.open(QIODevice::ReadOnly) ? despues.readAll() : QByteArray(),
                      bytes_antes);
        }
        tomado.reset();
        // No file of the attempt is left behind.
        EXPECT_EQ(QDir(QString::fromStdString(carpeta.string()))
                      .entryList({QStringLiteral(".comedal.bloqueo.*")},
                                 QDir::AllEntries | QDir::Hidden),
                  QStringList());
        ASSERT_TRUE(QDir::setCurrent(anterior));
        if (ocupado >= 0) {
            ::close(ocupado);
            ocupado = -1;
        }
        quitar_fallo(carpeta);
    }
    if (!sin_probar.isEmpty())
        GTEST_SKIP() << "no private mount here for: " << sin_probar.join(", ").toStdString();
}
