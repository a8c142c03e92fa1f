/*
 * Takes the window manager's close message on X11 before Qt handles it and closes the window from
 * the event loop instead. The native event filter recognises the message and queues an attempt;
 * the attempt calls close() and checks whether a counter moved meanwhile. Only atendida moves that
 * counter, so a close that leaves it unchanged and the window visible counts as lost and is
 * repeated after a pause. Without an X11 connection no filter is installed.
 */
#include "core/peticion_cierre.h"

#include <QGuiApplication>
#include <QList>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace comedal {

namespace {

// Enough to outlast a box being answered; a request refused by the window
// (a save that failed) is never made again.
constexpr int pausa_ms = 200;
constexpr int intentos_maximos = 10;

QList<PeticionCierre*>& vigilantes()
{
    static QList<PeticionCierre*> lista;
    return lista;
}

// Only sends the request; the reply is collected later, so construction does not wait for the
// server. The 1 asks for an existing atom only: an unknown name gives XCB_ATOM_NONE.
xcb_intern_atom_cookie_t pedir_atomo(xcb_connection_t* conexion, const char* nombre)
{
    return xcb_intern_atom(conexion, 1, static_cast<std::uint16_t>(std::strlen(nombre)), nombre);
}

// Waits for the reply if it has not arrived. xcb allocates it with malloc, hence the free.
std::uint32_t leer_atomo(xcb_connection_t* conexion, std::uint32_t galleta)
{
    xcb_intern_atom_reply_t* respuesta
        = xcb_intern_atom_reply(conexion, xcb_intern_atom_cookie_t{galleta}, nullptr);
    if (!respuesta)
        return XCB_ATOM_NONE;
    const std::uint32_t atomo = respuesta->atom;
    std::free(respuesta);
    return atomo;
}

} // namespace

PeticionCierre::PeticionCierre(QWidget* ventana)
    : QObject(ventana), ventana_(ventana)
{
    vigilantes().append(this);
    reintento_.setSingleShot(true);
    reintento_.setInterval(pausa_ms);
    connect(&reintento_, &QTimer::timeout, this, &PeticionCierre::intentar);
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    auto* conexion = x11->connection();
    conexion_ = conexion;
    galleta_protocolos_ = pedir_atomo(conexion, "WM_PROTOCOLS").sequence;
    galleta_borrar_ = pedir_atomo(conexion, "WM_DELETE_WINDOW").sequence;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

PeticionCierre::~PeticionCierre()
{
    vigilantes().removeAll(this);
    if (!conexion_)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    // Uncollected replies would stay held in the connection; once read, the cookies are spent.
    if (!atomos_leidos_) {
        auto* conexion = static_cast<xcb_connection_t*>(conexion_);
        xcb_discard_reply(conexion, galleta_protocolos_);
        xcb_discard_reply(conexion, galleta_borrar_);
    }
}

void PeticionCierre::atendida(const QWindow* ventana)
{
    for (PeticionCierre* vigilante : vigilantes()) {
        if (vigilante->ventana_ && vigilante->ventana_->windowHandle() == ventana)
            ++vigilante->atendidas_;
    }
}

void PeticionCierre::pedir()
{
    // A new request starts the count afresh and replaces a waiting retry; requests arriving before
    // the queued attempt runs share it.
    intentos_ = 0;
    reintento_.stop();
    if (pendiente_)
        return;
    pendiente_ = true;
    // Never inside the X connection's own event handling: the close may
    // open a box and its event loop.
    QMetaObject::invokeMethod(this, &PeticionCierre::intentar, Qt::QueuedConnection);
}

void PeticionCierre::intentar()
{
    // Cleared before close(), whose nested event loop may bring a new request that must queue its
    // own attempt.
    pendiente_ = false;
    // A modal dialog shown by Qt (the print preview, a folder chooser) keeps
    // the window from closing, as it always has.
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!ventana_ || !ventana_->isVisible()
        || (modal && modal->isVisible() && modal != ventana_->windowHandle())) {
        intentos_ = 0;
        return;
    }
    // Closing may destroy the window and this child with it; after that no member may be touched.
    const QPointer<PeticionCierre> sigue(this);
    const unsigned antes = atendidas_;
    ventana_->close();
    if (!sigue)
        return;
    // The increment comes last, so only lost closes count: the tenth gives up, after nine retries.
    if (atendidas_ != antes || !ventana_ || !ventana_->isVisible() || ++intentos_ >= intentos_maximos) {
        intentos_ = 0;
        return;
    }
    // Said on the standard error, so a run under test shows how often it happens.
    qWarning("Comedal: una petici\u00f3n de cierre no lleg\u00f3 a la ventana; se repite.");
    reintento_.start();
}

bool PeticionCierre::nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*)
{
    if (tipo != "xcb_generic_event_t" || !es_peticion_de_cierre(mensaje))
        return false;
    pedir();
    // Keeps Qt from acting on the same message too.
    return true;
}

bool PeticionCierre::es_peticion_de_cierre(const void* evento)
{
    const auto* generico = static_cast<const xcb_generic_event_t*>(evento);
    // The top bit marks an event sent by another client: 0xA1 masked gives 0x21, a client message.
    if ((generico->response_type & 0x7f) != XCB_CLIENT_MESSAGE || !ventana_)
        return false;
    const auto* mensaje = static_cast<const xcb_client_message_event_t*>(evento);
    const QWindow* ventana = ventana_->windowHandle();
    // handle() is tested first because winId() would create a missing native window.
    if (mensaje->format != 32 || !ventana || !ventana->handle() || mensaje->window != ventana->winId())
        return false;
    if (!atomos_leidos_) {
        auto* conexion = static_cast<xcb_connection_t*>(conexion_);
        atomo_protocolos_ = leer_atomo(conexion, galleta_protocolos_);
        atomo_borrar_ = leer_atomo(conexion, galleta_borrar_);
        atomos_leidos_ = true;
    }
    return atomo_protocolos_ != XCB_ATOM_NONE && mensaje->type == atomo_protocolos_
        && mensaje->data.data32[0] == atomo_borrar_;
}

} // namespace comedal
