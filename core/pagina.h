// Pages of the window whose controls are made the first time they are shown
// or used: starting up pays only for the page it shows.
#pragma once

#include <functional>

class QWidget;

namespace comedal {

class PaginaPerezosa {
public:
    // `construir` makes the page's controls; `construida` runs once they
    // exist, for what every page needs (names, filters, the snapshot).
    PaginaPerezosa(std::function<void()> construir, std::function<void()> construida);

    // Makes the page's controls unless they exist already.
    void asegurar() const;
    bool hecha() const { return hecha_; }
    // The page widget whose showing makes the controls.
    void vigilar(QWidget* pagina);

private:
    std::function<void()> construir_;
    std::function<void()> construida_;
    QWidget* pagina_ = nullptr;
    mutable bool hecha_ = false;
};

// A control of a lazily made page. Reads as the control's pointer; reading it
// makes the page first, so code and tests see the control as if it had been
// there from the start.
template<typename T>
class EnPagina {
public:
    explicit EnPagina(const PaginaPerezosa& pagina) : pagina_(&pagina), origen_(this) {}
    // A copy (in a list of controls, say) reads the window's own member, so
    // it finds the control even when the copy was made before the page.
    EnPagina(const EnPagina& otro) : pagina_(otro.pagina_), origen_(otro.origen_) {}
    EnPagina& operator=(const EnPagina&) = delete;
    EnPagina& operator=(T* control)
    {
        origen_->control_ = control;
        return *this;
    }

    T* get() const
    {
        pagina_->asegurar();
        return origen_->control_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    const PaginaPerezosa* pagina_;
    EnPagina* origen_;
    T* control_ = nullptr;
};

} // namespace comedal
