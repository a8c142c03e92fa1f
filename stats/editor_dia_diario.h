// The day editor of the diary: one day's foods and grams, to add, remove and
// change. Foods already in the day keep the values stored with them; foods
// added take today's table, as the diet box offers them.
#pragma once

#include "core/modelo.h"
#include "diet/dieta.h"
#include "user/diario.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace comedal {

class CampoEntero;
class Desplegable;
class ModeloSugerencias;

class ModeloDiaDiario : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Fila {
        EntradaDiario entrada;
        // Where its values come from when its grams change: a food of
        // today's table (counted `veces`, as the diet counts a name held by
        // several foods), or the day's own values at their grams.
        std::optional<TAlimento> alimento;
        std::int32_t veces = 1;
        Valores base{};
        std::int32_t peso_base = 0;
    };

    using QAbstractTableModel::QAbstractTableModel;
    void poner(std::vector<Fila> filas);
    void anadir(Fila fila);
    void quitar(std::vector<int> filas);
    const std::vector<Fila>& filas() const;
    Valores totales() const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    std::vector<Fila> filas_;
};

class EditorDiaDiario : public QDialog {
    Q_OBJECT
public:
    EditorDiaDiario(QWidget* padre, std::function<Modelo&()> modelo,
                    std::function<const IndiceNombres&()> indice);
    // Shows the day's entries; `hoy`: they are the diet list's.
    void abrir(std::int32_t dia, const std::vector<EntradaDiario>& entradas, bool hoy);
    std::vector<EntradaDiario> entradas() const;
    std::int32_t dia() const;

    QLabel* titulo = nullptr;
    QTableView* tabla = nullptr;
    Desplegable* caja = nullptr;
    CampoEntero* gramos = nullptr;
    QPushButton* boton_anadir = nullptr;
    QPushButton* boton_quitar = nullptr;
    QPushButton* boton_guardar = nullptr;
    QLabel* totales = nullptr;

signals:
    void guardado(std::int32_t dia, const std::vector<EntradaDiario>& entradas);

private:
    void anadir();
    void quitar();
    void poner_totales();

    std::function<Modelo&()> modelo_;
    std::function<const IndiceNombres&()> indice_;
    ModeloDiaDiario* filas_ = nullptr;
    ModeloSugerencias* sugerencias_ = nullptr;
    QString sugerido_;
    std::int32_t dia_ = 0;
};

} // namespace comedal
