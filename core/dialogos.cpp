/*
 * Shows message, error and Yes/No boxes and holds the caller until the box is closed. In test mode
 * registrar notes the box and returns a queued answer at once; otherwise a QMessageBox on the
 * stack goes to Modalidad::esperar, which runs a nested event loop until the box finishes.
 * Modalidad is one shared event filter, installed on the application while its list of boxes is
 * not empty. Handlers still run inside that loop and may open further boxes, so the list can hold
 * several, the newest last.
 */
#include "core/dialogos.h"

#include "core/peticion_cierre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace comedal {

namespace {

struct EstadoPrueba {
    bool activo = false;
    QList<bool> respuestas;
    QList<dialogos_prueba::Caja> cajas;
    std::function<void()> mientras_abierta;
};

EstadoPrueba& prueba()
{
    static EstadoPrueba estado;
    return estado;
}

// The box is recorded before the hook runs, so the hook finds it in cajas() and can still queue
// its answer. Only questions use up answers: with true and false queued, a message leaves both,
// the next two questions get true and false, and a third gets false.
bool registrar(dialogos_prueba::Caja::Tipo tipo, const QString& titulo, const QString& texto,
               bool no_por_defecto = false)
{
    EstadoPrueba& estado = prueba();
    estado.cajas.append({tipo, titulo, texto, no_por_defecto});
    if (estado.mientras_abierta)
        estado.mientras_abierta();
    if (tipo != dialogos_prueba::Caja::Tipo::pregunta || estado.respuestas.isEmpty())
        return false;
    return estado.respuestas.takeFirst();
}

// Qt drops a window manager's request to close a window that a modal box
// blocks, and nothing of the program sees it: the user's close would be lost.
// So boxes are not modal to Qt; this filter keeps the user's input away from
// the other windows instead, and turns a close asked for one of them into
// the end of the open boxes and a close made again once the handler that
// opened them has finished.
class Modalidad : public QObject {
public:
    static Modalidad& instancia()
    {
        static Modalidad modalidad;
        return modalidad;
    }

    void esperar(QMessageBox& caja)
    {
        caja.setWindowModality(Qt::NonModal);
        // Nested boxes share one installation: the first box puts the filter in and the last one
        // out removes it.
        if (abiertas_.isEmpty())
            qApp->installEventFilter(this);
        abiertas_.append(&caja);
        // A loop of its own with show() stands in for exec(), which would make the box modal
        // again.
        QEventLoop bucle;
        connect(&caja, &QDialog::finished, &bucle, &QEventLoop::quit);
        caja.show();
        caja.raise();
        caja.activateWindow();
        // A box already closed here has sent its quit before the loop began, where it has no
        // effect; entering the loop would then wait for ever.
        if (caja.isVisible())
            bucle.exec(QEventLoop::DialogExec);
        // Removed by address, not as the last entry, along with entries whose box no longer
        // exists.
        abiertas_.removeIf([&caja](const QPointer<QMessageBox>& abierta) {
            return abierta.isNull() || abierta == &caja;
        });
        if (abiertas_.isEmpty())
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Input reaches the QWindow before Qt passes it on to a widget, so stopping it at the
        // window covers the widgets inside.
        if (!objeto->isWindowType() || abiertas_.isEmpty() || !abiertas_.last())
            return false;
        auto* ventana = static_cast<QWindow*>(objeto);
        QMessageBox* caja = abiertas_.last();
        // Input to an open box passes, be it the newest or one beneath it.
        if (es_de_caja(ventana))
            return false;
        switch (evento->type()) {
        case QEvent::Close:
            pedir_cierre(ventana);
            // Refuses this close, so the window stays until the queued one arrives.
            evento->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            // A press on a blocked window brings the newest box forward; the other input below is
            // swallowed without a reaction.
            caja->raise();
            caja->activateWindow();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        // Painting, resizing and the like go through, so blocked windows keep drawing themselves.
        default:
            return false;
        }
    }

private:
    bool es_de_caja(const QWindow* ventana) const
    {
        for (const QPointer<QMessageBox>& caja : abiertas_) {
            if (caja && caja->windowHandle() == ventana)
                return true;
        }
        return false;
    }

    // Ending the boxes only tells their loops to quit. The entries leave `abiertas_` later, in
    // esperar, so the list does not change while it is walked here.
    void pedir_cierre(QWindow* ventana)
    {
        PeticionCierre::atendida(ventana);
        // Closed as unanswered: a question reads No.
        for (const QPointer<QMessageBox>& caja : abiertas_) {
            if (caja)
                caja->done(QDialog::Rejected);
        }
        // The window may be destroyed before the queued call runs; the guarded pointer is null
        // then and nothing is closed.
        QPointer<QWindow> pendiente(ventana);
        QMetaObject::invokeMethod(
            this,
            [pendiente] {
                if (pendiente)
                    pendiente->close();
            },
            Qt::QueuedConnection);
    }

    QList<QPointer<QMessageBox>> abiertas_;
};

} // namespace

void mostrar_mensaje(const QString& texto)
{
    if (prueba().activo) {
        registrar(dialogos_prueba::Caja::Tipo::mensaje, titulo_aplicacion, texto);
        return;
    }
    QMessageBox caja(QMessageBox::Information, titulo_aplicacion, texto, QMessageBox::Ok,
                     QApplication::activeWindow());
    Modalidad::instancia().esperar(caja);
}

void mostrar_error(const QString& texto)
{
    if (prueba().activo) {
        registrar(dialogos_prueba::Caja::Tipo::error, titulo_aplicacion, texto);
        return;
    }
    QMessageBox caja(QMessageBox::Critical, titulo_aplicacion, texto, QMessageBox::Ok,
                     QApplication::activeWindow());
    Modalidad::instancia().esperar(caja);
}

bool preguntar(const QString& titulo, const QString& texto, bool no_por_defecto)
{
    if (prueba().activo)
        return registrar(dialogos_prueba::Caja::Tipo::pregunta, titulo, texto, no_por_defecto);
    QMessageBox caja(QMessageBox::NoIcon, titulo, texto, QMessageBox::Yes | QMessageBox::No,
                     QApplication::activeWindow());
    // Set by hand, so the captions do not depend on a Qt translation being loaded.
    caja.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
    caja.button(QMessageBox::No)->setText(QStringLiteral("No"));
    if (no_por_defecto)
        caja.setDefaultButton(QMessageBox::No);
    Modalidad::instancia().esperar(caja);
    // A box ended through done() has no clicked button, so the comparison gives false.
    return caja.clickedButton() == caja.button(QMessageBox::Yes);
}

namespace dialogos_prueba {

void activar()
{
    prueba().activo = true;
}

void desactivar()
{
    // Recorded boxes, queued answers and the hook stay as they are; limpiar empties those and in
    // turn leaves the mode alone.
    prueba().activo = false;
}

void responder(bool si)
{
    prueba().respuestas.append(si);
}

QList<Caja> cajas()
{
    return prueba().cajas;
}

void limpiar()
{
    prueba().cajas.clear();
    prueba().respuestas.clear();
    prueba().mientras_abierta = nullptr;
}

void mientras_abierta(std::function<void()> accion)
{
    prueba().mientras_abierta = std::move(accion);
}

} // namespace dialogos_prueba

} // namespace comedal
