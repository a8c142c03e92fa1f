// The folder dialog of the export and the print preview of the report go
// through here, so tests can answer them without a real modal dialog.
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace comedal {

// The folder the user picks; empty when cancelled.
QString elegir_carpeta(QWidget* padre, const QString& titulo);
// Qt's print preview, A4; `pintar` paints the report on the printer it gets.
void vista_previa(QWidget* padre, const std::function<void(QPrinter*)>& pintar);

namespace dialogos_informe_prueba {

// From now on no real dialog opens: the folder dialog answers with
// `carpeta`, and the preview paints into a PDF file at `pdf`.
void activar(const QString& carpeta, const QString& pdf);
// How many previews were asked for since activar.
int vistas_previas();

} // namespace dialogos_informe_prueba

} // namespace comedal
