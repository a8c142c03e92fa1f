/*
 * Shows the nutrients of the current diet or of a day from the diary against their reference
 * values and, on request, what each food contributes. mostrar_dieta and mostrar_dia store where
 * the data comes from and fill ModeloNutrientes, whose own roles feed the bars painted by
 * DelegadoBarra. The table by food is made the first time its button is pressed, and
 * alimentos_pedidos then fills it from the live rows or from the entries of the day, depending on
 * which of the two calls came last. The window keeps the address of the Modelo it is given, so
 * that object has to outlive its use here.
 */
#include "diet/ventana_nutrientes.h"

#include "core/texto_qt.h"
#include "informe/exportar.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace comedal {

namespace {

// Green is for bars of nutrients with a minimum, blue for maxima that are still respected and red
// for maxima exceeded. The last one is a cell background that marks missing data.
const QColor color_minimo(40, 140, 60);
const QColor color_maximo(90, 110, 170);
const QColor color_excedido(200, 30, 30);
const QColor color_sin_dato(255, 236, 200);

const QString texto_ayuda = QStringLiteral(
    "Referencias: las ingestas de referencia (IR) del Reglamento (UE) n.º 1169/2011, anexo "
    "XIII, las del «%IR» de las etiquetas (un adulto medio, 2000 kcal); para la fibra, la "
    "ingesta adecuada de adultos de la EFSA (25 g). Grasas saturadas, azúcares y sal son "
    "máximos (en rojo por encima); los demás, mínimos (la barra muestra la parte alcanzada). "
    "«Al menos» indica alimentos sin dato de ese nutriente, que no cuentan como cero.");

const QString texto_nota_dia = QStringLiteral(
    "El diario guarda los totales del día, no los de cada alimento: lo que aporta cada uno se "
    "calcula con la tabla de hoy, y puede no sumar lo que se anotó.");

// valor below 4 stands for the four basic figures, shown without decimals. For the others the size
// of the reference decides: 25 gives one decimal, 1.4 gives two, so that small amounts do not all
// round to nearly the same number. A reference of exactly 10 gets one.
int decimales_de(const ReferenciaNutriente& referencia)
{
    if (referencia.valor < 4)
        return 0;
    return referencia.referencia < 10 ? 2 : 1;
}

QString cifra(double valor, int decimales)
{
    return QString::fromLatin1(decimal_con_coma(valor, decimales));
}

QString cantidad(double valor, const ReferenciaNutriente& referencia)
{
    return cifra(valor, decimales_de(referencia)) + QLatin1Char(' ')
        + QString::fromUtf8(referencia.unidad);
}

// Reads the table from the resources built into the program. If it cannot be opened, the result is
// empty and error says why.
std::vector<ReferenciaNutriente> leer_incluidas(std::string& error)
{
    QFile fichero(QStringLiteral(":/datos/referencias_nutrientes.tsv"));
    if (!fichero.open(QIODevice::ReadOnly)) {
        error = "no se encontró la tabla de referencias";
        return {};
    }
    const QByteArray bytes = fichero.readAll();
    // The view points into the buffer of bytes, which therefore has to stay alive until the
    // parsing is done.
    return leer_referencias(std::string_view(bytes.constData(), bytes.size()), error);
}

} // namespace

// The table is read at the first call and kept until the program ends, so pointers to its elements
// stay valid. A failed read is kept too: later calls return the same empty table and the same
// message without trying again.
const std::vector<ReferenciaNutriente>& referencias_incluidas(std::string& error)
{
    // Must be declared before the table, because the table's initialiser writes into it.
    static std::string error_incluidas;
    static const std::vector<ReferenciaNutriente> referencias = leer_incluidas(error_incluidas);
    error = error_incluidas;
    return referencias;
}

