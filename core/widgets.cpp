#include "core/widgets.h"

#include "core/texto.h"
#include "core/texto_qt.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace comedal {

void quitar_controles(QString& texto, int& posicion)
{
    qsizetype destino = 0;
    int nueva_posicion = posicion;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i].category() == QChar::Other_Control) {
            if (i < posicion)
                --nueva_posicion;
            continue;
        }
        texto[destino++] = texto[i];
    }
    texto.truncate(destino);
    posicion = nueva_posicion;
}

QValidator::State SinControles::validate(QString& texto, int& posicion) const
{
    quitar_controles(texto, posicion);
    return Acceptable;
}

void sin_controles(QLineEdit* edit)
{
    edit->setValidator(new SinControles(edit));
}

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

std::int32_t CampoEntero::minimo() const
{
    return acotar(std::numeric_limits<std::int32_t>::min());
}

std::int32_t CampoEntero::maximo() const
{
    return acotar(std::numeric_limits<std::int32_t>::max());
}

int CampoEntero::paso() const
{
    return 1;
}

void CampoEntero::stepBy(int pasos)
{
    setValue(acotar(std::int64_t{value()} + pasos));
}

QValidator::State CampoEntero::validate(QString& texto, int& posicion) const
{
    // Anything may be typed; a text that is no integer reads as the minimum.
    quitar_controles(texto, posicion);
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
    sin_controles(lineEdit());
    if (solo_lista_) {
        lineEdit()->installEventFilter(this);
        lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        // Its text comes from the list: nothing dropped onto it either.
        lineEdit()->setAcceptDrops(false);
        setAcceptDrops(false);
    }
}

QString Desplegable::texto() const
{
    return currentText();
}

void Desplegable::poner_texto(const QString& texto)
{
    if (!solo_lista_) {
        setEditText(texto);
        return;
    }
    // A text from the list makes its item current, so the arrow keys go on
    // from there; any other text shows with no item current.
    const int indice = findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (indice < 0) {
        sin_elemento(texto);
        return;
    }
    setCurrentIndex(indice);
    setEditText(texto);
}

void Desplegable::sin_elemento(const QString& texto)
{
    const QSignalBlocker sin_eventos(this);
    setCurrentIndex(-1);
    setEditText(texto);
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
    if (solo_lista_ && objeto == lineEdit()) {
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::KeyPress && tecla_que_edita(static_cast<QKeyEvent*>(evento)))
            return true;
        if (tipo == QEvent::DragEnter || tipo == QEvent::DragMove || tipo == QEvent::Drop) {
            evento->ignore();
            return true;
        }
    }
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

namespace {

// A press on empty space drops the selection, reporting the item that loses
// it; true when the press was handled so.
bool pulsar_sin_hueco(QAbstractItemView* vista, QMouseEvent* evento)
{
    if (vista->indexAt(evento->position().toPoint()).isValid())
        return false;
    vista->setCurrentIndex(QModelIndex());
    vista->clearSelection();
    return true;
}

// Qt makes the first item current when the focus comes by keyboard, and the
// window takes a new current item for a selection; only a click or a key
// press in the list may choose. The list gets this event instead.
QFocusEvent entrada_sin_eleccion(const QFocusEvent* evento)
{
    return QFocusEvent(evento->type(), Qt::MouseFocusReason);
}

} // namespace

// Not opaque: the drawings leave the first row and column unpainted, where
// the page shows through, on screen and in a grab alike.
CajaDibujo::CajaDibujo(QWidget* padre) : QWidget(padre) {}

void CajaDibujo::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    // The pixels a handler leaves show the page's colour, never stale memory.
    pintor.fillRect(rect(), palette().window());
    pintor.setClipRect(rect());
    if (pintar)
        pintar(pintor);
}

void CajaDibujo::mousePressEvent(QMouseEvent* evento)
{
    emit pulsado(evento->position().toPoint());
}

void rectangulo(QPainter& pintor, int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    const QBrush relleno = pintor.brush();
    pintor.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), relleno);
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    pintor.setBrush(relleno);
}

void texto_opaco(QPainter& pintor, int x, int y, const QString& texto)
{
    const QFontMetrics medidas(pintor.font());
    const QRect caja(x, y, medidas.horizontalAdvance(texto), medidas.height());
    pintor.fillRect(caja, pintor.brush());
    pintor.drawText(caja, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texto);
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
    if (!pulsar_sin_hueco(this, evento))
        QListWidget::mousePressEvent(evento);
}

void VistaLista::focusInEvent(QFocusEvent* evento)
{
    QFocusEvent sin_eleccion = entrada_sin_eleccion(evento);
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
    setFrameShape(QFrame::NoFrame);
    // Columns keep the widths they are given; the last one does not stretch.
    header()->setStretchLastSection(false);
}

void VistaInforme::poner_columnas(const QStringList& titulos, const QList<int>& anchos)
{
    setHeaderLabels(titulos);
    for (qsizetype i = 0; i < anchos.size(); ++i)
        header()->resizeSection(static_cast<int>(i), anchos[i]);
}

void VistaInforme::poner_minimo(int columna, int ancho)
{
    // The header has one minimum for all its columns.
    connect(header(), &QHeaderView::sectionResized, this,
            [this, columna, ancho](int seccion, int, int nuevo) {
                if (seccion == columna && nuevo < ancho)
                    header()->resizeSection(columna, ancho);
            });
}

void VistaInforme::focusInEvent(QFocusEvent* evento)
{
    QFocusEvent sin_eleccion = entrada_sin_eleccion(evento);
    QTreeWidget::focusInEvent(&sin_eleccion);
}

void VistaInforme::mousePressEvent(QMouseEvent* evento)
{
    if (!pulsar_sin_hueco(this, evento))
        QTreeWidget::mousePressEvent(evento);
}

namespace {

class FiltroEventos : public QObject {
public:
    FiltroEventos(QObject* control, std::function<bool(QObject*, QEvent*)> filtro)
        : QObject(control), filtro_(std::move(filtro))
    {
        setObjectName(nombre_filtro);
    }

    static inline const QString nombre_filtro = QStringLiteral("comedal_filtro_eventos");

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        return filtro_(objeto, evento);
    }

private:
    std::function<bool(QObject*, QEvent*)> filtro_;
};

class EstiloAsteriscos : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* control,
                  QStyleHintReturn* respuesta) const override
    {
        if (pista == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(pista, opcion, control, respuesta);
    }
};

} // namespace

void filtrar_eventos(QObject* control, std::function<bool(QObject*, QEvent*)> filtro)
{
    control->installEventFilter(new FiltroEventos(control, std::move(filtro)));
}

void quitar_filtros(QObject* raiz)
{
    const QList<QObject*> filtros =
        raiz->findChildren<QObject*>(FiltroEventos::nombre_filtro, Qt::FindChildrenRecursively);
    qDeleteAll(filtros);
}

void ocultar_con_asteriscos(QLineEdit* edit)
{
    auto* estilo = new EstiloAsteriscos(QStyleFactory::create(edit->style()->name()));
    estilo->setParent(edit);
    edit->setStyle(estilo);
    edit->setEchoMode(QLineEdit::Password);
}

void poner_texto(QLabel* etiqueta, const QString& texto)
{
    etiqueta->setText(texto);
    etiqueta->adjustSize();
}

} // namespace comedal
