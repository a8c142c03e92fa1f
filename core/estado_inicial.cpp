/*
 * Records what the controls of a page show and puts it back later. For each widget found,
 * restauracion picks a branch by type and returns a function holding a copy of the present state;
 * tomar stores these and restaurar runs them in the order recorded, as often as asked. The
 * functions hold guarded pointers, so a control destroyed in the meantime is skipped.
 */
#include "core/estado_inicial.h"

#include "core/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace comedal {

namespace {

// Runs `cambio` on the control, if it still exists, with its signals held.
template<typename Control, typename Cambio>
std::function<void()> sin_senales(Control* control, Cambio cambio)
{
    return [puntero = QPointer<Control>(control), cambio] {
        if (!puntero)
            return;
        // Keeps handlers connected to the control from reacting to the restored value as if the
        // user had entered it.
        const QSignalBlocker bloqueo(puntero.data());
        cambio(*puntero);
    };
}

// The first matching type decides. An empty function means that the control is to be left alone,
// and tomar does not store it.
std::function<void()> restauracion(QWidget* control)
{
    if (auto* etiqueta = qobject_cast<QLabel*>(control)) {
        return sin_senales(etiqueta, [texto = etiqueta->text(), paleta = etiqueta->palette(),
                                      marco = etiqueta->geometry()](QLabel& e) {
            e.setText(texto);
            e.setPalette(paleta);
            // Labels can be resized after the recording, as poner_nutrientes does, so the frame is
            // put back with the text.
            e.setGeometry(marco);
        });
    }
    if (auto* campo = qobject_cast<CampoEntero*>(control))
        return sin_senales(campo, [valor = campo->value()](CampoEntero& c) { c.setValue(valor); });
    if (auto* desplegable = qobject_cast<QComboBox*>(control)) {
        QStringList elementos;
        for (int i = 0; i < desplegable->count(); ++i)
            elementos.append(desplegable->itemText(i));
        // Only the item texts are kept, not icons or data. The order matters: adding to an empty
        // list may select the first item, so the index follows, and -1 selects none; choosing an
        // index rewrites the edit part, so a typed text comes last.
        return sin_senales(desplegable, [elementos, indice = desplegable->currentIndex(),
                                         texto = desplegable->currentText()](QComboBox& d) {
            d.clear();
            d.addItems(elementos);
            d.setCurrentIndex(indice);
            if (d.isEditable())
                d.setEditText(texto);
        });
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // The edit parts of drop-downs and spin fields go with their owners.
        if (qobject_cast<QComboBox*>(edit->parentWidget())
            || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            return {};
        return sin_senales(edit, [texto = edit->text()](QLineEdit& e) { e.setText(texto); });
    }
    if (auto* lista = qobject_cast<QTreeWidget*>(control)) {
        // Report lists start empty and are rebuilt from their tables.
        return sin_senales(lista, [](QTreeWidget& l) { l.clear(); });
    }
    // A scroll area keeps its bars inside a container widget, so the area is the bar's
    // grandparent, not its parent.
    if (auto* barra = qobject_cast<QScrollBar*>(control)) {
        // The list views' own bars follow their contents.
        if (qobject_cast<QAbstractScrollArea*>(barra->parentWidget()->parentWidget()))
            return {};
        return sin_senales(barra, [valor = barra->value()](QScrollBar& b) { b.setValue(valor); });
    }
    if (auto* caja = qobject_cast<CajaDibujo*>(control))
        return [puntero = QPointer<CajaDibujo>(caja)] {
            if (puntero)
                puntero->update();
        };
    return {};
}

} // namespace

void EstadoInicial::tomar(QWidget* pagina)
{
    // Finds descendants at any depth, but not `pagina` itself.
    for (QWidget* control : pagina->findChildren<QWidget*>()) {
        if (auto paso = restauracion(control))
            restauraciones_.push_back(std::move(paso));
    }
}

void EstadoInicial::restaurar() const
{
    for (const auto& paso : restauraciones_)
        paso();
}

} // namespace comedal
