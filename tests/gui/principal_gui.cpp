// Window tests share one QApplication on the offscreen platform; no real
// message box ever opens.
#include "comun/montajes.h"
#include "core/aplicacion.h"
#include "core/dialogos.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Before Qt starts any thread: the faults a test mounts reach the
    // window's writer thread too.
    comedal::prueba::preparar_montajes();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    comedal::preparar_aplicacion();
    comedal::dialogos_prueba::activar();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
