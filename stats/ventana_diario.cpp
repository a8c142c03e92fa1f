/*
 * Shows the diary in a window of its own: a table of days, the foods of the chosen day, a chart of
 * daily energy and a summary. mostrar takes in the diary and refreshes everything; choosing a row
 * runs dia_elegido, which fills the food list. Requests to correct, copy or see nutrients leave as
 * signals, and nothing here changes the diary. ModeloDiario holds pointers into the diary, so
 * mostrar has to run again after the diary changes, before its rows are used; ModeloAlimentosDia
 * holds copies.
 */
#include "stats/ventana_diario.h"

#include "core/texto_qt.h"
#include "user/pesos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace comedal {

namespace {

// In the order of totales and valores: the days table reads entry seccion - 1, the foods table
// seccion - 2, after its extra weight column. Changing the order here would mislabel the figures.
const QStringList cabeceras = {QStringLiteral("Energía (kcal)"), QStringLiteral("Grasas (g)"),
                               QStringLiteral("Proteínas (g)"),
                               QStringLiteral("Carbohidratos (g)")};

} // namespace

// Rearranges year-month-day text: for day 0, 1970-01-01, positions 8, 5 and 0 give 01/01/1970.
QString fecha_legible(std::int32_t dia)
{
    const std::string iso = fecha_de_dia(dia);
    return a_qstring(iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4));
}

// The rows are pointers into `diario`, which must outlive them and stay unchanged until the next
// call. All three fields change between the begin and end of the reset, so a view does not read a
// mixture of old and new.
void ModeloDiario::poner(const Diario& diario, const Valores& recomendados, std::int32_t hoy)
{
    beginResetModel();
    dias_ = dias_recientes(diario);
    recomendados_ = recomendados;
    hoy_ = hoy;
    endResetModel();
}

// An invalid index has row -1 and gives null, so callers can pass currentIndex().row() without
// asking first whether a row is chosen.
const DiaDiario* ModeloDiario::dia(int fila) const
{
    return fila >= 0 && static_cast<std::size_t>(fila) < dias_.size()
        ? dias_[static_cast<std::size_t>(fila)]
        : nullptr;
}

int ModeloDiario::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(dias_.size());
}

int ModeloDiario::columnCount(const QModelIndex& padre) const
{
    // The date and four totals; a row has no children.
    return padre.isValid() ? 0 : 5;
}

// The checks run in order of precedence: a day after today is grey before the red test is reached,
// however high its totals. Columns 1 to 4 show totales 0 to 3. The day number is read unchecked,
// so each row must have one.
QVariant ModeloDiario::data(const QModelIndex& indice, int rol) const
{
    const DiaDiario* d = dia(indice.row());
    if (!d)
        return {};
    const int columna = indice.column();
    // A wrong clock's day: shown, neither counted nor drawn.
    const bool futuro = *d->dia > hoy_;
    if (rol == Qt::DisplayRole) {
        if (columna == 0)
            return futuro ? fecha_legible(*d->dia) + QStringLiteral(" (posterior a hoy)")
                          : fecha_legible(*d->dia);
        return QString::number(d->totales[static_cast<std::size_t>(columna - 1)]);
    }
    if (futuro && rol == Qt::ForegroundRole)
        return QColor(Qt::gray);
    if (futuro && rol == Qt::ToolTipRole)
        return QStringLiteral("Fecha posterior a hoy (¿un reloj adelantado?): no se cuenta "
                              "en las medias ni se dibuja.");
    if (rol == Qt::TextAlignmentRole && columna > 0)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Red at the recommendation or above, as on the diet tab.
    if (rol == Qt::ForegroundRole && columna > 0) {
        // At a recommendation of 2000, a total of 2000 is red and 1999 keeps the normal colour.
        const auto n = static_cast<std::size_t>(columna - 1);
        if (d->totales[n] >= recomendados_[n])
            return QColor(Qt::red);
    }
    return {};
}

QVariant ModeloDiario::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    return seccion == 0 ? QStringLiteral("Fecha") : cabeceras.value(seccion - 1);
}

