/*
 * Runs a command-line order and returns its code if there is one; otherwise opens the main window.
 * Reading of the nutrient file starts before QApplication is built, and a second exit, with code
 * 1, follows when the folder's lock can't be had.
 */
#include "core/aplicacion.h"
#include "core/cerrojo.h"
#include "core/tform1.h"
#include "food/nutrientes.h"
#include "informe/linea_ordenes.h"

#include <QApplication>
#include <QLockFile>
#include <QScreen>

int main(int argc, char* argv[])
{
    if (const auto salida = comedal::ejecutar_orden(argc, argv))
        return *salida;

    const comedal::FuentesEnParalelo fuentes;
    // The largest file of the folder, read while Qt starts.
    comedal::NutrientesAnticipados nutrientes(".");
    QApplication aplicacion(argc, argv);
    comedal::preparar_aplicacion();
    const auto cerrojo = comedal::tomar_carpeta();
    if (!cerrojo)
        return 1;

    // Declared after nutrientes and cerrojo, so it is destroyed before both.
    comedal::TForm1 Form1(nullptr, &nutrientes);
    const QRect pantalla = aplicacion.primaryScreen()->availableGeometry();
    Form1.move(pantalla.center() - Form1.rect().center());
    Form1.show();
    return aplicacion.exec();
}