// Tells three cases apart: no data at all, a complete total, and a total in which some foods lack
// the value. A total of 12.5 g with 2 such foods reads «al menos 12,5 g (2 sin dato)», since the
// real amount can only be equal or higher.
QString texto_total(const FiguraNutriente& figura)
{
    if (figura.desconocido)
        return QStringLiteral("sin datos");
    const QString valor = cantidad(figura.total, *figura.referencia);
    if (figura.sin_valor == 0)
        return valor;
    return QStringLiteral("al menos %1 (%2 sin dato)").arg(valor).arg(figura.sin_valor);
}

void ModeloNutrientes::poner(std::vector<FiguraNutriente> figuras)
{
    if (figuras.size() == figuras_.size()) {
        // Same rows: only the values change, and the view repaints them.
        figuras_ = std::move(figuras);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnas - 1));
        return;
    }
    // dataChanged cannot announce rows that appear or vanish, so another number of figures needs a
    // full reset, with the data swapped between its two calls.
    beginResetModel();
    figuras_ = std::move(figuras);
    endResetModel();
}

// A table has no child rows, so Qt's convention asks for 0 under any valid parent; the same holds
// for the columns.
int ModeloNutrientes::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(figuras_.size());
}

int ModeloNutrientes::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : columnas;
}

// Gives texts for display and, under two roles of its own, the raw values the bar is drawn from.
// Each row reads its reference through a pointer, so the references must live as long as the
// figures shown.
QVariant ModeloNutrientes::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const FiguraNutriente& f = figuras_[static_cast<std::size_t>(indice.row())];
    const ReferenciaNutriente& r = *f.referencia;
    switch (rol) {
    case Qt::DisplayRole:
        switch (indice.column()) {
        case nutriente:
            return QString::fromUtf8(r.nombre);
        case total:
            return texto_total(f);
        case etiqueta:
            return (r.maximo ? QStringLiteral("máx. ") : QString()) + cantidad(r.referencia, r);
        case propia:
            return f.propia ? cantidad(*f.propia, r) : QString();
        case parte:
            // An unknown share is left blank, because 0 % would claim that nothing was eaten. A
            // share of 0.45 with one food lacking data reads «≥ 45 %».
            if (f.desconocido)
                return QString();
            return (f.sin_valor > 0 ? QStringLiteral("≥ ") : QString())
                + cifra(f.parte * 100.0, 0) + QStringLiteral(" %");
        }
        break;
    case Qt::ToolTipRole:
        return QStringLiteral("Referencia: %1").arg(QString::fromUtf8(r.fuente));
    case Qt::ForegroundRole:
        if (f.excedido && (indice.column() == total || indice.column() == parte))
            return color_excedido;
        break;
    case Qt::BackgroundRole:
        // Marks the total both when it is incomplete and when it is missing altogether.
        if ((f.sin_valor > 0 || f.desconocido) && indice.column() == total)
            return color_sin_dato;
        break;
    case Qt::TextAlignmentRole:
        if (indice.column() != nutriente)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case rol_parte:
        return f.desconocido ? 0.0 : f.parte;
    // Has three outcomes: an invalid value for a nutrient with a minimum, and true or false for
    // one with a maximum. DelegadoBarra picks its colour by that difference, so returning false
    // for minima would paint them as maxima.
    case rol_excedido:
        return r.maximo ? QVariant(f.excedido) : QVariant();
    }
    return {};
}

QVariant ModeloNutrientes::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal)
        return {};
    if (rol == Qt::DisplayRole) {
        switch (seccion) {
        case nutriente:
            return QStringLiteral("Nutriente");
        case total:
            return QStringLiteral("Total del día");
        case etiqueta:
            return QStringLiteral("IR (etiqueta)");
        case propia:
            return QStringLiteral("Su recomendación");
        case parte:
            return QStringLiteral("% de la IR");
        }
    }
    if (rol == Qt::ToolTipRole && seccion == etiqueta)
        return texto_ayuda;
    return {};
}

