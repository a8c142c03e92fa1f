#include "core/tform1.h"

#include <QAction>
#include <QMenu>

namespace comedal {

void TForm1::crear_estadistica()
{
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Eliminardadelabase1 = PopupMenu3->addAction(QStringLiteral("Eliminar día"));
    Eliminardadelabase1->setObjectName(QStringLiteral("Eliminardadelabase1"));
}

} // namespace comedal
