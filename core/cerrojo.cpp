#include "core/cerrojo.h"

#include "core/dialogos.h"

#include <QFile>
#include <QLockFile>

namespace comedal {

namespace {

const QString fichero_cerrojo = QStringLiteral(".comedal.bloqueo");

} // namespace

std::unique_ptr<QLockFile> tomar_carpeta()
{
    auto cerrojo = std::make_unique<QLockFile>(fichero_cerrojo);
    // A window stays open for hours: only a process that is gone leaves a
    // lock to take over, never an old one.
    cerrojo->setStaleLockTime(0);
    if (cerrojo->tryLock(0)) {
        QFile::setPermissions(fichero_cerrojo, QFile::ReadOwner | QFile::WriteOwner);
        return cerrojo;
    }
    if (cerrojo->error() == QLockFile::LockFailedError) {
        mostrar_error(QStringLiteral("Comedal ya está abierto en esta carpeta. Siga en la "
                                     "ventana abierta, o ciérrela antes de abrirlo otra vez."));
        return nullptr;
    }
    // A folder where no lock can be made (read-only) cannot be written over by
    // a second window either.
    return cerrojo;
}

} // namespace comedal