// Takes as columns the nutrients beyond the four basic ones, in the order of the references. It
// keeps pointers to the elements of the vector, which must neither be destroyed nor grow while
// this model is in use.
ModeloPorAlimento::ModeloPorAlimento(const std::vector<ReferenciaNutriente>& referencias,
                                     QObject* padre)
    : QAbstractTableModel(padre)
{
    for (const ReferenciaNutriente& r : referencias) {
        if (r.valor >= 4)
            columnas_.push_back(&r);
    }
}

// For the live diet: fila.entrada is an index into modelo.dieta, so the rows must come from the
// latest computation of that same diet. Names, weights and contributions are stored in filas_, and
// later edits to the diet do not show until the next call.
void ModeloPorAlimento::poner(const Modelo& modelo, const std::vector<FilaDieta>& filas)
{
    beginResetModel();
    filas_.clear();
    filas_.reserve(filas.size());
    for (const FilaDieta& fila : filas) {
        const TEntradaDieta& entrada = modelo.dieta[fila.entrada];
        filas_.push_back({a_qstring(entrada.nombre), entrada.peso,
                          nutrientes_de_fila(modelo, fila)});
    }
    endResetModel();
}

// For a day from the diary, whose entries have no computed rows: each food is looked up through
// the index in the present table. The contributions are therefore those of today's values, even if
// the table has changed since that day.
void ModeloPorAlimento::poner(const Modelo& modelo, const IndiceNombres& indice,
                              const std::vector<TEntradaDieta>& entradas)
{
    beginResetModel();
    filas_.clear();
    filas_.reserve(entradas.size());
    for (const TEntradaDieta& entrada : entradas)
        filas_.push_back({a_qstring(entrada.nombre), entrada.peso,
                          nutrientes_de_entrada(modelo, indice, entrada)});
    endResetModel();
}

int ModeloPorAlimento::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

// The name and the weight come first, followed by one column per nutrient: twelve nutrients give
// 14 columns.
int ModeloPorAlimento::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 2 + static_cast<int>(columnas_.size());
}

QVariant ModeloPorAlimento::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const Fila& fila = filas_[static_cast<std::size_t>(indice.row())];
    if (indice.column() < 2) {
        if (rol == Qt::DisplayRole)
            return indice.column() == 0 ? QVariant(fila.nombre) : QVariant(fila.peso);
        return {};
    }
    // Two different offsets meet here. The column less 2 selects the nutrient, and its valor less
    // 4 selects the contribution: if column 2 belongs to a nutrient with valor 6, it reads
    // columnas_[0] and then aporta[2]. The order of the columns can thus differ from that of the
    // values.
    const ReferenciaNutriente& r = *columnas_[static_cast<std::size_t>(indice.column() - 2)];
    const std::optional<double>& valor = fila.aporta[r.valor - 4];
    switch (rol) {
    case Qt::DisplayRole:
        return valor ? cifra(*valor, decimales_de(r)) : QStringLiteral("sin dato");
    case Qt::BackgroundRole:
        if (!valor)
            return color_sin_dato;
        break;
    case Qt::ToolTipRole:
        if (!valor)
            return QStringLiteral("La tabla no da este nutriente para este alimento: no "
                                  "cuenta como cero.");
        break;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant ModeloPorAlimento::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    if (seccion == 0)
        return QStringLiteral("Alimento");
    if (seccion == 1)
        return QStringLiteral("Peso (g)");
    const ReferenciaNutriente& r = *columnas_[static_cast<std::size_t>(seccion - 2)];
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(r.nombre), QString::fromUtf8(r.unidad));
}

// Paints the bar first and lets the base class write the text over it. This works because
// ModeloNutrientes gives the share column no background, which would otherwise cover the bar.
void DelegadoBarra::paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const
{
    const double parte = indice.data(ModeloNutrientes::rol_parte).toDouble();
    const QVariant excedido = indice.data(ModeloNutrientes::rol_excedido);
    const QRect caja = opcion.rect.adjusted(2, 3, -2, -3);
    // A cell 204 pixels wide leaves 200 for the bar: a share of 0.25 takes 50, and 1.3 is held to
    // the full 200. An unknown share arrives as 0 and draws nothing.
    const int largo = static_cast<int>(caja.width() * std::clamp(parte, 0.0, 1.0));
    if (largo > 0) {
        QColor color = color_minimo;
        if (excedido.isValid())
            color = excedido.toBool() ? color_excedido : color_maximo;
        // Half transparent, so that the percentage stays readable on top of the bar.
        color.setAlpha(110);
        pintor->fillRect(QRect(caja.topLeft(), QSize(largo, caja.height())), color);
    }
    QStyledItemDelegate::paint(pintor, opcion, indice);
}

