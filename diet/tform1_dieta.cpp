#include "core/tform1.h"

#include "core/controles.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace comedal {

void TForm1::crear_dieta()
{
    QWidget* p = TabSheet4;
    Label31 = crear_etiqueta(p, "Label31", 8, 8,
                             QStringLiteral("Cálculo de componentes de tu dieta diaria"), true);
    Label41 = crear_etiqueta(p, "Label41", 328, 8, QStringLiteral("FECHA"));
    Edit7 = crear_edit(p, "Edit7", 368, 8, 129, 19);
    Edit7->setReadOnly(true);
    colorear(Edit7, QColor(192, 220, 192), Qt::black);
    QFont sistema(QStringLiteral("System"));
    sistema.setPixelSize(13);
    sistema.setBold(true);
    Edit7->setFont(sistema);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Eliminaralimento1 = PopupMenu1->addAction(QStringLiteral("Eliminar alimento"));
    Eliminaralimento1->setObjectName(QStringLiteral("Eliminaralimento1"));
}

} // namespace comedal
