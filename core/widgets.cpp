#include "core/widgets.h"

#include "core/texto.h"
#include "core/texto_qt.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace comedal {

CampoEntero::CampoEntero(QWidget* padre, std::int32_t minimo, std::int32_t maximo)
    : QAbstractSpinBox(padre), minimo_(minimo), maximo_(maximo)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &CampoEntero::cambio);
}

std::int32_t CampoEntero::acotar(std::int64_t valor) const
{
    if (minimo_ == 0 && maximo_ == 0)
        return saturar(valor);
    if (valor < minimo_)
        return minimo_;
    if (valor > maximo_)
        return maximo_;
    return static_cast<std::int32_t>(valor);
}

std::int32_t CampoEntero::value() const
{
    return entero_de_texto(a_cp1252(lineEdit()->text())).value_or(minimo_);
}

void CampoEntero::setValue(std::int32_t valor)
{
    const QString texto = QString::number(acotar(valor));
    if (lineEdit()->text() != texto)
        lineEdit()->setText(texto);
}

QString CampoEntero::texto() const
{
    return lineEdit()->text();
}

void CampoEntero::poner_texto(const QString& texto)
{
    lineEdit()->setText(texto);
}

void CampoEntero::stepBy(int pasos)
{
    setValue(acotar(std::int64_t{value()} + pasos));
}

QValidator::State CampoEntero::validate(QString&, int&) const
{
    // Anything may be typed; a text that is no integer reads as the minimum.
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled CampoEntero::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

void CampoEntero::focusOutEvent(QFocusEvent* evento)
{
    // Only a value outside the bounds is rewritten; an empty or non-numeric
    // text stays as typed (it reads as the minimum).
    const std::int32_t valor = value();
    if (acotar(valor) != valor)
        setValue(valor);
    QAbstractSpinBox::focusOutEvent(evento);
}

Desplegable::Desplegable(QWidget* padre, bool solo_lista)
    : QComboBox(padre), solo_lista_(solo_lista)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    if (solo_lista_) {
        lineEdit()->installEventFilter(this);
        lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

QString Desplegable::texto() const
{
    return currentText();
}

void Desplegable::poner_texto(const QString& texto)
{
    setEditText(texto);
}

void Desplegable::anadir_en_orden(const QStringList& elementos)
{
    QStringList lista;
    lista.reserve(count() + elementos.size());
    for (int i = 0; i < count(); ++i)
        lista.append(itemText(i));
    QSet<QString> presentes(lista.cbegin(), lista.cend());
    for (const QString& elemento : elementos) {
        if (!presentes.contains(elemento)) {
            presentes.insert(elemento);
            lista.append(elemento);
        }
    }
    if (lista.size() == count())
        return;
    // One sort and one refill: inserting item by item costs a pass over the
    // list for each new item.
    QCollator orden(QLocale(QLocale::Spanish, QLocale::Spain));
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lista.begin(), lista.end(),
                     [&orden](const QString& a, const QString& b) { return orden(a, b); });
    const QString escrito = currentText();
    const int cursor = lineEdit()->cursorPosition();
    const QSignalBlocker sin_eventos(this);
    clear();
    addItems(lista);
    // Filling the list must not change what the user is typing.
    setCurrentIndex(-1);
    setEditText(escrito);
    lineEdit()->setCursorPosition(cursor);
}

namespace {

bool tecla_que_edita(const QKeyEvent* tecla)
{
    const bool edita = !tecla->text().isEmpty() || tecla->key() == Qt::Key_Delete
        || tecla->matches(QKeySequence::Paste) || tecla->matches(QKeySequence::Cut)
        || tecla->matches(QKeySequence::Undo) || tecla->matches(QKeySequence::Redo);
    const bool navega = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab
        || tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter
        || tecla->key() == Qt::Key_Escape;
    return edita && !navega;
}

} // namespace

bool Desplegable::eventFilter(QObject* objeto, QEvent* evento)
{
    if (solo_lista_ && objeto == lineEdit() && evento->type() == QEvent::KeyPress
        && tecla_que_edita(static_cast<QKeyEvent*>(evento)))
        return true;
    return QComboBox::eventFilter(objeto, evento);
}

void Desplegable::keyPressEvent(QKeyEvent* evento)
{
    // The combo box hands keys straight to its edit part, past any filter.
    if (solo_lista_ && tecla_que_edita(evento)) {
        evento->accept();
        return;
    }
    QComboBox::keyPressEvent(evento);
}

MemoAyuda::MemoAyuda(QWidget* padre) : QPlainTextEdit(padre)
{
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void MemoAyuda::focusInEvent(QFocusEvent* evento)
{
    QPlainTextEdit::focusInEvent(evento);
    emit entrada();
}

VistaLista::VistaLista(QWidget* padre) : QListWidget(padre)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void VistaLista::mousePressEvent(QMouseEvent* evento)
{
    if (!itemAt(evento->position().toPoint())) {
        setCurrentItem(nullptr);
        clearSelection();
        return;
    }
    QListWidget::mousePressEvent(evento);
}

void VistaLista::focusInEvent(QFocusEvent* evento)
{
    // Qt makes the first item current when the focus comes by keyboard, and
    // the window takes a new current item for a selection; only a click or a
    // key press in the list may choose.
    QFocusEvent sin_eleccion(evento->type(), Qt::MouseFocusReason);
    QListWidget::focusInEvent(&sin_eleccion);
}

VistaInforme::VistaInforme(QWidget* padre) : QTreeWidget(padre)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
}

void VistaInforme::focusInEvent(QFocusEvent* evento)
{
    // As in VistaLista: coming in by keyboard must not select a row.
    QFocusEvent sin_eleccion(evento->type(), Qt::MouseFocusReason);
    QTreeWidget::focusInEvent(&sin_eleccion);
}

void VistaInforme::mousePressEvent(QMouseEvent* evento)
{
    if (!itemAt(evento->position().toPoint())) {
        setCurrentItem(nullptr);
        clearSelection();
        return;
    }
    QTreeWidget::mousePressEvent(evento);
}

void poner_texto(QLabel* etiqueta, const QString& texto)
{
    etiqueta->setText(texto);
    etiqueta->adjustSize();
}

} // namespace comedal
