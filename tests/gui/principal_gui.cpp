// Window tests share one QApplication on the offscreen platform; no real
// message box ever opens.
#include "core/aplicacion.h"
#include "core/dialogos.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    comedal::preparar_aplicacion();
    comedal::dialogos_prueba::activar();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