// Qt::Window makes this a window of its own although it has a parent; the parent still deletes it
// along with its other children.
VentanaNutrientes::VentanaNutrientes(const std::vector<ReferenciaNutriente>& referencias,
                                     QWidget* padre)
    : QWidget(padre, Qt::Window), referencias_(referencias)
{
    setObjectName(QStringLiteral("VentanaNutrientes"));
    setWindowTitle(QStringLiteral("Nutrientes"));
    setToolTip(texto_ayuda);
    titulo = new QLabel(this);
    titulo->setObjectName(QStringLiteral("titulo"));
    modelo_ = new ModeloNutrientes(this);
    tabla = new QTableView(this);
    tabla->setObjectName(QStringLiteral("tabla"));
    tabla->setModel(modelo_);
    // The view does not take ownership of a delegate, so the table is made its parent and deletes
    // it.
    tabla->setItemDelegateForColumn(ModeloNutrientes::parte, new DelegadoBarra(tabla));
    tabla->verticalHeader()->hide();
    tabla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabla->verticalHeader()->setDefaultSectionSize(20);
    tabla->setSelectionMode(QAbstractItemView::NoSelection);
    tabla->horizontalHeader()->setStretchLastSection(true);
    // Widths for the first four columns; the fifth, with the bar, stretches over the space that is
    // left.
    const int anchos[] = {160, 250, 110, 120};
    for (int c = 0; c < 4; ++c)
        tabla->setColumnWidth(c, anchos[c]);
    // The height goes with the row size set above: 16 rows of 20 pixels make 320, and 30 more give
    // 350. A change to one calls for a change to the other.
    tabla->setMinimumSize(800, 16 * 20 + 30);

    boton_alimentos = new QPushButton(QStringLiteral("Por alimento"), this);
    boton_alimentos->setObjectName(QStringLiteral("boton_alimentos"));
    boton_alimentos->setCheckable(true);
    boton_alimentos->setToolTip(
        QStringLiteral("Lo que aporta cada alimento de la dieta; «sin dato» donde la tabla no "
                       "da el valor."));
    // toggled also fires when the button is checked from code, so the table follows the state of
    // the button and not just the mouse.
    connect(boton_alimentos, &QPushButton::toggled, this, &VentanaNutrientes::alimentos_pedidos);

    ayuda = new QLabel(texto_ayuda, this);
    ayuda->setObjectName(QStringLiteral("ayuda"));
    ayuda->setWordWrap(true);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(titulo, 1);
    arriba->addWidget(boton_alimentos);
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(arriba);
    columna->addWidget(tabla);
    columna->addWidget(ayuda);
}

// Switches the window to the live diet. The rows are copied, while what was kept for a diary day
// is dropped, so the table by food can no longer be filled from that day.
void VentanaNutrientes::mostrar_dieta(const Modelo& modelo, const std::vector<FilaDieta>& filas,
                                      const TotalesNutrientes& totales,
                                      const std::optional<std::array<std::int32_t, 4>>& propias)
{
    de_la_dieta_ = true;
    dieta_ = &modelo;
    filas_ = filas;
    indice_ = nullptr;
    entradas_dia_.clear();
    ValoresDia dia;
    dia.cuatro = {modelo.total_energia, modelo.total_grasas, modelo.total_proteinas,
                  modelo.total_carbohidratos};
    dia.extra = totales;
    titulo->setText(QStringLiteral("La dieta del día: %1 alimentos").arg(filas.size()));
    modelo_->poner(figuras_nutrientes(referencias_, dia, propias));
    boton_alimentos->setEnabled(true);
    boton_alimentos->setToolTip(
        QStringLiteral("Lo que aporta cada alimento de la dieta; «sin dato» donde la tabla no "
                       "da el valor."));
    // The note and the table by food do not exist until alimentos_pedidos has made them, hence the
    // tests. The note concerns diary days alone, so it is hidden here.
    if (nota_alimentos)
        nota_alimentos->hide();
    // A hidden table is not refilled: that would be wasted work, as alimentos_pedidos fills it
    // whenever it is shown.
    if (alimentos && alimentos->isVisible())
        modelo_alimentos_->poner(modelo, filas_);
}

