// Whole sessions closed the way a window manager's close button closes the
// window, with real message boxes and a processor kept busy beside them.
#include "ayuda_gui.h"

#include "core/fichero.h"
#include "core/peticion_cierre.h"
#include "core/widgets.h"
#include "food/tform2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <atomic>
#include <cerrno>
#include <thread>

using namespace comedal;
using namespace comedal::prueba;

namespace {

// One processor kept busy for as long as this lives.
class ProcesadorOcupado {
public:
    ProcesadorOcupado()
        : hilo_([](std::stop_token parar) {
              std::atomic<unsigned> cuenta = 0;
              while (!parar.stop_requested())
                  cuenta.fetch_add(1, std::memory_order_relaxed);
          })
    {
    }

private:
    std::jthread hilo_;
};

QMessageBox* caja_abierta()
{
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (auto* caja = qobject_cast<QMessageBox*>(ventana); caja && caja->isVisible())
            return caja;
    }
    return nullptr;
}

// Where in the session the close is asked for.
enum class Momento { caja_de_entrada, tras_entrar, editor_abierto, caja_de_equilibrio, en_un_tic };

const char* nombre(Momento momento)
{
    switch (momento) {
    case Momento::caja_de_entrada:
        return "with the new-user box open";
    case Momento::tras_entrar:
        return "after the login";
    case Momento::editor_abierto:
        return "with the food editor open";
    case Momento::caja_de_equilibrio:
        return "with the equilibrium box open";
    case Momento::en_un_tic:
        return "in a timer tick";
    }
    return "";
}

class CierreBajoCarga : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        dialogos_prueba::desactivar();
        // A user who reads each box for a few ticks of this timer, then
        // presses its first button; when a close is due with a box open, it
        // is asked for on the first tick that sees the box.
        usuario.setInterval(15);
        QObject::connect(&usuario, &QTimer::timeout, [this] {
            QMessageBox* caja = caja_abierta();
            if (!caja) {
                vista = 0;
                return;
            }
            if (cierre_en_caja) {
                cierre_en_caja = false;
                pedir_cierre();
                return;
            }
            if (++vista > 6) {
                vista = 0;
                QTest::mouseClick(caja->buttons().constFirst(), Qt::LeftButton);
            }
        });
        usuario.start();
    }

    void TearDown() override
    {
        usuario.stop();
        dialogos_prueba::activar();
        VentanaPrueba::TearDown();
    }

    // What the platform does on a window manager's close request.
    void pedir_cierre()
    {
        QWindowSystemInterface::handleCloseEvent(Form1->windowHandle());
    }

    // True once the window has closed; false when it is still open long
    // after the request, with every box answered.
    bool cerrada()
    {
        return QTest::qWaitFor([this] { return !Form1->isVisible() && !caja_abierta(); },
                               10000);
    }

    void sesion(Momento momento, const QString& usuario_nuevo)
    {
        // Only a close writes the food file back in its own form.
        poner_bda("Pan/cereales b\xE1sicos/ 250/8/1/50/100/\n");
        abrir();
        Form1->Edit5->setText(usuario_nuevo);
        Form1->Edit6->setText(QStringLiteral("clave"));
        cierre_en_caja = momento == Momento::caja_de_entrada;
        clic(Form1->Button10);
        if (momento == Momento::caja_de_entrada)
            return;
        ASSERT_EQ(Form1->PageControl1->currentIndex(), 1);
        switch (momento) {
        case Momento::tras_entrar:
            clic(Form1->SpinEdit2);
            pedir_cierre();
            break;
        case Momento::editor_abierto:
            clic_pestana(3);
            clic(Form1->Button2);
            ASSERT_TRUE(Form1->Form2->isVisible());
            pedir_cierre();
            break;
        case Momento::caja_de_equilibrio:
            clic_pestana(5);
            cierre_en_caja = true;
            clic(Form1->Button9);
            break;
        case Momento::en_un_tic:
            clic_pestana(4);
            clic(Form1->SpinEdit3);
            Form1->Timer1->start(20);
            tic = QObject::connect(Form1->Timer1, &QTimer::timeout, Form1.get(), [this] {
                QObject::disconnect(tic);
                pedir_cierre();
            });
            break;
        case Momento::caja_de_entrada:
            break;
        }
    }

    QTimer usuario;
    QMetaObject::Connection tic;
    int vista = 0;
    bool cierre_en_caja = false;
};

} // namespace

