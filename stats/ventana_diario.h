// The "Diario" window: every recorded day, newest first, with its totals
// against today's recommendation, the foods of the chosen day and the daily
// energy of the last 7, 30 or 90 days.
#pragma once

#include "stats/grafica_diario.h"
#include "user/diario.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;
class QTreeWidget;

namespace comedal {

class ModeloDiario : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The days are read from `diario`, which must outlive the next call.
    void poner(const Diario& diario, const Valores& recomendados);
    const DiaDiario* dia(int fila) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    std::vector<const DiaDiario*> dias_;
    Valores recomendados_{};
};

class GraficaDiario : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    std::vector<BarraEnergia> barras;
    std::int32_t hoy = 0;
    std::int32_t dias = 30;
    std::int32_t recomendada = 0;
    QSize sizeHint() const override { return {480, 190}; }

protected:
    void paintEvent(QPaintEvent* evento) override;
};

class VentanaDiario : public QWidget {
    Q_OBJECT
public:
    explicit VentanaDiario(QWidget* padre);
    // Shows the days of `diario`, which must outlive the next call.
    void mostrar(const Diario& diario, const Valores& recomendados, std::int32_t hoy);

    QTreeView* lista = nullptr;
    QTreeWidget* alimentos = nullptr;
    QComboBox* periodo = nullptr;
    GraficaDiario* grafica = nullptr;
    QLabel* resumen = nullptr;
    // The chosen day's nutrients, as recorded.
    QPushButton* boton_nutrientes = nullptr;

signals:
    void nutrientes_pedidos(const QString& fecha, const DiaDiario* dia);

private:
    void dia_elegido();
    ModeloDiario* modelo_ = nullptr;
    std::optional<std::int32_t> dia_actual_;
};

} // namespace comedal
