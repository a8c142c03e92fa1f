#include "core/cerrojo.h"

#include "core/dialogos.h"
#include "core/fichero.h"
#include "core/texto_qt.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comedal {

namespace {

const QString fichero_cerrojo = QStringLiteral(".comedal.bloqueo");
// A starting window writes its lock's lines right after making the file: an
// empty one younger than this may be on its way.
constexpr std::time_t recien_hecho_s = 2;
// Room for the lines QLockFile writes: process, program, computer and its id.
constexpr std::size_t tamano_cerrojo = 256;

// What a lock file says of its owner, read as QLockFile writes it: process
// number, program, computer name, computer id.
struct Dueno {
    bool legible = false;
    QString ordenador;  // empty when it is this computer
};

Dueno dueno_de(const QByteArray& bytes)
{
    const QList<QByteArray> lineas = bytes.split('\n');
    Dueno dueno;
    bool numero = false;
    dueno.legible = lineas.value(0).toLongLong(&numero) > 0 && numero;
    const QString nombre = QString::fromUtf8(lineas.value(2));
    const QByteArray id = lineas.value(3);
    const bool otro = id.isEmpty() ? !nombre.isEmpty() && nombre != QSysInfo::machineHostName()
                                   : id != QSysInfo::machineUniqueId();
    if (dueno.legible && otro)
        dueno.ordenador = nombre.isEmpty() ? QStringLiteral("?") : nombre;
    return dueno;
}

bool tomar(QLockFile& cerrojo)
{
    if (!cerrojo.tryLock(0))
        return false;
    QFile::setPermissions(fichero_cerrojo, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// Removes a lock file that says nothing of its owner (a crash or a full disk
// left it empty or garbled) when no process holds it: QLockFile keeps its
// file locked with flock while it lives.
bool quitar_si_abandonado()
{
    // Two starts removing at once could remove the lock the first one made.
    QLockFile quitando(fichero_cerrojo + QStringLiteral(".rmlock"));
    if (!quitando.tryLock(0))
        return false;
    const QByteArray ruta = QFile::encodeName(fichero_cerrojo);
    const int fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat datos {};
    QByteArray bytes(4096, '\0');
    const ssize_t leidos = ::read(fd, bytes.data(), bytes.size());
    bytes.truncate(leidos < 0 ? 0 : static_cast<int>(leidos));
    const bool abandonado = ::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode) && leidos >= 0
        && !dueno_de(bytes).legible && std::time(nullptr) - datos.st_mtime >= recien_hecho_s
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return abandonado && ::unlink(ruta.constData()) == 0;
}

// Why no lock file can be made here: makes a file of a lock's size and
// removes it; 0 when it could.
int fallo_al_crear()
{
    const Temporal prueba =
        escribir_temporal(fichero_cerrojo.toStdString(), std::string(tamano_cerrojo, '\n'));
    descartar_temporal(prueba);
    return prueba.numero;
}

void no_se_pudo_crear(const QString& causa)
{
    mostrar_error(QStringLiteral("No se pudo crear %1%2. Sin él Comedal no se abre, para que "
                                 "dos ventanas no escriban a la vez en esta carpeta.")
                      .arg(fichero_cerrojo, causa));
}

} // namespace

std::unique_ptr<QLockFile> tomar_carpeta()
{
    auto cerrojo = std::make_unique<QLockFile>(fichero_cerrojo);
    // A window stays open for hours: only a process that is gone leaves a
    // lock to take over, never an old one.
    cerrojo->setStaleLockTime(0);
    // QLockFile writes past the write seam: under a disk fault that tests
    // simulate here, the lock file fails as any other file would.
    const bool simulado = fallo_simulado_de_escritura(".", tamano_cerrojo) != 0;
    if (!simulado && tomar(*cerrojo))
        return cerrojo;
    if (!simulado && cerrojo->error() == QLockFile::PermissionError)
        // A read-only folder: a second window could not write there either.
        return cerrojo;
    const int numero = fallo_al_crear();
    // Also when a lock was left there before the folder became read-only.
    if (numero == EROFS || numero == EACCES || numero == EPERM)
        return cerrojo;
    if (simulado || cerrojo->error() == QLockFile::UnknownError) {
        no_se_pudo_crear(numero == 0 ? QString()
                                     : QStringLiteral(": ") + a_qstring(causa_escritura(numero)));
        return nullptr;
    }
    if (QFileInfo(fichero_cerrojo).isDir()) {
        no_se_pudo_crear(QStringLiteral(": ") + a_qstring(causa_escritura(EISDIR)));
        return nullptr;
    }
    if (quitar_si_abandonado() && tomar(*cerrojo))
        return cerrojo;
    QFile fichero(fichero_cerrojo);
    const Dueno dueno = dueno_de(fichero.open(QIODevice::ReadOnly) ? fichero.read(4096)
                                                                   : QByteArray());
    if (!dueno.ordenador.isEmpty()) {
        // Nothing here can tell whether that computer still runs it.
        mostrar_error(QStringLiteral("Comedal ya está abierto en esta carpeta en el ordenador "
                                     "«%1». Si ese ordenador está apagado, Comedal se cerró "
                                     "allí sin terminar: borre el fichero %2 y vuelva a "
                                     "abrirlo.")
                          .arg(dueno.ordenador,
                               QDir::toNativeSeparators(QFileInfo(fichero_cerrojo)
                                                            .absoluteFilePath())));
        return nullptr;
    }
    mostrar_error(QStringLiteral("Comedal ya está abierto en esta carpeta. Siga en la "
                                 "ventana abierta, o ciérrela antes de abrirlo otra vez."));
    return nullptr;
}

} // namespace comedal
