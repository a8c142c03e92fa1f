/*
 * Shows the folder dialog and the print preview, or answers for them in a test. Both look at one
 * state shared by the whole process: until activar fills it they open real Qt dialogs, and
 * afterwards they return the stored folder or paint straight into a PDF.
 */
#include "informe/dialogos_informe.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace comedal {

namespace {

struct Prueba {
    bool activa = false;
    QString carpeta;
    QString pdf;
    int vistas = 0;
};

Prueba& prueba()
{
    static Prueba estado;
    return estado;
}

void poner_a4(QPrinter& impresora)
{
    impresora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

} // namespace

QString elegir_carpeta(QWidget* padre, const QString& titulo)
{
    if (prueba().activa)
        return prueba().carpeta;
    return QFileDialog::getExistingDirectory(padre, titulo);
}

void vista_previa(QWidget* padre, const std::function<void(QPrinter*)>& pintar)
{
    QPrinter impresora(QPrinter::HighResolution);
    poner_a4(impresora);
    if (prueba().activa) {
        ++prueba().vistas;
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(prueba().pdf);
        pintar(&impresora);
        return;
    }
    QPrintPreviewDialog dialogo(&impresora, padre);
    dialogo.setWindowTitle(QStringLiteral("Informe de Comedal"));
    // Qt emits this whenever the preview needs its pages again, so pintar may run several times.
    // Capturing it by reference holds because exec() blocks until the dialog closes.
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, &dialogo,
                     [&pintar](QPrinter* destino) { pintar(destino); });
    dialogo.exec();
}

namespace dialogos_informe_prueba {

void activar(const QString& carpeta, const QString& pdf)
{
    prueba() = {true, carpeta, pdf, 0};
}

int vistas_previas()
{
    return prueba().vistas;
}

} // namespace dialogos_informe_prueba

} // namespace comedal
