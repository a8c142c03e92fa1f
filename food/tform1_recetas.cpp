#include "core/tform1.h"

#include "food/dialogo_receta.h"

#include <QTabWidget>

namespace comedal {

void TForm1::abrir_receta()
{
    // Ctrl+R works where the button is: on the food tab, past the tab gate.
    if (PageControl1->currentWidget() != TabSheet3)
        return;
    const bool abierto = dialogo_receta_ && dialogo_receta_->isVisible();
    if (!dialogo_receta_)
        dialogo_receta_ = new DialogoReceta(this);
    dialogo_receta_->abrir(modelo_->alimento_sel);
    // An open dialog stays where the user put it.
    if (!abierto) {
        dialogo_receta_->adjustSize();
        dialogo_receta_->move(frameGeometry().center() - dialogo_receta_->rect().center());
    }
    dialogo_receta_->show();
    dialogo_receta_->raise();
    dialogo_receta_->activateWindow();
}

const IndiceNombres& TForm1::indice_alimentos()
{
    return indice();
}

} // namespace comedal
