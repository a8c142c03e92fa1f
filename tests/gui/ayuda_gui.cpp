/*
 * Drives the main window with the mouse and keyboard events a user would cause, and reads back its
 * files, boxes and lists. SetUp fixes the locale, the date and the working folder, and TearDown
 * undoes them; abrir has to run between them before any helper that uses Form1. Most clicks aim at
 * the centre of a control or row, so the target must be laid out and in view.
 */
#include "ayuda_gui.h"

#include "core/fichero.h"
#include "core/reloj.h"
#include "core/widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace comedal::prueba {

void VentanaPrueba::SetUp()
{
    dialogos_prueba::limpiar();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    reloj_prueba::fijar_fecha(QDate(2026, 12, 15));
    carpeta = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(carpeta->isValid());
    carpeta_anterior = QDir::currentPath();
    QDir::setCurrent(carpeta->path());
}

// The window goes first, while the scratch folder is still current and a simulated failure still
// holds. The process then leaves the folder before carpeta deletes it.
void VentanaPrueba::TearDown()
{
    if (Form1) {
        Form1->hide();
        Form1.reset();
    }
    simular_fallo_escritura_tras(-1);
    simular_fallo_lectura(0);
    QDir::setCurrent(carpeta_anterior);
    carpeta.reset();
    dialogos_prueba::limpiar();
    reloj_prueba::fijar_fecha(QDate());
    QLocale::setDefault(QLocale::c());
}

void VentanaPrueba::poner_bda(const std::string& bytes)
{
    QFile fichero(carpeta->filePath(QStringLiteral("bda.dat")));
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void VentanaPrueba::abrir()
{
    Form1 = std::make_unique<TForm1>();
    Form1->show();
    // The keyboard helpers rely on this: in an inactive window setFocus only notes the widget, and
    // QApplication::focusWidget() doesn't return it.
    QApplication::setActiveWindow(Form1.get());
    // A failed ASSERT leaves only this helper; the test body goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1.get()));
}

// A file that can't be opened gives "<no existe>", so it differs from an empty one, which gives
// "". Zero bytes inside the file are kept.
std::string VentanaPrueba::leer(const QString& fichero) const
{
    QFile entrada(carpeta->filePath(fichero));
    if (!entrada.open(QIODevice::ReadOnly))
        return "<no existe>";
    const QByteArray bytes = entrada.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QStringList VentanaPrueba::ficheros() const
{
    return QDir(carpeta->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                           QDir::Name);
}

QList<dialogos_prueba::Caja> VentanaPrueba::cajas() const
{
    return dialogos_prueba::cajas();
}

QStringList VentanaPrueba::textos() const
{
    QStringList lista;
    for (const auto& caja : dialogos_prueba::cajas())
        lista.append(caja.texto);
    return lista;
}

void VentanaPrueba::clic(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void VentanaPrueba::teclear(QWidget* control, const QString& texto)
{
    // The mouse reason leaves a line edit's text unselected; with the Tab reason it would be
    // selected and the first key would replace it.
    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(control, texto);
}

void VentanaPrueba::entrar_como(const QString& usuario, const QString& clave)
{
    Form1->Edit5->setText(usuario);
    Form1->Edit6->setText(clave);
    clic(Form1->Button10);
    // On failure the boxes are kept and their texts go into the message; they are cleared only
    // after the second tab has come up.
    ASSERT_EQ(Form1->PageControl1->currentIndex(), 1) << textos().join(" | ").toStdString();
    dialogos_prueba::limpiar();
}

void VentanaPrueba::clic_pestana(int indice)
{
    QTabBar* barra = Form1->PageControl1->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(indice).center());
}

bool VentanaPrueba::menu_contextual(QAbstractItemView* lista, const QPoint& punto,
                                    QAction* accion)
{
    // The right button press, then the context-menu request that the
    // platform makes of it.
    QTest::mousePress(lista->viewport(), Qt::RightButton, Qt::NoModifier, punto);
    QContextMenuEvent peticion(QContextMenuEvent::Mouse, punto,
                               lista->viewport()->mapToGlobal(punto));
    // The menu has to open without blocking: with QMenu::exec() this call would not return until
    // the menu closed.
    QApplication::sendEvent(lista->viewport(), &peticion);
    QTest::mouseRelease(lista->viewport(), Qt::RightButton, Qt::NoModifier, punto);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A menu that opened without `accion` among its own entries also gives false; entries of
    // submenus don't count.
    if (!menu || !menu->actions().contains(accion))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(accion).center());
    return true;
}

void VentanaPrueba::elegir_en_desplegable(QComboBox* desplegable, int indice)
{
    desplegable->showPopup();
    QAbstractItemView* vista = desplegable->view();
    const QRect fila = vista->visualRect(vista->model()->index(indice, 0));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, fila.center());
}

void VentanaPrueba::clic_item(QListWidget* vista, QListWidgetItem* item)
{
    ASSERT_NE(item, nullptr);
    // visualItemRect is relative to the viewport and can lie outside it, so the item is scrolled
    // into view before its place is read.
    vista->scrollToItem(item);
    const QRect rect = vista->visualItemRect(item);
    ASSERT_TRUE(vista->viewport()->rect().contains(rect.center()));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void VentanaPrueba::clic_texto(QListWidget* vista, const QString& texto)
{
    const QList<QListWidgetItem*> hallados = vista->findItems(texto, Qt::MatchExactly);
    ASSERT_FALSE(hallados.isEmpty()) << texto.toStdString();
    clic_item(vista, hallados.front());
}

void VentanaPrueba::clic_categoria(int posicion)
{
    // A position out of range gives a null item, which clic_item reports as a failure.
    clic_item(Form1->ListView1, Form1->ListView1->item(posicion));
}

QStringList VentanaPrueba::textos_lista(const QListWidget* vista) const
{
    QStringList lista;
    for (int i = 0; i < vista->count(); ++i)
        lista.append(vista->item(i)->text());
    return lista;
}

QStringList VentanaPrueba::tabular(QWidget* desde, const QList<QWidget*>& orden)
{
    // An editable combo box or a spin box gives the focus to an inner line edit, hence the
    // ancestor test. The first match in `orden` wins, and a widget outside `orden` stands for
    // itself, so a stray stop shows by its own name.
    const auto control_de = [&orden](QWidget* foco) {
        for (QWidget* control : orden) {
            if (foco && (foco == control || control->isAncestorOf(foco)))
                return control;
        }
        return foco;
    };
    desde->setFocus(Qt::TabFocusReason);
    QStringList recorrido;
    // Starting from the control just before the first of `orden`, a right tab order gives exactly
    // nombres(orden). Starting from a in {a, b, c}, it gives b, c and whatever follows c.
    for (qsizetype i = 0; i < orden.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* foco = control_de(QApplication::focusWidget());
        recorrido.append(foco ? foco->objectName() : QStringLiteral("<nadie>"));
    }
    return recorrido;
}

QStringList VentanaPrueba::nombres(const QList<QWidget*>& controles)
{
    QStringList lista;
    for (const QWidget* control : controles)
        lista.append(control->objectName());
    return lista;
}

} // namespace comedal::prueba

// Has to stay in the global namespace, beside QString: GoogleTest finds PrintTo through the
// argument's namespace and would not look in comedal::prueba.
void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}
