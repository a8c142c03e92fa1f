// Draws an SVG at build time into raw premultiplied ARGB32 pixels, row after
// row, exactly as the program draws it: the window then shows the logo at
// start-up without drawing it.
//
//   dibujar_logo ENTRADA.svg SALIDA ANCHO ALTO
#include "core/iconos.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "uso: %s ENTRADA.svg SALIDA ANCHO ALTO\n", argv[0]);
        return 2;
    }
    QGuiApplication aplicacion(argc, argv);
    const QSize tamano(std::atoi(argv[3]), std::atoi(argv[4]));
    const QImage imagen = comedal::dibujar_svg(QString::fromLocal8Bit(argv[1]), tamano, 1.0);
    if (imagen.size() != tamano || imagen.format() != QImage::Format_ARGB32_Premultiplied) {
        std::fprintf(stderr, "%s: no se pudo dibujar %s\n", argv[0], argv[1]);
        return 1;
    }
    QFile salida(QString::fromLocal8Bit(argv[2]));
    if (!salida.open(QIODevice::WriteOnly))
        return 1;
    for (int y = 0; y < imagen.height(); ++y) {
        const auto* fila = reinterpret_cast<const char*>(imagen.constScanLine(y));
        if (salida.write(fila, qint64{imagen.width()} * 4) != qint64{imagen.width()} * 4)
            return 1;
    }
    return salida.flush() ? 0 : 1;
}
