#include "core/pagina.h"

#include "core/widgets.h"

#include <QEvent>
#include <QWidget>

namespace comedal {

PaginaPerezosa::PaginaPerezosa(std::function<void()> construir,
                               std::function<void()> construida)
    : construir_(std::move(construir)), construida_(std::move(construida))
{
}

void PaginaPerezosa::asegurar() const
{
    if (hecha_)
        return;
    // Set first: the builder reads the controls it has just made.
    hecha_ = true;
    construir_();
    construida_();
    if (pagina_ && pagina_->isVisible()) {
        // Children made inside a page on screen stay hidden until shown, as
        // Qt does for any widget added to a visible parent.
        for (QWidget* hijo : pagina_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!hijo->isWindow() && !hijo->testAttribute(Qt::WA_WState_ExplicitShowHide))
                hijo->show();
        }
    }
}

void PaginaPerezosa::vigilar(QWidget* pagina)
{
    pagina_ = pagina;
    filtrar_eventos(pagina, [this](QObject*, QEvent* evento) {
        if (evento->type() == QEvent::Show)
            asegurar();
        return false;
    });
}

} // namespace comedal
