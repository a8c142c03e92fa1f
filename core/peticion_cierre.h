// A window manager's request to close a window, made by the program itself
// until some close handler has seen it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>

class QWidget;
class QWindow;

namespace comedal {

// With a screen reader on, a request Qt delivered right after a message box
// was answered now and then reached no handler, and the person had to ask
// twice. So the request is taken off the X connection and made here, as a
// close the program asks for itself, once more after a moment while nothing
// has seen it.
class PeticionCierre : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit PeticionCierre(QWidget* ventana);
    ~PeticionCierre() override;

    // What a window manager's request does: the window gets a close, again
    // while none reaches a handler.
    void pedir();

    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr* resultado) override;

    // Some close handler has seen a close of `ventana`.
    static void atendida(const QWindow* ventana);

private:
    void intentar();
    bool es_peticion_de_cierre(const void* evento);

    QPointer<QWidget> ventana_;
    QTimer reintento_;
    unsigned atendidas_ = 0;
    int intentos_ = 0;
    bool pendiente_ = false;
    // The X connection's atoms, asked for at once and read when first needed.
    void* conexion_ = nullptr;
    std::uint32_t galleta_protocolos_ = 0;
    std::uint32_t galleta_borrar_ = 0;
    std::uint32_t atomo_protocolos_ = 0;
    std::uint32_t atomo_borrar_ = 0;
    bool atomos_leidos_ = false;
};

} // namespace comedal