// Switches the window to a day from the diary. The index comes as a function and is called when
// the table by food is filled, so the lookup uses the index of that moment and not one from when
// the window was opened.
void VentanaNutrientes::mostrar_dia(const QString& fecha, const ValoresDia& dia,
                                    const Modelo& modelo,
                                    std::function<const IndiceNombres&()> indice,
                                    std::vector<TEntradaDieta> entradas)
{
    de_la_dieta_ = false;
    dieta_ = &modelo;
    filas_.clear();
    indice_ = std::move(indice);
    entradas_dia_ = std::move(entradas);
    titulo->setText(dia.con_extra
                        ? QStringLiteral("El día %1, tal como se anotó en el diario").arg(fecha)
                        : QStringLiteral("El día %1: el diario no guardó más que energía, "
                                         "grasas, proteínas e hidratos")
                              .arg(fecha));
    // No personal recommendation is passed for a past day, unlike for the live diet.
    modelo_->poner(figuras_nutrientes(referencias_, dia, std::nullopt));
    boton_alimentos->setEnabled(true);
    boton_alimentos->setToolTip(texto_nota_dia);
    // Goes through the whole method instead of just refilling, because the note has to appear and
    // the column widths have to fit the new entries.
    if (alimentos && alimentos->isVisible())
        alimentos_pedidos(true);
}

// Shows or hides the table by food. Its widgets are made at the first request to show it, and
// hiding it before then has nothing to do.
void VentanaNutrientes::alimentos_pedidos(bool ver)
{
    if (!alimentos) {
        if (!ver)
            return;
        modelo_alimentos_ = new ModeloPorAlimento(referencias_, this);
        alimentos = new QTableView(this);
        alimentos->setObjectName(QStringLiteral("alimentos"));
        alimentos->setModel(modelo_alimentos_);
        alimentos->verticalHeader()->hide();
        alimentos->setMinimumHeight(200);
        nota_alimentos = new QLabel(texto_nota_dia, this);
        nota_alimentos->setObjectName(QStringLiteral("nota_alimentos"));
        nota_alimentos->setWordWrap(true);
        // The positions count the items the constructor put in the layout: the title row is 0 and
        // the main table 1. The note goes to 2 and the food table to 3, which moves the help text
        // from 2 to 4. Adding a widget above them means adjusting both numbers.
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, nota_alimentos);
        static_cast<QVBoxLayout*>(layout())->insertWidget(3, alimentos);
    }
    // dieta_ is set by mostrar_dieta and mostrar_dia. Before either has run there is nothing to
    // fill, and the table is shown empty.
    if (ver && dieta_) {
        // The flag must agree with what is stored: indice_ is empty after mostrar_dieta, and
        // calling an empty std::function throws.
        if (de_la_dieta_)
            modelo_alimentos_->poner(*dieta_, filas_);
        else
            modelo_alimentos_->poner(*dieta_, indice_(), entradas_dia_);
        // Widths are measured on the contents, so this comes after the filling. The name column
        // then gets a fixed width in place of the measured one, whatever the length of the longest
        // name.
        alimentos->resizeColumnsToContents();
        alimentos->setColumnWidth(0, 220);
    }
    alimentos->setVisible(ver);
    nota_alimentos->setVisible(ver && !de_la_dieta_);
}

} // namespace comedal
