// The lock of the data folder: taken, refused with its reason, or gone
// without in a folder where nothing can be written.
#include "ayuda_gui.h"

#include "comun/montajes.h"
#include "core/cerrojo.h"
#include "core/fichero.h"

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
#include <iostream>
#include <string>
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

// A disk fault a case runs under, made real by a mount of its own where the
// machine allows one, and always by the write seam.
enum class Fallo { ninguno, disco_lleno, solo_lectura };

// Makes `fallo` real at `carpeta`; false where it did not take effect. A new
// file system hides what was in the folder: a full disk starts empty.
bool poner_real(Fallo fallo, const fs::path& carpeta)
{
    if (fallo == Fallo::solo_lectura)
        return poner_solo_lectura(carpeta);
    if (!poner_disco_lleno(carpeta, 4096))
        return false;
    poner(carpeta / "relleno", QByteArray(4096, 'x'), false);
    return fallo_de_un_byte(carpeta) == ENOSPC;
}

// Makes `fallo` by the write seam at `carpeta`; the error number a file
// written there then gets.
int poner_simulado(Fallo fallo, const fs::path& carpeta)
{
    simular_fallo_escritura(fallo == Fallo::disco_lleno ? ENOSPC : EROFS, 0, carpeta);
    const Temporal prueba = escribir_temporal(carpeta / "un_byte", "x");
    descartar_temporal(prueba);
    return prueba.numero;
}

struct Caso {
    const char* nombre;
    // Puts the case's files in the folder; false when what it makes did not
    // take effect.
    std::function<bool(const fs::path&)> preparar;
    Fallo fallo;
    bool abre;         // the window may start
    bool con_cerrojo;  // and holds the lock
    QString caja;      // the error box, empty for none
};

QStringList entradas(const fs::path& carpeta)
{
    return QDir(QString::fromStdString(carpeta.string()))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

} // namespace

TEST(Cerrojo, SeTomaSeRechazaConSuCausaOSeSigueSinElSoloEnSoloLectura)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString anterior = QDir::currentPath();
    const fs::path base(raiz.path().toStdString());
    const QByteArray propio = QByteArray::number(QCoreApplication::applicationPid());
    int ocupado = -1;

    const auto nada = [](const fs::path&) { return true; };
    const Caso casos[] = {
        {"disco lleno", nada, Fallo::disco_lleno, false, false,
         QStringLiteral("No se pudo crear .comedal.bloqueo: no queda espacio en el disco. Sin él "
                        "Comedal no se abre, para que dos ventanas no escriban a la vez en esta "
                        "carpeta.")},
        {"solo lectura", nada, Fallo::solo_lectura, true, false, {}},
        // A lock left there before the folder became read-only.
        {"solo lectura con un cerrojo viejo",
         [](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo", "4242\ncomedal\nportatil-de-ana\nx\nx\n", true);
             return true;
         },
         Fallo::solo_lectura, true, false, {}},
        {"cerrojo vacío",
         [](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo", {}, true);
             return true;
         },
         Fallo::ninguno, true, true, {}},
        {"cerrojo ilegible",
         [](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo", "\xFF\xFE basura\nsin\nnúmero\n", true);
             return true;
         },
         Fallo::ninguno, true, true, {}},
        // One that a starting window has just made, before writing its lines.
        {"cerrojo vacío recién hecho",
         [](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo", {}, false);
             return true;
         },
         Fallo::ninguno, false, false, ya_abierto},
        {"cerrojo vacío que un proceso tiene",
         [&ocupado](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo", {}, true);
             ocupado = ::open((carpeta / ".comedal.bloqueo").c_str(), O_RDONLY | O_CLOEXEC);
             return ocupado >= 0 && ::flock(ocupado, LOCK_EX | LOCK_NB) == 0;
         },
         Fallo::ninguno, false, false, ya_abierto},
        {"cerrojo de otro ordenador",
         [](const fs::path& carpeta) {
             poner(carpeta / ".comedal.bloqueo",
                   "4242\ncomedal\nportatil-de-ana\n0123456789abcdef0123456789abcdef\nx\n", true);
             return true;
         },
         Fallo::ninguno, false, false,
         QStringLiteral("Comedal ya está abierto en esta carpeta en el ordenador "
                        "«portatil-de-ana». Si ese ordenador está apagado, Comedal se cerró allí "
                        "sin terminar: borre el fichero %1 y vuelva a abrirlo.")},
        {"carpeta en su lugar",
         [](const fs::path& carpeta) {
             return fs::create_directory(carpeta / ".comedal.bloqueo");
         },
         Fallo::ninguno, false, false,
         QStringLiteral("No se pudo crear .comedal.bloqueo: en su lugar hay una carpeta. Sin él "
                        "Comedal no se abre, para que dos ventanas no escriban a la vez en esta "
                        "carpeta.")},
    };
    // Cases that ran by the seam alone: this machine allows no private mount.
    QStringList sin_montaje;
    const auto probar = [&](const Caso& caso, bool simulado) {
        const std::string nombre = std::string(caso.nombre) + (simulado ? " (simulado)" : "");
        SCOPED_TRACE(nombre);
        const fs::path carpeta = base / nombre;
        ASSERT_TRUE(fs::create_directory(carpeta));
        ASSERT_TRUE(caso.preparar(carpeta));
        if (simulado) {
            ASSERT_EQ(poner_simulado(caso.fallo, carpeta),
                      caso.fallo == Fallo::disco_lleno ? ENOSPC : EROFS);
        } else if (caso.fallo != Fallo::ninguno && !poner_real(caso.fallo, carpeta)) {
            quitar_fallo(carpeta);
            sin_montaje.append(QString::fromUtf8(caso.nombre));
            return;
        }
        const QString cerrojo = QString::fromStdString((carpeta / ".comedal.bloqueo").string());
        QFile antes(cerrojo);
        const QByteArray bytes_antes = antes.open(QIODevice::ReadOnly) ? antes.readAll()
                                                                       : QByteArray();
        QStringList quedan = entradas(carpeta);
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
        // No file of the attempt is left behind; a lock taken goes with it.
        if (caso.con_cerrojo)
            quedan.removeOne(QStringLiteral(".comedal.bloqueo"));
        EXPECT_EQ(entradas(carpeta), quedan);
        ASSERT_TRUE(QDir::setCurrent(anterior));
        if (ocupado >= 0) {
            ::close(ocupado);
            ocupado = -1;
        }
        quitar_fallo(carpeta);
    };
    dialogos_prueba::activar();
    // A fault runs by the seam on every machine, and for real where it can.
    for (const Caso& caso : casos) {
        if (caso.fallo != Fallo::ninguno)
            probar(caso, true);
        probar(caso, false);
    }
    if (!sin_montaje.isEmpty())
        std::cout << "By the write seam alone, no private mount here: "
                  << sin_montaje.join(", ").toStdString() << std::endl;
}
