/*
 * Lets a person correct one day of the diary: a table model holds working copies of the day's
 * rows, and the dialog around it adds, removes and reweighs them. abrir loads the rows with the
 * values and grams they were stored with; new grams go through setData to valorar, which works out
 * the values again. The model's signals refresh the line of totals, so rows must be changed
 * through the model's own methods. Nothing is written to disk here: the save button emits guardado
 * with the day and its entries, and closing the dialog in another way emits nothing.
 */
#include "stats/editor_dia_diario.h"

#include "core/dialogos.h"
#include "core/texto.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "diet/sugerencias.h"
#include "stats/ventana_diario.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace comedal {

namespace {

// The grams as the diet takes them: 0 to 9999.
class DelegadoGramos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base delegate fills the spin box from the EditRole value and hands its number back to
    // setData, so only the range has to be set here.
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        auto* campo = new QSpinBox(padre);
        campo->setRange(0, 9999);
        return campo;
    }
};

// Works out the four values of a row from its source, never from the values shown before, so that
// repeated changes of grams do not pile up rounding.
void valorar(ModeloDiaDiario::Fila& fila)
{
    EntradaDiario& e = fila.entrada;
    if (fila.alimento) {
        // The product is made in 64 bits and only then cut to the stored type. A name held by two
        // foods has veces 2, so 150 kcal at these grams count as 300.
        for (std::size_t n = 0; n < 4; ++n)
            e.valores[n] = saturar(std::int64_t{fila.veces}
                                   * valor_por_peso(*fila.alimento, e.peso,
                                                    static_cast<Nutriente>(n)));
    } else if (e.peso == fila.peso_base) {
        // Back at the stored grams the stored values return exactly. A row of 100 g changed to 50
        // and then to 100 again ends as it began, without a trip through the scaling.
        e.valores = fila.base;
    } else {
        e.valores = valores_a_peso(fila.base, fila.peso_base, e.peso);
    }
}

} // namespace

// Replaces all the rows at once. The reset makes the view drop its selection and any open cell
// editor, which belonged to the old rows.
void ModeloDiaDiario::poner(std::vector<Fila> filas)
{
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

void ModeloDiaDiario::anadir(Fila fila)
{
    // The new row goes last, so its index is the count before the insertion; Qt wants it announced
    // before the vector grows.
    const int n = rowCount();
    beginInsertRows({}, n, n);
    filas_.push_back(std::move(fila));
    endInsertRows();
}

void ModeloDiaDiario::quitar(std::vector<int> filas)
{
    // Rows go from the last to the first, so that a removal does not shift those still to go: {1,
    // 3, 3} becomes 3, 1. Without dropping the repeated 3, the row that moved up into its place
    // would go too.
    std::sort(filas.begin(), filas.end(), std::greater<>());
    filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
    for (int fila : filas) {
        if (fila < 0 || fila >= rowCount())
            continue;
        beginRemoveRows({}, fila, fila);
        filas_.erase(filas_.begin() + fila);
        endRemoveRows();
    }
}

const std::vector<ModeloDiaDiario::Fila>& ModeloDiaDiario::filas() const
{
    return filas_;
}

Valores ModeloDiaDiario::totales() const
{
    // The sums are kept in 64 bits and cut once at the end; cutting at each addition could
    // overflow or lose part of a long day.
    std::array<std::int64_t, 4> sumas{};
    for (const Fila& fila : filas_)
        for (std::size_t n = 0; n < 4; ++n)
            sumas[n] += fila.entrada.valores[n];
    Valores t{};
    for (std::size_t n = 0; n < 4; ++n)
        t[n] = saturar(sumas[n]);
    return t;
}

int ModeloDiaDiario::rowCount(const QModelIndex& padre) const
{
    // The rows of a table have no children, so a valid parent has to answer 0; columnCount does
    // the same.
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloDiaDiario::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 6;
}

QVariant ModeloDiaDiario::data(const QModelIndex& indice, int rol) const
{
    // An invalid index has row -1 and gets an empty value here, before the row is used to index
    // the vector.
    if (indice.row() < 0 || indice.row() >= rowCount())
        return {};
    const EntradaDiario& e = filas_[static_cast<std::size_t>(indice.row())].entrada;
    // The grams are edited as a number.
    if (rol == Qt::EditRole && indice.column() == 1)
        return e.peso;
    // The other cells answer EditRole with their displayed text, so a caller asking for either
    // role gets the same.
    return celda_de_entrada(e, indice.column(), rol == Qt::EditRole ? Qt::DisplayRole : rol);
}

// Takes new grams for a row and revalues it. Only column 1 can be written; another column, another
// role, a row out of range or a value that is not a number returns false and changes nothing.
bool ModeloDiaDiario::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    if (rol != Qt::EditRole || indice.column() != 1 || indice.row() < 0
        || indice.row() >= rowCount())
        return false;
    bool numero = false;
    const int peso = valor.toInt(&numero);
    if (!numero)
        return false;
    Fila& fila = filas_[static_cast<std::size_t>(indice.row())];
    // The spin box already keeps this range, but setData can be called without it: 12000 is stored
    // as 9999 and -5 as 0.
    fila.entrada.peso = std::clamp(peso, 0, 9999);
    valorar(fila);
    // The name in column 0 stays as it was; the grams and the columns after them are redrawn. This
    // signal also brings the totals up to date.
    emit dataChanged(index(indice.row(), 1), index(indice.row(), 5));
    return true;
}

