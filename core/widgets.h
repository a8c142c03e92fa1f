// Small controls that behave as the window's elements must.
#pragma once

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QValidator>

class QLineEdit;
class QPainter;

#include <cstdint>
#include <functional>

namespace comedal {

// Drops control characters (line breaks, tabs and the like) from whatever
// reaches an edit, typed, pasted, dropped or set: a value in a file is one
// line, and a break inside it would shift every line after it.
class SinControles : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicion) const override;
};

// Removes control characters from `texto`, moving `posicion` with it.
void quitar_controles(QString& texto, int& posicion);
// Gives the edit a SinControles of its own.
void sin_controles(QLineEdit* edit);

// Whole-number field: its value is the integer in its text, the minimum when
// the text holds none; bounds apply on focus loss or when the program sets
// it, never while typing. Minimum and maximum both 0 mean no bounds.
class CampoEntero : public QAbstractSpinBox {
    Q_OBJECT
    // Qt's accessible spin box reads these, so screen readers announce the
    // value shown and the bounds.
    Q_PROPERTY(int value READ value WRITE setValue USER true)
    Q_PROPERTY(int minimum READ minimo CONSTANT)
    Q_PROPERTY(int maximum READ maximo CONSTANT)
    Q_PROPERTY(int stepSize READ paso CONSTANT)
public:
    CampoEntero(QWidget* padre, std::int32_t minimo, std::int32_t maximo);

    std::int32_t value() const;
    void setValue(std::int32_t valor);
    QString texto() const;
    // The bounds a value is held within; the whole int range for no bounds.
    std::int32_t minimo() const;
    std::int32_t maximo() const;
    int paso() const;

    void stepBy(int pasos) override;
    QValidator::State validate(QString& texto, int& posicion) const override;

signals:
    void cambio();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    std::int32_t acotar(std::int64_t valor) const;

    std::int32_t minimo_;
    std::int32_t maximo_;
};

// Drop-down with an edit part. With `solo_lista` every typed character is
// discarded, so its text comes from the list or from the program.
class Desplegable : public QComboBox {
    Q_OBJECT
public:
    Desplegable(QWidget* padre, bool solo_lista);

    QString texto() const;
    void poner_texto(const QString& texto);
    // No item current, so the first key press or arrow reaches the first
    // item; `texto` shows meanwhile.
    void sin_elemento(const QString& texto);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    bool solo_lista_;
};

// Drawing surface: every paint event calls `pintar`; repaint() paints at once.
class CajaDibujo : public QWidget {
    Q_OBJECT
public:
    explicit CajaDibujo(QWidget* padre);

    std::function<void(QPainter&)> pintar;

signals:
    void pulsado(QPoint punto);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
};

// Windows-style drawing: a rectangle from (x1, y1) to (x2, y2), right and
// bottom excluded, outlined with the pen and filled with the brush.
void rectangulo(QPainter& pintor, int x1, int y1, int x2, int y2);
// Text with its top-left corner at (x, y), on the brush's colour.
void texto_opaco(QPainter& pintor, int x, int y, const QString& texto);

// Read-only help text that never keeps the focus: it reports each entry so
// the window can pass the focus on.
class MemoAyuda : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoAyuda(QWidget* padre);

signals:
    void entrada();

protected:
    void focusInEvent(QFocusEvent* evento) override;
};

// List and small-icon list views: a click on empty space drops the selection,
// which reports the item that loses it; coming in by keyboard chooses nothing.
class VistaLista : public QListWidget {
    Q_OBJECT
public:
    explicit VistaLista(QWidget* padre);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
};

// Report-style list view.
class VistaInforme : public QTreeWidget {
    Q_OBJECT
public:
    explicit VistaInforme(QWidget* padre);

    void poner_columnas(const QStringList& titulos, const QList<int>& anchos);
    // A column that may not be made narrower than `ancho`, above the
    // header's minimum, which the other columns keep.
    void poner_minimo(int columna, int ancho);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
};

// Hands every event of `control` to `filtro` first; true from the filter
// swallows the event. The filter lives as long as the control.
void filtrar_eventos(QObject* control, std::function<bool(QObject*, QEvent*)> filtro);
// Removes every such filter below `raiz`; a window does this before its
// controls are destroyed, since the filters call back into it.
void quitar_filtros(QObject* raiz);

// Every typed character shows as '*'.
void ocultar_con_asteriscos(QLineEdit* edit);

// Labels take the size of their text.
void poner_texto(QLabel* etiqueta, const QString& texto);

} // namespace comedal