TEST_F(CierreBajoCarga, LaPrimeraPeticionCierraSiempreYGuarda)
{
    const ProcesadorOcupado ocupado;
    const Momento momentos[] = {Momento::caja_de_entrada, Momento::tras_entrar,
                                Momento::editor_abierto, Momento::caja_de_equilibrio,
                                Momento::en_un_tic};
    QStringList ignoradas;
    int sesiones = 0;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (Momento momento : momentos) {
            const QString usuario_nuevo = QStringLiteral("u%1").arg(sesiones++);
            sesion(momento, usuario_nuevo);
            if (HasFatalFailure())
                return;
            if (!cerrada()) {
                ignoradas.append(QString::fromLatin1(nombre(momento)));
                // The user asks a second time, as they would.
                pedir_cierre();
                cerrada();
            }
            // Every close saved the foods and the user's lists.
            const QString carpeta_usuario = carpeta->filePath(usuario_nuevo);
            for (const char* fichero : {"ud.dat", "lactiv.dat", "bsem.dat"})
                EXPECT_TRUE(QFileInfo::exists(carpeta_usuario + QLatin1Char('/')
                                              + QLatin1String(fichero)))
                    << usuario_nuevo.toStdString() << " " << fichero << ", "
                    << nombre(momento);
            EXPECT_EQ(leer(QStringLiteral("bda.dat")), "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n")
                << nombre(momento);
            Form1.reset();
        }
    }
    EXPECT_EQ(ignoradas, QStringList()) << ignoradas.size() << " of " << sesiones
                                        << " first requests ignored";
}

TEST_F(CierreBajoCarga, MientrasHayUnaCajaLaVentanaNoRecibeTeclasNiClics)
{
    poner_bda("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n");
    abrir();
    Form1->Edit5->setFocus(Qt::MouseFocusReason);
    // Without a box, keys sent to the window reach the field.
    QTest::keyClick(Form1->windowHandle(), Qt::Key_A);
    ASSERT_EQ(Form1->Edit5->text(), QStringLiteral("a"));
    Form1->Edit5->clear();
    QSignalSpy aceptar_pulsado(Form1->Button10, &QPushButton::clicked);
    int cajas_vistas = 0;
    QString texto_con_caja;
    // Runs inside the box's wait: the user types and clicks "Aceptar" on the
    // window behind it, then answers the box.
    QTimer::singleShot(0, [&] {
        QMessageBox* caja = caja_abierta();
        ASSERT_NE(caja, nullptr);
        ++cajas_vistas;
        // The field behind the box is the one that would take the keys.
        Form1->Edit5->setFocus(Qt::OtherFocusReason);
        QWindow* ventana = Form1->windowHandle();
        for (Qt::Key tecla : {Qt::Key_A, Qt::Key_B, Qt::Key_C})
            QTest::keyClick(ventana, tecla);
        const QPoint aceptar =
            Form1->Button10->mapTo(Form1.get(), Form1->Button10->rect().center());
        QTest::mouseClick(ventana, Qt::LeftButton, Qt::NoModifier, aceptar);
        texto_con_caja = Form1->Edit5->text();
        QTest::mouseClick(caja->buttons().constFirst(), Qt::LeftButton);
    });
    // An empty user name: the box asks for one.
    clic(Form1->Button10);
    EXPECT_EQ(cajas_vistas, 1);
    EXPECT_EQ(aceptar_pulsado.count(), 1);
    EXPECT_EQ(texto_con_caja, QString());
    EXPECT_EQ(caja_abierta(), nullptr);
    // With the box gone the window takes keys again.
    QApplication::setActiveWindow(Form1.get());
    Form1->Edit5->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_A);
    EXPECT_EQ(Form1->Edit5->text(), QStringLiteral("a"));
}