// With hoy 100 and 7 days the axis runs from 93.5 to 100.5, which holds days 94 to 100. barras may
// reach further back, since mostrar fills in 90 days whatever the period.
void GraficaDiario::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().window());
    // Whole days centred on their bars.
    const EjeDias eje{hoy - dias + 0.5, hoy + 0.5};
    pintar_energia(pintor, QRectF(rect()).adjusted(4, 4, -4, -2), barras, eje, recomendada,
                   font());
}

// A window of its own that `padre` still owns and deletes. The widgets made without a parent get
// theirs when they enter the splitter or a layout, and the signals are connected last, when
// everything they touch exists.
VentanaDiario::VentanaDiario(QWidget* padre) : QWidget(padre, Qt::Window)
{
    setObjectName(QStringLiteral("VentanaDiario"));
    setWindowTitle(QStringLiteral("Diario"));
    modelo_ = new ModeloDiario(this);
    lista = new QTreeView;
    lista->setObjectName(QStringLiteral("lista"));
    lista->setAccessibleName(QStringLiteral("Días del diario"));
    lista->setModel(modelo_);
    lista->setRootIsDecorated(false);
    lista->setUniformRowHeights(true);
    lista->setAlternatingRowColors(true);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->header()->setStretchLastSection(false);
    lista->setColumnWidth(0, 150);
    for (int c = 1; c < 5; ++c)
        lista->setColumnWidth(c, 92);

    alimentos_ = new ModeloAlimentosDia(this);
    alimentos = new QTreeView;
    alimentos->setObjectName(QStringLiteral("alimentos"));
    alimentos->setAccessibleName(QStringLiteral("Alimentos del día elegido"));
    alimentos->setModel(alimentos_);
    alimentos->setRootIsDecorated(false);
    alimentos->setUniformRowHeights(true);
    alimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    alimentos->setColumnWidth(0, 200);
    alimentos->setSelectionMode(QAbstractItemView::ExtendedSelection);

    boton_corregir = new QPushButton(QStringLiteral("C&orregir este día…"));
    boton_corregir->setObjectName(QStringLiteral("boton_corregir"));
    boton_copiar = new QPushButton(QStringLiteral("Copiar a &hoy"));
    boton_copiar->setObjectName(QStringLiteral("boton_copiar"));
    boton_copiar->setToolTip(QStringLiteral("Añade a la dieta de hoy los alimentos elegidos del "
                                            "día, o todos si no se elige ninguno."));
    otra_fecha = new QDateEdit;
    otra_fecha->setObjectName(QStringLiteral("otra_fecha"));
    otra_fecha->setAccessibleName(QStringLiteral("Fecha de otro día"));
    otra_fecha->setCalendarPopup(true);
    otra_fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    boton_otra_fecha = new QPushButton(QStringLiteral("&Abrir o crear el día…"));
    boton_otra_fecha->setObjectName(QStringLiteral("boton_otra_fecha"));

    resumen = new QLabel;
    resumen->setObjectName(QStringLiteral("resumen"));
    resumen->setWordWrap(true);
    periodo = new QComboBox;
    periodo->setObjectName(QStringLiteral("periodo"));
    periodo->setAccessibleName(QStringLiteral("Días de la gráfica de energía"));
    // The number of days travels as item data; the chart reads that and not the text.
    for (int dias : {7, 30, 90})
        periodo->addItem(QStringLiteral("Últimos %1 días").arg(dias), dias);
    periodo->setCurrentIndex(1);
    grafica = new GraficaDiario;
    grafica->setObjectName(QStringLiteral("grafica"));
    grafica->setAccessibleName(QStringLiteral("Energía de cada día frente a la recomendada"));
    grafica->setMinimumHeight(170);

    auto* partes = new QSplitter(Qt::Vertical);
    partes->addWidget(lista);
    partes->addWidget(alimentos);
    partes->setStretchFactor(0, 3);
    partes->setStretchFactor(1, 2);
    auto* fila_periodo = new QHBoxLayout;
    fila_periodo->addWidget(new QLabel(QStringLiteral("Energía diaria:")));
    fila_periodo->addWidget(periodo);
    fila_periodo->addStretch();
    boton_nutrientes = new QPushButton(QStringLiteral("Nutrientes del día"));
    boton_nutrientes->setObjectName(QStringLiteral("boton_nutrientes"));
    boton_nutrientes->setToolTip(QStringLiteral(
        "Los nutrientes del día elegido, tal como se anotaron, frente a las ingestas de "
        "referencia (Ctrl+N muestra los de la dieta actual)"));
    fila_periodo->addWidget(boton_nutrientes);
    auto* fila_dia = new QHBoxLayout;
    fila_dia->addWidget(boton_corregir);
    fila_dia->addWidget(boton_copiar);
    fila_dia->addStretch();
    fila_dia->addWidget(new QLabel(QStringLiteral("Otro día:")));
    fila_dia->addWidget(otra_fecha);
    fila_dia->addWidget(boton_otra_fecha);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close);
    botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("Cerrar"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(resumen);
    todo->addWidget(partes, 1);
    todo->addLayout(fila_dia);
    todo->addLayout(fila_periodo);
    todo->addWidget(grafica);
    todo->addWidget(botones);
    resize(620, 680);

    connect(botones, &QDialogButtonBox::rejected, this, &QWidget::close);
    // The pointer sent leads into the diary, so a receiver has to use it before the diary changes.
    connect(boton_nutrientes, &QPushButton::clicked, this, [this] {
        if (const DiaDiario* d = modelo_->dia(lista->currentIndex().row()))
            emit nutrientes_pedidos(fecha_legible(*d->dia), d);
    });
    // setModel gives the view its selection model, so this connection has to come after it.
    connect(lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &VentanaDiario::dia_elegido);
    connect(boton_corregir, &QPushButton::clicked, this, [this] {
        // dia_actual_ outlives the row it came from, so a current row is required as well.
        if (dia_actual_ && modelo_->dia(lista->currentIndex().row()))
            emit corregir(*dia_actual_);
    });
    connect(boton_copiar, &QPushButton::clicked, this, &VentanaDiario::copiar_elegidos);
    connect(boton_otra_fecha, &QPushButton::clicked, this, [this] {
        // The same signal as for a listed day, so its receiver must cope with a day that has no
        // entry yet.
        const QDate fecha = otra_fecha->date();
        if (const auto dia = dia_de_fecha(fecha.toString(Qt::ISODate).toStdString()))
            emit corregir(*dia);
    });
    connect(periodo, &QComboBox::currentIndexChanged, this, [this] {
        // The bars for 90 days are already loaded, so a new axis is enough.
        grafica->dias = periodo->currentData().toInt();
        grafica->update();
    });
}