Qt::ItemFlags ModeloDiaDiario::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags banderas = QAbstractTableModel::flags(indice);
    if (indice.column() == 1)
        banderas |= Qt::ItemIsEditable;
    return banderas;
}

QVariant ModeloDiaDiario::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    return cabecera_de_entrada(seccion, orientacion, rol);
}

EditorDiaDiario::EditorDiaDiario(QWidget* padre, std::function<Modelo&()> modelo,
                                 std::function<const IndiceNombres&()> indice)
    : QDialog(padre), modelo_(std::move(modelo)), indice_(std::move(indice))
{
    setObjectName(QStringLiteral("EditorDiaDiario"));
    titulo = new QLabel(this);
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setWordWrap(true);
    filas_ = new ModeloDiaDiario(this);
    tabla = new QTableView(this);
    tabla->setObjectName(QStringLiteral("tabla"));
    tabla->setAccessibleName(QStringLiteral("Alimentos del día"));
    tabla->setModel(filas_);
    // The view does not take ownership of a delegate, so the table is made its parent and deletes
    // it.
    tabla->setItemDelegateForColumn(1, new DelegadoGramos(tabla));
    tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    tabla->verticalHeader()->hide();
    tabla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabla->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tabla->setColumnWidth(0, 220);
    for (int c = 1; c < 5; ++c)
        tabla->setColumnWidth(c, c == 1 ? 70 : 95);
    tabla->horizontalHeader()->setStretchLastSection(true);

    caja = caja_de_alimentos(this, QStringLiteral("caja"), sugerencias_);
    gramos = new CampoEntero(this, 0, 9999);
    gramos->setObjectName(QStringLiteral("gramos"));
    gramos->setAccessibleName(QStringLiteral("Peso en gramos"));
    gramos->setMinimumWidth(70);
    boton_anadir = new QPushButton(QStringLiteral("&Añadir"), this);
    boton_quitar = new QPushButton(QStringLiteral("&Quitar los elegidos"), this);
    boton_guardar = new QPushButton(QStringLiteral("&Guardar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // In a QDialog push buttons are auto-default, and Enter in the food box or the grams could
    // press one of them.
    for (QPushButton* boton : {boton_anadir, boton_quitar, boton_guardar, cancelar})
        boton->setAutoDefault(false);
    totales = new QLabel(this);
    totales->setObjectName(QStringLiteral("totales"));

    auto* fila_nueva = new QHBoxLayout;
    fila_nueva->addWidget(caja);
    fila_nueva->addWidget(new QLabel(QStringLiteral("g:"), this));
    fila_nueva->addWidget(gramos);
    fila_nueva->addWidget(boton_anadir);
    fila_nueva->addWidget(boton_quitar);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(boton_guardar);
    botones->addWidget(cancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(titulo);
    todo->addWidget(tabla, 1);
    todo->addLayout(fila_nueva);
    todo->addWidget(totales);
    todo->addLayout(botones);
    resize(720, 520);

    filtrar_eventos(caja, [this](QObject*, QEvent* evento) {
        // On the release of a key the box already holds the text typed, which the suggestions are
        // made from.
        if (evento->type() == QEvent::KeyRelease)
            ofrecer_alimentos(caja, sugerencias_, modelo_(), indice_(), sugerido_);
        return false;
    });
    // As in the diet box, the grams start at the food's portion.
    connect(caja, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        // The model and the index are asked for at each use and not kept, so the foods are those
        // of the moment. A text without a portion, or a portion of 9999 or more, leaves the grams
        // untouched.
        const auto porcion = porcion_de(modelo_(), indice_(), a_cp1252(texto));
        if (porcion && *porcion < 9999)
            gramos->setValue(*porcion);
    });
    connect(boton_anadir, &QPushButton::clicked, this, &EditorDiaDiario::anadir);
    connect(boton_quitar, &QPushButton::clicked, this, &EditorDiaDiario::quitar);
    connect(boton_guardar, &QPushButton::clicked, this, [this] {
        // Day and entries are copied before the dialog closes, so a receiver that opens another
        // day in this same editor does not change what it was given.
        const std::vector<EntradaDiario> corregidas = entradas();
        const std::int32_t dia = dia_;
        close();
        emit guardado(dia, corregidas);
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::close);
    // These four signals cover every way the model changes: new grams, a row added, rows removed
    // and a whole day loaded. No method has to refresh the totals itself.
    connect(filas_, &QAbstractItemModel::dataChanged, this, &EditorDiaDiario::poner_totales);
    connect(filas_, &QAbstractItemModel::rowsInserted, this, &EditorDiaDiario::poner_totales);
    connect(filas_, &QAbstractItemModel::rowsRemoved, this, &EditorDiaDiario::poner_totales);
    connect(filas_, &QAbstractItemModel::modelReset, this, &EditorDiaDiario::poner_totales);
}

// Loads a day and brings the window to the front. The dialog can be open already: the new day then
// replaces the old one, with any unsaved changes.
void EditorDiaDiario::abrir(std::int32_t dia, const std::vector<EntradaDiario>& entradas,
                            bool hoy)
{
    dia_ = dia;
    setWindowTitle(QStringLiteral("Día %1").arg(fecha_legible(dia)));
    titulo->setText(hoy ? QStringLiteral("Hoy, %1. Es la lista de la pestaña «Cálculo de "
                                         "dieta»: al guardar, la dieta de hoy queda así.")
                              .arg(fecha_legible(dia))
                        : QStringLiteral("%1. Al guardar, este día del diario queda así; los "
                                         "alimentos que ya tenía conservan sus valores y los "
                                         "que se añadan toman los de la tabla de hoy.")
                              .arg(fecha_legible(dia)));
    std::vector<ModeloDiaDiario::Fila> filas;
    filas.reserve(entradas.size());
    for (const EntradaDiario& entrada : entradas) {
        ModeloDiaDiario::Fila fila;
        // The entry is copied with its stored values and valorar is not called, so opening a day
        // and saving it untouched gives back the same entries.
        fila.entrada = entrada;
        fila.base = entrada.valores;
        fila.peso_base = entrada.peso;
        // Without grams its own values cannot be scaled: today's table can.
        if (entrada.peso <= 0) {
            const auto alimentos = indice_().buscar(entrada.nombre);
            if (!alimentos.empty()) {
                // The last food of the name stands for all of them, multiplied by their number, as
                // in anadir. It is used once the grams change; until then the stored values stay.
                fila.alimento = modelo_().alimentos[alimentos.back()];
                fila.veces = static_cast<std::int32_t>(alimentos.size());
            }
        }
        filas.push_back(std::move(fila));
    }
    filas_->poner(std::move(filas));
    caja->clear();
    caja->poner_texto(QString());
    // Set after the box is emptied, because a change of its text can set the grams to a portion.
    gramos->setValue(0);
    show();
    raise();
    activateWindow();
}

std::vector<EntradaDiario> EditorDiaDiario::entradas() const
{
    std::vector<EntradaDiario> lista;
    lista.reserve(filas_->filas().size());
    for (const ModeloDiaDiario::Fila& fila : filas_->filas())
        lista.push_back(fila.entrada);
    return lista;
}

std::int32_t EditorDiaDiario::dia() const
{
    return dia_;
}

// Adds the food named in the box with the grams beside it. With no name, or with the day full, it
// returns and leaves both fields as they are.
void EditorDiaDiario::anadir()
{
    const std::string nombre = a_cp1252(caja->texto());
    if (nombre.empty() || filas_->filas().size() >= capacidad_dieta)
        return;
    const Modelo& m = modelo_();
    const auto alimentos = indice_().buscar(nombre);
    if (alimentos.empty()) {
        mostrar_mensaje(QStringLiteral("No se ha encontrado ningún elemento que coincida."));
    } else {
        // One entry per food of the name, as the diet's "Añadir" makes.
        for (std::uint16_t a : alimentos) {
            // A name held by several foods can fill the day halfway through, so the limit is
            // checked again before each row.
            if (filas_->filas().size() >= capacidad_dieta)
                break;
            ModeloDiaDiario::Fila fila;
            fila.entrada.nombre = m.alimentos[a].nombre.str();
            fila.entrada.peso = gramos->value();
            // Each row takes the values of the last food of the name times their number: with two
            // foods, the last of 100 kcal at these grams, two rows of 200 kcal are added. Base and
            // peso_base stay at zero, as valorar does not look at them when there is a food.
            fila.alimento = m.alimentos[alimentos.back()];
            fila.veces = static_cast<std::int32_t>(alimentos.size());
            valorar(fila);
            filas_->anadir(std::move(fila));
        }
        tabla->scrollToBottom();
    }
    caja->clear();
    caja->poner_texto(QString());
    gramos->setValue(0);
}

void EditorDiaDiario::quitar()
{
    // Row numbers are gathered before anything is removed, since a removal changes the selection.
    // Their order does not matter: the model sorts them.
    std::vector<int> elegidas;
    for (const QModelIndex& indice : tabla->selectionModel()->selectedRows())
        elegidas.push_back(indice.row());
    filas_->quitar(std::move(elegidas));
}

void EditorDiaDiario::poner_totales()
{
    // The values come in the order of Nutriente, which the text has to follow: energy, fats,
    // proteins, carbohydrates.
    const Valores t = filas_->totales();
    totales->setText(QStringLiteral("%1 alimentos. Total: %2 kcal, %3 g de grasas, %4 g de "
                                    "proteínas, %5 g de carbohidratos.")
                         .arg(filas_->rowCount())
                         .arg(t[0])
                         .arg(t[1])
                         .arg(t[2])
                         .arg(t[3]));
}

} // namespace comedal