namespace {

// Drops the first `cuantos` closes of a window before any handler sees them,
// as Qt now and then dropped a window manager's request.
class CierresPerdidos : public QObject {
public:
    CierresPerdidos(QWindow* ventana, int cuantos) : ventana_(ventana), cuantos_(cuantos)
    {
        ventana->installEventFilter(this);
    }

    int perdidos = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != ventana_ || evento->type() != QEvent::Close || perdidos >= cuantos_)
            return false;
        ++perdidos;
        evento->ignore();
        return true;
    }

private:
    QWindow* ventana_;
    int cuantos_;
};

class PeticionDelGestor : public VentanaPrueba {
protected:
    PeticionCierre* peticion() const { return Form1->findChild<PeticionCierre*>(); }
};

} // namespace

// The request is made again while no close reaches a handler: the window
// closes and saves without the person asking twice.
TEST_F(PeticionDelGestor, UnCierrePerdidoSeHaceOtraVez)
{
    for (int perdidos : {1, 3}) {
        SCOPED_TRACE(perdidos);
        poner_bda("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n");
        abrir();
        entrar_como();
        ASSERT_NE(peticion(), nullptr);
        CierresPerdidos perdida(Form1->windowHandle(), perdidos);
        const QString ud = carpeta->filePath(QStringLiteral("ana/ud.dat"));
        QFile::remove(ud);
        peticion()->pedir();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Form1->isVisible(); }, 10000));
        EXPECT_EQ(perdida.perdidos, perdidos);
        EXPECT_TRUE(QFileInfo::exists(ud));
        EXPECT_EQ(textos(), QStringList());
        Form1.reset();
    }
}

// A close the window saw and refused (a save that failed) is the person's to
// ask for again: made a second time it would ask "¿Desea salir sin guardar?"
// unbidden.
TEST_F(PeticionDelGestor, UnCierreRechazadoNoSeRepite)
{
    poner_bda("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n");
    abrir();
    entrar_como();
    simular_fallo_escritura(ENOSPC, 0, carpeta->filePath(QStringLiteral("ana")).toStdString());
    peticion()->pedir();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !cajas().isEmpty(); }, 10000));
    // Longer than every try the request could make.
    QTest::qWait(3000);
    EXPECT_TRUE(Form1->isVisible());
    for (const dialogos_prueba::Caja& caja : cajas())
        EXPECT_NE(caja.tipo, dialogos_prueba::Caja::Tipo::pregunta) << caja.texto.toStdString();
    EXPECT_TRUE(textos().constFirst().startsWith(QStringLiteral("No se pudo guardar")))
        << textos().constFirst().toStdString();
}

// A window that never gets its close is not asked for ever.
TEST_F(PeticionDelGestor, LosIntentosTienenFin)
{
    poner_bda("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n");
    abrir();
    CierresPerdidos perdida(Form1->windowHandle(), 1000);
    peticion()->pedir();
    QTest::qWait(3000);
    const int hechos = perdida.perdidos;
    EXPECT_GT(hechos, 1);
    QTest::qWait(600);
    EXPECT_EQ(perdida.perdidos, hechos);
    EXPECT_TRUE(Form1->isVisible());
}

// A modal dialog of Qt's own (the print preview, a folder chooser) keeps the
// window open, as Qt keeps it for a request it delivers itself.
TEST_F(PeticionDelGestor, UnDialogoModalDejaLaVentanaAbierta)
{
    poner_bda("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n");
    abrir();
    QDialog modal(Form1.get());
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QGuiApplication::modalWindow(), modal.windowHandle());
    peticion()->pedir();
    QTest::qWait(3000);
    EXPECT_TRUE(Form1->isVisible());
    modal.hide();
    peticion()->pedir();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Form1->isVisible(); }, 10000));
}