void VentanaDiario::mostrar(const Diario& diario, const Valores& recomendados, std::int32_t hoy)
{
    // The day chosen before stays chosen; the old rows may point at nothing now.
    const std::int32_t dia_antes = dia_actual_.value_or(hoy);
    modelo_->poner(diario, recomendados, hoy);
    const std::size_t ilegibles = dias_ilegibles(diario);
    // Stops at the first day not after today, so it relies on dias_recientes giving the latest day
    // first.
    int futuros = 0;
    while (futuros < modelo_->rowCount() && *modelo_->dia(futuros)->dia > hoy)
        ++futuros;
    QString texto = QStringLiteral("%1 días anotados. Recomendado hoy: %2 kcal, %3 g de grasas, "
                                   "%4 g de proteínas, %5 g de carbohidratos.")
                        .arg(modelo_->rowCount() - futuros)
                        .arg(recomendados[0])
                        .arg(recomendados[1])
                        .arg(recomendados[2])
                        .arg(recomendados[3]);
    if (futuros > 0)
        texto += QStringLiteral(" %1 días tienen fecha posterior a hoy (¿un reloj adelantado?): "
                                "se muestran en gris y no se cuentan ni se dibujan.")
                     .arg(futuros);
    if (ilegibles > 0)
        texto += QStringLiteral(" %1 días de diario.dat no se leen: se guardan como están y no "
                                "se muestran.")
                     .arg(ilegibles);
    resumen->setText(texto);

    const QDate hoy_fecha = QDate(1970, 1, 1).addDays(hoy);
    otra_fecha->setMaximumDate(hoy_fecha);
    // Yesterday is proposed at the first call; the property marks that, so later calls leave the
    // date the user picked.
    if (!otra_fecha->property("puesta").toBool()) {
        otra_fecha->setDate(hoy_fecha.addDays(-1));
        otra_fecha->setProperty("puesta", true);
    }

    grafica->hoy = hoy;
    grafica->dias = periodo->currentData().toInt();
    grafica->recomendada = recomendados[0];
    // The 90 below must match the longest choice in periodo. With hoy 100 it takes days 11 to 100,
    // exactly 90.
    grafica->barras.clear();
    // The first row is chosen when the earlier day is no longer listed.
    int elegida = 0;
    for (int fila = 0; fila < modelo_->rowCount(); ++fila) {
        const DiaDiario* d = modelo_->dia(fila);
        if (*d->dia == dia_antes)
            elegida = fila;
        // Only the last 90 days up to today are ever drawn.
        if (*d->dia > hoy - 90 && *d->dia <= hoy)
            grafica->barras.push_back({*d->dia, d->totales[0]});
    }
    grafica->update();
    // Setting the current row runs dia_elegido through currentRowChanged. With no rows no signal
    // comes, so it is called directly to empty the food list.
    if (modelo_->rowCount() > 0)
        lista->setCurrentIndex(modelo_->index(elegida, 0));
    else
        dia_elegido();
}

