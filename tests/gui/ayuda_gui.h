// A fresh main window in its own scratch working folder for each test.
#pragma once

#include "core/dialogos.h"
#include "core/tform1.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QAbstractItemView;
class QAction;
class QComboBox;
class QPoint;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace comedal::prueba {

class VentanaPrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bda.dat (raw bytes) into the working folder before the window starts.
    void poner_bda(const std::string& bytes);
    // Creates and shows the window; FormCreate runs here.
    void abrir();
    std::string leer(const QString& fichero) const;
    QStringList ficheros() const;
    QList<dialogos_prueba::Caja> cajas() const;
    // Texts of the boxes shown so far.
    QStringList textos() const;

    void clic(QWidget* control);
    void teclear(QWidget* control, const QString& texto);
    // Logs in on the first tab as a user would (a new user the first time)
    // and forgets the boxes shown on the way.
    void entrar_como(const QString& usuario = QStringLiteral("ana"),
                     const QString& clave = QStringLiteral("clave"));
    // Clicks the tab with the mouse, as a user would.
    void clic_pestana(int indice);
    // Right click at `punto` of the list through the window, as the platform
    // delivers it, then a click on `accion` in the menu that opens. False when
    // no menu opened.
    bool menu_contextual(QAbstractItemView* lista, const QPoint& punto, QAction* accion);
    // Opens the drop-down's list and clicks its item `indice`.
    void elegir_en_desplegable(QComboBox* desplegable, int indice);
    // Clicks an item of a list view, or the one with that text, or the
    // category at that place of "B.D. Alimentos".
    void clic_item(QListWidget* vista, QListWidgetItem* item);
    void clic_texto(QListWidget* vista, const QString& texto);
    void clic_categoria(int posicion);
    QStringList textos_lista(const QListWidget* vista) const;
    // Puts the focus in `desde`, presses Tab once for each control of `orden`
    // and gives the name of the control the focus reached each time (the
    // control of `orden` whose edit part has it counts as that control).
    QStringList tabular(QWidget* desde, const QList<QWidget*>& orden);
    static QStringList nombres(const QList<QWidget*>& controles);

    std::unique_ptr<QTemporaryDir> carpeta;
    std::unique_ptr<TForm1> Form1;

private:
    QString carpeta_anterior;
};

} // namespace comedal::prueba

// Readable QStrings in failure messages.
void PrintTo(const QString& texto, std::ostream* salida);
