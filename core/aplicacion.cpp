#include "core/aplicacion.h"

#include <QApplication>
#include <QFont>

#include <fontconfig/fontconfig.h>

namespace comedal {

void preparar_aplicacion()
{
    // The application title; no display name, which Qt would append to the
    // window's own caption.
    QApplication::setApplicationName(QStringLiteral("Comedal"));
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(COMEDAL_ID));
    // The window's faces, mapped to metric-compatible free fonts.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("DejaVu Sans"));
}

FuentesEnParalelo::FuentesEnParalelo()
    : hilo_([] {
          // Qt reads the same default configuration on its first text;
          // fontconfig makes it once, whichever thread asks first.
          FcInit();
      })
{
}

FuentesEnParalelo::~FuentesEnParalelo()
{
    hilo_.join();
}

} // namespace comedal
