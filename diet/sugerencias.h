// The diet box's drop-down list: the foods offered so far, each name once, in
// Spanish alphabetical order with letter case aside.
#pragma once

#include "core/modelo.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QHash>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class QWidget;

namespace comedal {

class Desplegable;
class IndiceNombres;

class ModeloSugerencias : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ModeloSugerencias(QObject* padre);

    int rowCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    // The box empties its list through here.
    bool removeRows(int fila, int cuantas, const QModelIndex& padre = {}) override;

    // Adds the names of the foods `indices` (table order) that the list lacks
    // (compared exactly); true when it added any. Names equal in the order
    // keep the order in which they came, after those already listed.
    bool anadir(const Modelo& modelo, std::span<const std::uint16_t> indices);
    // The food table changed: what was learnt of its foods no longer holds.
    void tabla_cambiada();

private:
    struct Nombre {
        QString texto;
        QCollatorSortKey clave;
        // Place in the alphabetical order of every name known; equal names
        // in that order share it.
        int rango = 0;
        bool en_lista = false;
    };
    int nombre_de(const Modelo& modelo, std::uint16_t alimento);
    void ordenar_nuevos(std::size_t desde);

    QCollator orden_;
    // Every name met, each converted and given its collation key once.
    std::vector<Nombre> nombres_;
    QHash<QString, int> por_texto_;
    // Name of each food of the table, -1 while not yet met.
    std::vector<int> de_alimento_;
    // Names ordered by their keys, for the ranks.
    std::vector<int> por_clave_;
    // The list: names in the order shown.
    std::vector<int> filas_;
};

// What the diet box does at every key release, for any box that offers
// foods the same way: with three characters or more, the foods whose names
// hold the text join the list, the text as typed; when none does, the message
// and an empty box. `sugerido` is the text foods were last offered for.
void ofrecer_alimentos(Desplegable* caja, ModeloSugerencias* sugerencias, const Modelo& modelo,
                       const IndiceNombres& indice, QString& sugerido);

// A box of a dialog that offers foods that way, empty, with its list in
// `sugerencias`; `nombre` is its object name.
Desplegable* caja_de_alimentos(QWidget* padre, const QString& nombre,
                               ModeloSugerencias*& sugerencias);

} // namespace comedal