void VentanaDiario::copiar_elegidos()
{
    const std::vector<EntradaDiario>& del_dia = alimentos_->entradas();
    std::vector<int> filas;
    for (const QModelIndex& indice : alimentos->selectionModel()->selectedRows())
        filas.push_back(indice.row());
    // selectedRows need not come in table order; sorting keeps the foods as the day lists them.
    std::sort(filas.begin(), filas.end());
    std::vector<EntradaDiario> entradas;
    for (int fila : filas)
        entradas.push_back(del_dia.at(static_cast<std::size_t>(fila)));
    if (entradas.empty())
        entradas = del_dia;
    // A copy is sent, so a receiver that refreshes this window does not change the list it is
    // reading.
    emit copiar(entradas);
}

void VentanaDiario::dia_elegido()
{
    const DiaDiario* d = modelo_->dia(lista->currentIndex().row());
    // dia_actual_ keeps its value, so that mostrar can return to that day if its row comes back.
    if (!d) {
        alimentos_->poner({});
        return;
    }
    dia_actual_ = *d->dia;
    alimentos_->poner(d->entradas);
}

void ModeloAlimentosDia::poner(std::vector<EntradaDiario> entradas)
{
    beginResetModel();
    entradas_ = std::move(entradas);
    endResetModel();
}

const std::vector<EntradaDiario>& ModeloAlimentosDia::entradas() const
{
    return entradas_;
}

int ModeloAlimentosDia::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(entradas_.size());
}

int ModeloAlimentosDia::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 6;
}

QVariant ModeloAlimentosDia::data(const QModelIndex& indice, int rol) const
{
    // The row is checked before the vector is indexed; the column must be 0 to 5, as
    // celda_de_entrada does not check it.
    if (indice.row() < 0 || indice.row() >= rowCount())
        return {};
    return celda_de_entrada(entradas_[static_cast<std::size_t>(indice.row())], indice.column(),
                            rol);
}

QVariant ModeloAlimentosDia::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    return cabecera_de_entrada(seccion, orientacion, rol);
}

QVariant celda_de_entrada(const EntradaDiario& entrada, int columna, int rol)
{
    if (rol == Qt::DisplayRole) {
        if (columna == 0)
            return a_qstring(entrada.nombre);
        // Column 1 is the weight, column 2 valores[0] and column 5 valores[3].
        return QString::number(
            columna == 1 ? entrada.peso : entrada.valores[static_cast<std::size_t>(columna - 2)]);
    }
    if (rol == Qt::TextAlignmentRole && columna > 0)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant cabecera_de_entrada(int seccion, Qt::Orientation orientacion, int rol)
{
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    if (seccion == 0)
        return QStringLiteral("Alimento");
    // Section 2 takes the first of cabeceras, and one past the last gives an empty text.
    return seccion == 1 ? QStringLiteral("Peso (g)") : cabeceras.value(seccion - 2);
}

} // namespace comedal
