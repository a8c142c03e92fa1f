// Renders every tab of the real main window to PNG files for reviewing the
// look: capturas <carpeta de salida>. Runs in a scratch working folder so it
// never touches anybody's data.
#include "core/aplicacion.h"
#include "core/dialogos.h"
#include "core/tform1.h"
#include "core/widgets.h"
#include "food/tform2.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    comedal::preparar_aplicacion();
    comedal::dialogos_prueba::activar();
    if (argc < 2) {
        std::fprintf(stderr, "uso: capturas <carpeta de salida> [bda.dat]\n");
        return 2;
    }
    const QString salida = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(salida);
    QTemporaryDir trabajo;
    if (argc > 2)
        QFile::copy(QString::fromLocal8Bit(argv[2]), trabajo.filePath(QStringLiteral("bda.dat")));
    QDir::setCurrent(trabajo.path());

    comedal::TForm1 Form1;
    Form1.show();
    for (int i = 0; i < Form1.PageControl1->count(); ++i) {
        Form1.PageControl1->setCurrentIndex(i);
        if (Form1.PageControl1->currentWidget() == Form1.TabSheet3
            && Form1.ListView1->count() > 0) {
            // Show a category and one food's details, as a user would see them.
            Form1.ListView1->setCurrentRow(Form1.ListView1->count() - 1);
            if (Form1.ListView2->count() > 0)
                Form1.ListView2->setCurrentRow(0);
        }
        QApplication::processEvents();
        const QString fichero = QDir(salida).filePath(QStringLiteral("pestana_%1.png").arg(i));
        if (!Form1.grab().save(fichero)) {
            std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(fichero));
            return 1;
        }
        std::printf("%s\n", qPrintable(fichero));
    }
    // The food editor as "Añadir/Modificar" opens it on the food shown.
    Form1.Button2Click();
    QApplication::processEvents();
    const QString editor = QDir(salida).filePath(QStringLiteral("editor.png"));
    if (!Form1.Form2->grab().save(editor)) {
        std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(editor));
        return 1;
    }
    std::printf("%s\n", qPrintable(editor));
    Form1.Form2->hide();
    Form1.hide();
    return 0;
}
