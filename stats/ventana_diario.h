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
class QDateEdit;
class QLabel;
class QPushButton;
class QTreeView;

namespace comedal {

// "16/12/2026", as a person reads it.
QString fecha_legible(std::int32_t dia);

// A food of a day as a row: name, grams and the four values.
QVariant celda_de_entrada(const EntradaDiario& entrada, int columna, int rol);
QVariant cabecera_de_entrada(int seccion, Qt::Orientation orientacion, int rol);

class ModeloDiario : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The days are read from `diario`, which must outlive the next call.
    // Days after `hoy` show as such.
    void poner(const Diario& diario, const Valores& recomendados, std::int32_t hoy);
    const DiaDiario* dia(int fila) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    std::vector<const DiaDiario*> dias_;
    Valores recomendados_{};
    std::int32_t hoy_ = 0;
};

// The foods of one day, copied: the diary may change under the view.
class ModeloAlimentosDia : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void poner(std::vector<EntradaDiario> entradas);
    const std::vector<EntradaDiario>& entradas() const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    std::vector<EntradaDiario> entradas_;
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
    QTreeView* alimentos = nullptr;
    QComboBox* periodo = nullptr;
    GraficaDiario* grafica = nullptr;
    QLabel* resumen = nullptr;
    // The chosen day's nutrients, as recorded.
    QPushButton* boton_nutrientes = nullptr;
    QPushButton* boton_corregir = nullptr;
    QPushButton* boton_copiar = nullptr;
    // A day that may have no entry yet: never after today.
    QDateEdit* otra_fecha = nullptr;
    QPushButton* boton_otra_fecha = nullptr;

signals:
    // The day editor for that day.
    void corregir(std::int32_t dia);
    // The chosen foods of the chosen day, all of them when none is chosen.
    void copiar(const std::vector<EntradaDiario>& entradas);
    void nutrientes_pedidos(const QString& fecha, const DiaDiario* dia);

private:
    void copiar_elegidos();
    void dia_elegido();
    ModeloDiario* modelo_ = nullptr;
    ModeloAlimentosDia* alimentos_ = nullptr;
    std::optional<std::int32_t> dia_actual_;
};

} // namespace comedal
