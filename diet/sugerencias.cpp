/*
 * Builds the list of food names offered while the user types. Typed text goes through the name
 * index to food positions, anadir turns these into name ids, and the ids new to the list are
 * merged into it by rank. An id is a position in nombres_, which only grows, so ids kept in the
 * other containers stay valid. Emptying the list or changing the food table discards no name, and
 * its collation key is not computed twice.
 */
#include "diet/sugerencias.h"

#include "core/dialogos.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "diet/dieta.h"
#include "food/navegador.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

namespace comedal {

ModeloSugerencias::ModeloSugerencias(QObject* padre)
    : QAbstractListModel(padre), orden_(QLocale(QLocale::Spanish, QLocale::Spain))
{
    // This affects the order alone. Names are told apart by exact text in por_texto_, so "Pan" and
    // "pan" are two entries that sort as equals.
    orden_.setCaseSensitivity(Qt::CaseInsensitive);
}

int ModeloSugerencias::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

QVariant ModeloSugerencias::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount()
        || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    return nombres_[static_cast<std::size_t>(filas_[static_cast<std::size_t>(indice.row())])]
        .texto;
}

bool ModeloSugerencias::removeRows(int fila, int cuantas, const QModelIndex& padre)
{
    if (padre.isValid() || fila < 0 || cuantas <= 0 || fila + cuantas > rowCount())
        return false;
    beginRemoveRows(padre, fila, fila + cuantas - 1);
    const auto desde = filas_.begin() + fila;
    // The flags are cleared while the ids are still in filas_; a name left marked could not be
    // offered again.
    for (auto i = desde; i != desde + cuantas; ++i)
        nombres_[static_cast<std::size_t>(*i)].en_lista = false;
    filas_.erase(desde, desde + cuantas);
    endRemoveRows();
    return true;
}

void ModeloSugerencias::tabla_cambiada()
{
    // Only the link from food position to name depends on the table. Texts, keys and ranks depend
    // on the name alone and stay.
    de_alimento_.clear();
}

int ModeloSugerencias::nombre_de(const Modelo& modelo, std::uint16_t alimento)
{
    // Sized in one go for the full table, so positions must be below capacidad_alimentos. The
    // reference taken next stays good because nothing below resizes this vector.
    if (de_alimento_.size() <= alimento)
        de_alimento_.resize(capacidad_alimentos, -1);
    int& id = de_alimento_[alimento];
    if (id >= 0)
        return id;
    const QString texto = a_qstring(modelo.alimentos[alimento].nombre);
    const auto hallado = por_texto_.constFind(texto);
    if (hallado != por_texto_.cend())
        return id = hallado.value();
    id = static_cast<int>(nombres_.size());
    nombres_.push_back({texto, orden_.sortKey(texto)});
    por_texto_.insert(texto, id);
    return id;
}

void ModeloSugerencias::ordenar_nuevos(std::size_t desde)
{
    // Names seen for the first time get their place among the known ones;
    // after that, ordering a list is comparing whole numbers.
    const auto menor = [this](int a, int b) {
        return nombres_[static_cast<std::size_t>(a)].clave.compare(
                   nombres_[static_cast<std::size_t>(b)].clave)
            < 0;
    };
    // Names up to antes are already in order, so sorting the tail and merging is enough. Both
    // steps are stable, which keeps known names ahead of new ones with an equal key.
    const std::size_t antes = por_clave_.size();
    for (std::size_t id = desde; id < nombres_.size(); ++id)
        por_clave_.push_back(static_cast<int>(id));
    std::stable_sort(por_clave_.begin() + static_cast<std::ptrdiff_t>(antes), por_clave_.end(),
                     menor);
    std::inplace_merge(por_clave_.begin(), por_clave_.begin() + static_cast<std::ptrdiff_t>(antes),
                       por_clave_.end(), menor);
    // Keys in the order "Pan", "pan", "Queso" get ranks 0, 0, 1. Every rank is rewritten, but
    // known names keep their order relative to each other, so filas_ remains sorted without being
    // touched.
    int rango = 0;
    for (std::size_t i = 0; i < por_clave_.size(); ++i) {
        if (i > 0 && menor(por_clave_[i - 1], por_clave_[i]))
            ++rango;
        nombres_[static_cast<std::size_t>(por_clave_[i])].rango = rango;
    }
}

