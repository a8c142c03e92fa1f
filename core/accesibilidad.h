// Names that screen readers announce for the window's input controls.
#pragma once

#include <QStringList>

class QWidget;

namespace comedal {

// Gives every input control of the window the text of the label beside it as
// its accessible name, and that label the control as its buddy. Returns the
// object names of the table that the window does not have.
QStringList poner_nombres_accesibles(QWidget* ventana);

// "ALTURA" -> "Altura": capitals are shouted or spelt out by some readers.
QString como_frase(const QString& texto);

} // namespace comedal
