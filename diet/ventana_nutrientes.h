// The "Nutrientes" window: a day's sixteen nutrients against the label's
// references (Reg. (EU) 1169/2011, Annex XIII, and EFSA's fibre), each as a
// figure and a bar, and on demand what each food of the diet brings.
#pragma once

#include "diet/dieta.h"
#include "diet/nutrientes_dia.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace comedal {

class IndiceNombres;

class ModeloNutrientes : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { nutriente, total, etiqueta, propia, parte, columnas };
    // Fraction of the reference, for the bar.
    static constexpr int rol_parte = Qt::UserRole;
    static constexpr int rol_excedido = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;
    void poner(std::vector<FiguraNutriente> figuras);
    const std::vector<FiguraNutriente>& figuras() const { return figuras_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    std::vector<FiguraNutriente> figuras_;
};

// What each diet row brings of the twelve; an unknown value is marked.
class ModeloPorAlimento : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloPorAlimento(const std::vector<ReferenciaNutriente>& referencias, QObject* padre);
    void poner(const Modelo& modelo, const std::vector<FilaDieta>& filas);
    // A diary day's entries, each by the table as it is now.
    void poner(const Modelo& modelo, const IndiceNombres& indice,
               const std::vector<TEntradaDieta>& entradas);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    struct Fila {
        QString nombre;
        std::int32_t peso = 0;
        std::array<std::optional<double>, num_nutrientes> aporta;
    };
    // The references of the twelve, in the window's order.
    std::vector<const ReferenciaNutriente*> columnas_;
    std::vector<Fila> filas_;
};

// A bar of the share of the reference, red where a maximum is exceeded.
class DelegadoBarra : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override;
};

class VentanaNutrientes : public QWidget {
    Q_OBJECT
public:
    // `referencias` must outlive the window.
    VentanaNutrientes(const std::vector<ReferenciaNutriente>& referencias, QWidget* padre);

    // The diet of the model now; `propias`: the person's own recommendation
    // of energy, fat, protein and carbohydrates, if computed.
    void mostrar_dieta(const Modelo& modelo, const std::vector<FilaDieta>& filas,
                       const TotalesNutrientes& totales,
                       const std::optional<std::array<std::int32_t, 4>>& propias);
    // A day of the diary as recorded; `fecha` as the diary shows it. The day
    // kept its totals, not each food's: the per-food view takes the entries
    // by the table as it is when asked for, and says so. `modelo` must
    // outlive the window; `indice` gives the table's index as it is then.
    void mostrar_dia(const QString& fecha, const ValoresDia& dia, const Modelo& modelo,
                     std::function<const IndiceNombres&()> indice,
                     std::vector<TEntradaDieta> entradas);
    bool muestra_dieta() const { return de_la_dieta_; }

    QLabel* titulo = nullptr;
    QTableView* tabla = nullptr;
    QPushButton* boton_alimentos = nullptr;
    QTableView* alimentos = nullptr;
    // Above the per-food view of a diary day: where its figures come from.
    QLabel* nota_alimentos = nullptr;
    QLabel* ayuda = nullptr;

private:
    void alimentos_pedidos(bool ver);
    const std::vector<ReferenciaNutriente>& referencias_;
    ModeloNutrientes* modelo_ = nullptr;
    ModeloPorAlimento* modelo_alimentos_ = nullptr;
    bool de_la_dieta_ = true;
    // The diet or the diary day last shown, for the per-food view made on
    // demand.
    const Modelo* dieta_ = nullptr;
    std::vector<FilaDieta> filas_;
    std::function<const IndiceNombres&()> indice_;
    std::vector<TEntradaDieta> entradas_dia_;
};

// The references shipped with the program (a TSV of the resources), read
// once; the reason (UTF-8) in `error` when they do not read.
const std::vector<ReferenciaNutriente>& referencias_incluidas(std::string& error);

// "al menos 12,5 g (2 sin dato)", "1.800 kcal", "sin datos".
QString texto_total(const FiguraNutriente& figura);

} // namespace comedal