bool ModeloSugerencias::anadir(const Modelo& modelo, std::span<const std::uint16_t> indices)
{
    const std::size_t conocidos = nombres_.size();
    std::vector<int> nuevos;
    for (std::uint16_t alimento : indices) {
        const int id = nombre_de(modelo, alimento);
        // Taken after nombre_de, which may grow nombres_ and move its elements. Setting the flag
        // at once makes a second food of the same name in indices add no row.
        Nombre& nombre = nombres_[static_cast<std::size_t>(id)];
        if (!nombre.en_lista) {
            nombre.en_lista = true;
            nuevos.push_back(id);
        }
    }
    if (nuevos.empty())
        return false;
    // Must come before the sort below, because a name just met still has rank 0.
    if (nombres_.size() > conocidos)
        ordenar_nuevos(conocidos);
    const auto antes = [this](int a, int b) {
        return nombres_[static_cast<std::size_t>(a)].rango
            < nombres_[static_cast<std::size_t>(b)].rango;
    };
    // Stable: equal names keep the order they came in, and a merge puts the
    // ones already listed first.
    std::stable_sort(nuevos.begin(), nuevos.end(), antes);
    // Into an empty list the names go as one block, which a row insertion can announce. Otherwise
    // they may land scattered among the listed ones, so the whole model is reset.
    if (filas_.empty()) {
        beginInsertRows({}, 0, static_cast<int>(nuevos.size()) - 1);
        filas_ = std::move(nuevos);
        endInsertRows();
        return true;
    }
    std::vector<int> juntas;
    juntas.reserve(filas_.size() + nuevos.size());
    std::merge(filas_.begin(), filas_.end(), nuevos.begin(), nuevos.end(),
               std::back_inserter(juntas), antes);
    beginResetModel();
    filas_ = std::move(juntas);
    endResetModel();
    return true;
}

} // namespace comedal

namespace comedal {

Desplegable* caja_de_alimentos(QWidget* padre, const QString& nombre,
                               ModeloSugerencias*& sugerencias)
{
    auto* caja = new Desplegable(padre, false);
    caja->setObjectName(nombre);
    // The box is the parent and so owns the list; the pointer handed back must not be used after
    // the box is gone.
    sugerencias = new ModeloSugerencias(caja);
    caja->setModel(sugerencias);
    caja->poner_texto(QString());
    caja->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    caja->lineEdit()->setPlaceholderText(QStringLiteral("Alimento (escriba 3 letras)"));
    caja->setAccessibleName(QStringLiteral("Alimento"));
    return caja;
}

void ofrecer_alimentos(Desplegable* caja, ModeloSugerencias* sugerencias, const Modelo& modelo,
                       const IndiceNombres& indice, QString& sugerido)
{
    const QString texto = caja->texto();
    // A release that left the text as it was (an arrow, Shift) would find
    // nothing that the list does not hold already.
    if (texto.size() < 3 || texto == sugerido)
        return;
    const std::vector<std::uint16_t> encontrados = indice.contienen(a_cp1252(texto));
    if (encontrados.empty()) {
        mostrar_mensaje(QStringLiteral("No se ha encontrado ningún elemento que coincida."));
        caja->clear();
        caja->poner_texto(QString());
        // Forgetting the text matters because the list is now empty: after "pan" succeeds and
        // "panx" fails, typing "pan" again has to search anew.
        sugerido.clear();
        return;
    }
    // Recorded even if no name turns out to be new, so that the same text is not searched again.
    sugerido = texto;
    const int cursor = caja->lineEdit()->cursorPosition();
    bool anadidos = false;
    {
        // Silences the box, not the model, whose signals still reach the view. The block ends
        // before the text is put back.
        const QSignalBlocker sin_eventos(caja);
        anadidos = sugerencias->anadir(modelo, encontrados);
    }
    if (anadidos) {
        // Filling the list must not change what the user is typing.
        caja->sin_elemento(texto);
        // Putting the text back can move the cursor, which would disturb someone typing in the
        // middle of a word.
        caja->lineEdit()->setCursorPosition(cursor);
    }
}

} // namespace comedal
