// What the controls of some pages show when the window starts, so that a
// later moment can show them exactly so again.
#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace comedal {

class EstadoInicial {
public:
    // Records labels (text, colours, size), edits, whole-number fields,
    // drop-downs (items, current item, text), report lists and scroll bars
    // under `pagina`, beside what earlier calls recorded.
    void tomar(QWidget* pagina);
    // Puts every recorded control back, with its signals held, and repaints
    // the drawing boxes.
    void restaurar() const;

private:
    std::vector<std::function<void()>> restauraciones_;
};

} // namespace comedal
