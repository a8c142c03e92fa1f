// Pictures of the window, drawn from SVG at whatever size and screen density
// they are shown, and only when first shown.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QImage>
#include <QString>

namespace comedal {

// An icon drawn from the SVG file at `ruta` (a resource path).
QIcon icono_svg(const QString& ruta);

// The SVG at `ruta` drawn `tamano` big at the screen density `densidad`. Uses
// no GUI-thread object, so it may run on any thread.
QImage dibujar_svg(const QString& ruta, QSize tamano, qreal densidad);

// A picture drawn at build time (by scripts/dibujar_logo.cpp) and stored as
// raw pixels in the resource at `ruta`: shown as is, with no copy. A null
// image when the resource is not that picture.
QImage dibujo_guardado(const QString& ruta, QSize tamano);

} // namespace comedal
