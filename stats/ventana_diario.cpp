#include "stats/ventana_diario.h"

#include "core/texto_qt.h"
#include "user/pesos.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace comedal {

namespace {

const QStringList cabeceras = {QStringLiteral("Energía (kcal)"), QStringLiteral("Grasas (g)"),
                               QStringLiteral("Proteínas (g)"),
                               QStringLiteral("Carbohidratos (g)")};

// "16/12/2026", as a person reads it.
QString fecha_legible(std::int32_t dia)
{
    const std::string iso = fecha_de_dia(dia);
    return a_qstring(iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4));
}

} // namespace

void ModeloDiario::poner(const Diario& diario, const Valores& recomendados)
{
    beginResetModel();
    dias_ = dias_recientes(diario);
    recomendados_ = recomendados;
    endResetModel();
}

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
    return padre.isValid() ? 0 : 5;
}

QVariant ModeloDiario::data(const QModelIndex& indice, int rol) const
{
    const DiaDiario* d = dia(indice.row());
    if (!d)
        return {};
    const int columna = indice.column();
    if (rol == Qt::DisplayRole)
        return columna == 0 ? fecha_legible(*d->dia)
                            : QString::number(d->totales[static_cast<std::size_t>(columna - 1)]);
    if (rol == Qt::TextAlignmentRole && columna > 0)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Red at the recommendation or above, as on the diet tab.
    if (rol == Qt::ForegroundRole && columna > 0) {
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

void GraficaDiario::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().window());
    // Whole days centred on their bars.
    const EjeDias eje{hoy - dias + 0.5, hoy + 0.5};
    pintar_energia(pintor, QRectF(rect()).adjusted(4, 4, -4, -2), barras, eje, recomendada,
                   font());
}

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
    lista->setColumnWidth(0, 90);
    for (int c = 1; c < 5; ++c)
        lista->setColumnWidth(c, 92);

    alimentos = new QTreeWidget;
    alimentos->setObjectName(QStringLiteral("alimentos"));
    alimentos->setAccessibleName(QStringLiteral("Alimentos del día elegido"));
    alimentos->setRootIsDecorated(false);
    alimentos->setHeaderLabels(QStringList{QStringLiteral("Alimento"), QStringLiteral("Peso (g)")}
                               + cabeceras);
    alimentos->setColumnWidth(0, 200);

    resumen = new QLabel;
    resumen->setObjectName(QStringLiteral("resumen"));
    resumen->setWordWrap(true);
    periodo = new QComboBox;
    periodo->setObjectName(QStringLiteral("periodo"));
    periodo->setAccessibleName(QStringLiteral("Días de la gráfica de energía"));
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
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close);
    botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("Cerrar"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(resumen);
    todo->addWidget(partes, 1);
    todo->addLayout(fila_periodo);
    todo->addWidget(grafica);
    todo->addWidget(botones);
    resize(560, 640);

    connect(botones, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(boton_nutrientes, &QPushButton::clicked, this, [this] {
        const QModelIndex actual = lista->currentIndex();
        if (const DiaDiario* d = modelo_->dia(actual.row()))
            emit nutrientes_pedidos(actual.siblingAtColumn(0).data().toString(), d);
    });
    connect(lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &VentanaDiario::dia_elegido);
    connect(periodo, &QComboBox::currentIndexChanged, this, [this] {
        grafica->dias = periodo->currentData().toInt();
        grafica->update();
    });
}

void VentanaDiario::mostrar(const Diario& diario, const Valores& recomendados, std::int32_t hoy)
{
    // The day chosen before stays chosen; the old rows may point at nothing now.
    const std::int32_t dia_antes = dia_actual_.value_or(hoy);
    modelo_->poner(diario, recomendados);
    const std::size_t ilegibles = dias_ilegibles(diario);
    QString texto = QStringLiteral("%1 días anotados. Recomendado hoy: %2 kcal, %3 g de grasas, "
                                   "%4 g de proteínas, %5 g de carbohidratos.")
                        .arg(modelo_->rowCount())
                        .arg(recomendados[0])
                        .arg(recomendados[1])
                        .arg(recomendados[2])
                        .arg(recomendados[3]);
    if (ilegibles > 0)
        texto += QStringLiteral(" %1 días de diario.dat no se leen: se guardan como están y no "
                                "se muestran.")
                     .arg(ilegibles);
    resumen->setText(texto);

    grafica->hoy = hoy;
    grafica->dias = periodo->currentData().toInt();
    grafica->recomendada = recomendados[0];
    grafica->barras.clear();
    int elegida = 0;
    for (int fila = 0; fila < modelo_->rowCount(); ++fila) {
        const DiaDiario* d = modelo_->dia(fila);
        if (*d->dia == dia_antes)
            elegida = fila;
        // Only the last 90 days are ever drawn.
        if (*d->dia > hoy - 90)
            grafica->barras.push_back({*d->dia, d->totales[0]});
    }
    grafica->update();
    if (modelo_->rowCount() > 0)
        lista->setCurrentIndex(modelo_->index(elegida, 0));
    else
        dia_elegido();
}

void VentanaDiario::dia_elegido()
{
    alimentos->clear();
    const DiaDiario* d = modelo_->dia(lista->currentIndex().row());
    if (!d)
        return;
    dia_actual_ = *d->dia;
    QList<QTreeWidgetItem*> filas;
    for (const EntradaDiario& entrada : d->entradas) {
        QStringList celdas{a_qstring(entrada.nombre), QString::number(entrada.peso)};
        for (std::int32_t valor : entrada.valores)
            celdas << QString::number(valor);
        auto* item = new QTreeWidgetItem(celdas);
        for (int c = 1; c < celdas.size(); ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        filas.append(item);
    }
    alimentos->addTopLevelItems(filas);
}

} // namespace comedal
