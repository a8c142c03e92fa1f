/*
 * Edits a recipe and stores it twice, as a recipe in the recipe file and as a dish in the food
 * table. filas_ holds the ingredients and the table widget only shows them: adding, removing or
 * opening changes filas_ and calls poner_filas, which rebuilds the rows and ends in recalcular.
 * abrir has to run before guardar, since it loads the recetario_ that guardar copies, extends and
 * writes back. guardar runs its checks first, then writes the recipe, then the dish, then the
 * dish's nutrients.
 */
#include "food/dialogo_receta.h"

#include "core/dialogos.h"
#include "core/texto.h"
#include "core/texto_qt.h"
#include "core/tform1.h"
#include "core/widgets.h"
#include "diet/dieta.h"
#include "diet/sugerencias.h"
#include "food/navegador.h"
#include "food/tform2.h"

#include <QCollator>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace comedal {

namespace {

// The order is that of the header labels, and the four values must stay together at the end: loops
// run from col_energia to col_hidratos and subtract col_energia to index an array.
enum Columna { col_nombre, col_gramos, col_energia, col_grasas, col_proteinas, col_hidratos };

QString texto_valores(const ValoresPlato& v)
{
    return QStringLiteral("%1 kcal, grasas %2 gr, proteínas %3 gr, carbohidratos %4 gr")
        .arg(redondear(v.energia))
        .arg(redondear(v.grasas))
        .arg(redondear(v.proteinas))
        .arg(redondear(v.carbohidratos));
}

// Leaving out ItemIsEditable makes the cell selectable but not typeable; grams are changed through
// the number field placed in their column.
QTableWidgetItem* celda(const QString& texto)
{
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// The joiner sets the sense: A and B give "A", "B" with a comma, or "A" lleva "B" when the names
// form a chain of dishes.
QString entre_comillas(const std::vector<std::string>& nombres, const QString& union_)
{
    QStringList textos;
    for (const std::string& nombre : nombres)
        textos.append(QLatin1Char('"') + a_qstring(nombre) + QLatin1Char('"'));
    return textos.join(union_);
}

// Ingredients that no food of the table is named like any more.
std::vector<std::string> que_faltan(const Receta& receta, const CalculoReceta& calculo)
{
    // Results and ingredients are matched by position, so calculo must have been computed from
    // this same receta.
    std::vector<std::string> faltan;
    for (std::size_t i = 0; i < calculo.por_ingrediente.size(); ++i)
        if (!calculo.por_ingrediente[i])
            faltan.push_back(receta.ingredientes[i].nombre);
    return faltan;
}

} // namespace

DialogoReceta::DialogoReceta(TForm1* padre) : QDialog(padre), Form1(padre)
{
    setObjectName(QStringLiteral("DialogoReceta"));
    setWindowTitle(QStringLiteral("Receta de un plato"));
    // The main form stays usable while this is open, so the food table can change underneath; the
    // tabla_alimentos_cambiada connection below keeps the figures in step.
    setModal(false);

    lista_recetas = new QComboBox(this);
    lista_recetas->setObjectName(QStringLiteral("lista_recetas"));
    campo_nombre = new QLineEdit(this);
    campo_nombre->setObjectName(QStringLiteral("campo_nombre"));
    campo_nombre->setMaxLength(static_cast<int>(max_nombre));
    sin_controles(campo_nombre);
    campo_categoria = new Desplegable(this, true);
    campo_categoria->setObjectName(QStringLiteral("campo_categoria"));
    for (std::string_view categoria : categorias)
        campo_categoria->addItem(a_qstring(categoria));
    campo_porcion = new CampoEntero(this, 0, max_gramos_receta);
    campo_porcion->setObjectName(QStringLiteral("campo_porcion"));
    campo_peso = new CampoEntero(this, 0, max_gramos_receta);
    campo_peso->setObjectName(QStringLiteral("campo_peso"));
    campo_peso->setToolTip(QStringLiteral("Lo que pesa el plato ya hecho; con 0, la suma de "
                                          "los ingredientes"));

    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("&Abrir receta guardada:"), lista_recetas);
    datos->addRow(QStringLiteral("&Nombre del plato:"), campo_nombre);
    datos->addRow(QStringLiteral("&Categoría:"), campo_categoria);
    datos->addRow(QStringLiteral("&Porción (gr):"), campo_porcion);
    datos->addRow(QStringLiteral("Peso del plato &hecho (gr, 0: la suma):"), campo_peso);

    tabla = new QTableWidget(0, 6, this);
    tabla->setObjectName(QStringLiteral("tabla"));
    tabla->setHorizontalHeaderLabels({QStringLiteral("Ingrediente"), QStringLiteral("Gramos"),
                                      QStringLiteral("kcal"), QStringLiteral("Grasas"),
                                      QStringLiteral("Proteínas"),
                                      QStringLiteral("Carbohidratos")});
    tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla->verticalHeader()->hide();
    tabla->horizontalHeader()->setSectionResizeMode(col_nombre, QHeaderView::Stretch);
    for (int c = col_gramos; c <= col_hidratos; ++c)
        tabla->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tabla->setMinimumSize(640, 220);
    tabla->setAccessibleName(QStringLiteral("Ingredientes"));

    caja_alimento = caja_de_alimentos(this, QStringLiteral("caja_alimento"), sugerencias_);
    campo_gramos = new CampoEntero(this, 0, max_gramos_receta);
    campo_gramos->setObjectName(QStringLiteral("campo_gramos"));
    campo_gramos->setMinimumWidth(70);
    campo_gramos->setAccessibleName(QStringLiteral("Gramos"));
    boton_anadir = new QPushButton(QStringLiteral("Añadir &ingrediente"), this);
    boton_quitar = new QPushButton(QStringLiteral("&Quitar ingrediente"), this);
    auto* fila_nueva = new QHBoxLayout;
    fila_nueva->addWidget(caja_alimento);
    fila_nueva->addWidget(new QLabel(QStringLiteral("gr"), this));
    fila_nueva->addWidget(campo_gramos);
    fila_nueva->addWidget(boton_anadir);
    fila_nueva->addWidget(boton_quitar);

    etiqueta_totales = new QLabel(this);
    etiqueta_porcion = new QLabel(this);
    QFont negrita = etiqueta_porcion->font();
    negrita.setBold(true);
    etiqueta_porcion->setFont(negrita);
    etiqueta_aviso = new QLabel(this);
    etiqueta_aviso->setWordWrap(true);
    QPalette rojo = etiqueta_aviso->palette();
    rojo.setColor(QPalette::WindowText, Qt::darkRed);
    etiqueta_aviso->setPalette(rojo);

    boton_guardar = new QPushButton(QStringLiteral("&Guardar"), this);
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field would
    // then press one of them.
    for (QPushButton* boton : {boton_anadir, boton_quitar, boton_guardar, cerrar})
        boton->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(boton_guardar);
    botones->addWidget(cerrar);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(datos);
    todo->addWidget(new QLabel(QStringLiteral("Ingredientes, en crudo:"), this));
    todo->addWidget(tabla);
    todo->addLayout(fila_nueva);
    todo->addWidget(etiqueta_totales);
    todo->addWidget(etiqueta_porcion);
    todo->addWidget(etiqueta_aviso);
    todo->addLayout(botones);

    // activated comes only from a choice by the user, so the setCurrentIndex calls in abrir and
    // guardar do not open a recipe again.
    connect(lista_recetas, &QComboBox::activated, this, [this](int fila) {
        abrir(a_cp1252(lista_recetas->itemText(fila)));
    });
    connect(campo_porcion, &CampoEntero::cambio, this, &DialogoReceta::recalcular);
    connect(campo_peso, &CampoEntero::cambio, this, &DialogoReceta::recalcular);
    // On key release the box already holds the new text, so the suggestions match what is written.
    // Returning false lets the event go on to the box.
    filtrar_eventos(caja_alimento, [this](QObject*, QEvent* evento) {
        if (evento->type() == QEvent::KeyRelease)
            ofrecer_alimentos(caja_alimento, sugerencias_, Form1->modelo(),
                              Form1->indice_alimentos(), sugerido_);
        return false;
    });
    // As in the diet box, the grams start at the food's portion.
    connect(caja_alimento, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        const auto porcion =
            porcion_de(Form1->modelo(), Form1->indice_alimentos(), a_cp1252(texto));
        // Text that gives no portion, such as a half-typed name, leaves the grams as they were.
        if (porcion)
            campo_gramos->setValue(*porcion);
    });
    connect(boton_anadir, &QPushButton::clicked, this, &DialogoReceta::anadir_ingrediente);
    connect(boton_quitar, &QPushButton::clicked, this, &DialogoReceta::quitar_ingrediente);
    connect(boton_guardar, &QPushButton::clicked, this, &DialogoReceta::guardar);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::hide);
    // An ingredient may have been renamed, removed or given other values, so the suggestions are
    // refreshed and all the rows are computed again.
    connect(Form1, &TForm1::tabla_alimentos_cambiada, this, [this] {
        sugerencias_->tabla_cambiada();
        sugerido_.clear();
        recalcular();
    });
}

// Reads the recipe file again on each call, so ingredients and fields not yet saved are replaced.
// A name without a recipe opens a new one, with the category selected in the main form and a
// portion of 100 g.
void DialogoReceta::abrir(const std::string& nombre)
{
    LecturaRecetas lectura = cargar_recetas(std::filesystem::path("."));
    recetario_ = std::move(lectura.recetario);
    recetario_ilegible_ = lectura.estado == LecturaRecetas::Estado::ilegible;
    mensaje_lectura_ = lectura.mensaje;
    // The dialog still opens after this message; the flag and the text are kept so that
    // receta_guardable refuses to write over a file that did not read.
    if (recetario_ilegible_)
        mostrar_error(a_qstring(mensaje_lectura_));
    poner_lista_recetas();
    const Receta* receta = buscar_receta(recetario_, nombre);
    Receta nueva;
    nueva.categoria = Form1->modelo().categoria_sel;
    nueva.porcion = 100;
    poner_receta(receta ? *receta : nueva);
    // findText gives -1 when the name is not listed, and the max below turns that into row 0, the
    // blank one.
    const int fila = receta ? lista_recetas->findText(a_qstring(nombre)) : 0;
    lista_recetas->setCurrentIndex(std::max(fila, 0));
}

void DialogoReceta::poner_lista_recetas()
{
    std::vector<std::string> nombres = nombres_recetas(recetario_);
    QStringList textos;
    for (const std::string& nombre : nombres)
        textos.append(a_qstring(nombre));
    // Spanish collation puts ñ after n and accented vowels beside plain ones, which a comparison
    // by character code would not.
    QCollator orden(QLocale(QLocale::Spanish, QLocale::Spain));
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(textos.begin(), textos.end(), orden);
    // Duplicates are compared exactly, so two names that differ only in case both stay in the
    // list.
    textos.removeDuplicates();
    const QSignalBlocker sin_eventos(lista_recetas);
    lista_recetas->clear();
    // The blank first row stands for a recipe that is not in the list; abrir and guardar fall back
    // on index 0 and count on it being there.
    lista_recetas->addItem(QString());
    lista_recetas->addItems(textos);
}

void DialogoReceta::poner_receta(const Receta& receta)
{
    campo_nombre->setText(a_qstring(receta.nombre));
    campo_categoria->poner_texto(a_qstring(receta.categoria));
    {
        // A cambio let through here would run recalcular with the new portion or weight while
        // filas_ still held the previous ingredients. poner_filas computes once at the end
        // instead.
        const QSignalBlocker sin_porcion(campo_porcion);
        const QSignalBlocker sin_peso(campo_peso);
        campo_porcion->setValue(receta.porcion);
        campo_peso->setValue(receta.peso_final);
    }
    filas_ = receta.ingredientes;
    caja_alimento->clear();
    caja_alimento->poner_texto(QString());
    sugerido_.clear();
    // Cleared before poner_filas, because its recalcular may put up the warning about missing
    // ingredients for the recipe just opened.
    etiqueta_aviso->clear();
    poner_filas();
}

// Rebuilds every row from filas_. Call it after any insertion or removal, since each grams field
// remembers its row by position.
void DialogoReceta::poner_filas()
{
    // Going through 0 rows discards the old grams fields, whose handlers hold positions from
    // before the change.
    tabla->setRowCount(0);
    tabla->setRowCount(static_cast<int>(filas_.size()));
    for (std::size_t i = 0; i < filas_.size(); ++i) {
        const int fila = static_cast<int>(i);
        tabla->setItem(fila, col_nombre, celda(a_qstring(filas_[i].nombre)));
        auto* gramos = new CampoEntero(tabla, 0, max_gramos_receta);
        // The value is set before the signal is connected, so filling the table does not start a
        // recalculation for each row.
        gramos->setValue(filas_[i].gramos);
        gramos->setAccessibleName(QStringLiteral("Gramos de ") + a_qstring(filas_[i].nombre));
        tabla->setCellWidget(fila, col_gramos, gramos);
        // Typing grams writes straight to filas_ without rebuilding the table, so the field being
        // edited survives and keeps its focus. The bound test ignores a position that filas_ no
        // longer has.
        connect(gramos, &CampoEntero::cambio, this, [this, gramos, i] {
            if (i < filas_.size()) {
                filas_[i].gramos = gramos->value();
                recalcular();
            }
        });
        // The cells start empty but must exist, because recalcular calls setText on them without
        // checking.
        for (int c = col_energia; c <= col_hidratos; ++c)
            tabla->setItem(fila, c, celda(QString()));
    }
    recalcular();
}

// Gathers the recipe as it stands on screen, unchecked. The ingredients come from filas_, which
// the grams fields keep up to date, and not from the table.
Receta DialogoReceta::receta_de_campos() const
{
    Receta receta;
    receta.nombre = recortar(a_cp1252(campo_nombre->text()), max_nombre);
    receta.categoria = a_cp1252(campo_categoria->texto());
    receta.porcion = campo_porcion->value();
    receta.peso_final = campo_peso->value();
    receta.ingredientes = filas_;
    return receta;
}

// Computes the whole recipe again and refreshes figures, colours and warning without touching the
// rows, so it can run at each change of a number field.
void DialogoReceta::recalcular()
{
    const Receta receta = receta_de_campos();
    const CalculoReceta calculo =
        calcular_receta(receta, Form1->modelo(), Form1->indice_alimentos());
    for (std::size_t i = 0; i < calculo.por_ingrediente.size(); ++i) {
        const int fila = static_cast<int>(i);
        const auto& valores = calculo.por_ingrediente[i];
        QTableWidgetItem* nombre = tabla->item(fila, col_nombre);
        // A position with no item in the table yet has nothing to refresh.
        if (!nombre)
            continue;
        nombre->setForeground(valores ? palette().color(QPalette::Text) : QColor(Qt::red));
        nombre->setToolTip(valores ? QString()
                                   : QStringLiteral("Ya no está en la base de datos de "
                                                    "alimentos"));
        // Same order as the value columns: for col_grasas, c - col_energia is 3 - 2 = 1, the fat.
        // The zeros only fill the array for a missing ingredient, whose cells read "falta".
        const double v[] = {valores ? valores->energia : 0, valores ? valores->grasas : 0,
                            valores ? valores->proteinas : 0,
                            valores ? valores->carbohidratos : 0};
        for (int c = col_energia; c <= col_hidratos; ++c)
            tabla->item(fila, c)->setText(valores ? QString::number(redondear(v[c - col_energia]))
                                                  : QStringLiteral("falta"));
    }
    etiqueta_totales->setText(QStringLiteral("Total del plato, %1 gr hecho: %2")
                                  .arg(calculo.peso)
                                  .arg(texto_valores(calculo.total)));
    // These figures are taken from the very food that guardar stores, so they are shown without
    // further rounding, unlike the totals above.
    const TAlimento& plato = calculo.alimento;
    etiqueta_porcion->setText(
        QStringLiteral("Se guardará por porción de %1 gr: %2 kcal, grasas %3 gr, proteínas %4 gr, "
                       "carbohidratos %5 gr")
            .arg(plato.porcion)
            .arg(plato.energia)
            .arg(plato.grasas)
            .arg(plato.proteinas)
            .arg(plato.carbohidratos));
    // The warning is recognised by its first words: once nothing is missing, only a text starting
    // with "Ya no" is cleared, and the notice that the recipe was saved stays.
    if (const auto faltan = que_faltan(receta, calculo); !faltan.empty())
        etiqueta_aviso->setText(
            QStringLiteral("Ya no está en la base de datos de alimentos: %1. Cámbielo o quítelo "
                           "para poder guardar la receta.")
                .arg(entre_comillas(faltan, QStringLiteral(", "))));
    else if (etiqueta_aviso->text().startsWith(QStringLiteral("Ya no")))
        etiqueta_aviso->clear();
}

// Adds what is written in the box as a new last row. A food already in the recipe gets a second
// row; the grams are not merged.
void DialogoReceta::anadir_ingrediente()
{
    const std::string escrito = a_cp1252(caja_alimento->texto());
    if (escrito.empty())
        return;
    // When several foods match, the last one is taken.
    const auto hallados = Form1->indice_alimentos().buscar(escrito);
    if (hallados.empty()) {
        mostrar_mensaje(QStringLiteral("No se ha encontrado ningún elemento que coincida."));
    } else {
        // The food's own name, as the diet keeps it.
        filas_.push_back({Form1->modelo().alimentos[hallados.back()].nombre.str(),
                          campo_gramos->value()});
        poner_filas();
        tabla->selectRow(static_cast<int>(filas_.size()) - 1);
    }
    // The box is emptied whether or not a food was found, so a mistyped name has to be written
    // again.
    caja_alimento->clear();
    caja_alimento->poner_texto(QString());
    sugerido_.clear();
    // Comes after the box is emptied: changing its text can run the handler that sets the grams to
    // a portion.
    campo_gramos->setValue(0);
}

void DialogoReceta::quitar_ingrediente()
{
    // currentRow is -1 when no row is current, for instance in an empty table.
    const int fila = tabla->currentRow();
    if (fila < 0 || static_cast<std::size_t>(fila) >= filas_.size())
        return;
    filas_.erase(filas_.begin() + fila);
    poner_filas();
}

// Tells the user the first reason against saving and stops there. Missing ingredients come first,
// since the weight and values computed without them would not describe the dish.
bool DialogoReceta::receta_guardable(const Receta& receta, const CalculoReceta& calculo)
{
    if (recetario_ilegible_) {
        mostrar_error(a_qstring(mensaje_lectura_));
        return false;
    }
    // Always returns false, so that each test can show its reason and leave in one statement.
    const auto rechazar = [](const QString& motivo) {
        mostrar_mensaje(QStringLiteral("No se puede guardar la receta: ") + motivo);
        return false;
    };
    const std::vector<std::string> faltan = que_faltan(receta, calculo);
    if (!faltan.empty())
        return rechazar(QStringLiteral("ya no está en la base de datos de alimentos %1. "
                                       "Cámbielo por otro o quítelo.")
                            .arg(entre_comillas(faltan, QStringLiteral(", "))));
    // The search uses the recipe as edited together with the recipes loaded, so it also finds a
    // loop closed through another dish, as when A takes B and B takes A.
    const std::vector<std::string> ciclo = ciclo_receta(receta, recetario_);
    if (!ciclo.empty())
        return rechazar(QStringLiteral("un plato no puede llevarse a sí mismo, ni a través de "
                                       "otros: %1.")
                            .arg(entre_comillas(ciclo, QStringLiteral(" lleva "))));
    // The values per portion come from dividing by this weight. With every ingredient at 0 g and a
    // cooked weight of 0 there is nothing to divide by.
    if (calculo.peso <= 0)
        return rechazar(QStringLiteral("el plato no pesa nada. Añada ingredientes con sus "
                                       "gramos o el peso del plato hecho."));
    if (receta.porcion <= 0)
        return rechazar(QStringLiteral("la porción ha de ser de 1 gr o más."));
    return true;
}

// The order matters: settle the name, compute, check, ask, write the recipe file, and only then
// touch the food table. Every return before the write leaves both as they were.
void DialogoReceta::guardar()
{
    Receta receta = receta_de_campos();
    // Kept apart from receta.nombre, which has been through recortar; the editor's functions are
    // given the name as written.
    std::string nombre_escrito = a_cp1252(campo_nombre->text());
    Modelo& modelo = Form1->modelo();
    // A food of that name, as the diet finds it, is overwritten under its own
    // name, as "Modificar" does; else one is added.
    const auto del_nombre = alimento_de_receta(modelo, Form1->indice_alimentos(), receta.nombre);
    if (del_nombre) {
        // The table's spelling replaces the typed one in both names, so recipe and dish stay
        // linked by the same name.
        nombre_escrito = modelo.alimentos[*del_nombre].nombre.str();
        receta.nombre = nombre_escrito;
    }
    const bool existe = del_nombre.has_value();
    // Computed after the name is settled, because the nutrients are later stored under
    // calculo.alimento.nombre.
    const CalculoReceta calculo = calcular_receta(receta, modelo, Form1->indice_alimentos());
    if (!receta_guardable(receta, calculo))
        return;
    // The editor's checks come before the recipe is written, so that either
    // both are stored or neither.
    if (!editor_admite(modelo, nombre_escrito, calculo.alimento, !existe))
        return;
    // An ordinary food loses its own values, portion and category.
    if (existe && !buscar_receta(recetario_, nombre_escrito)
        && !preguntar(QStringLiteral("Guardar la receta"),
                      QStringLiteral("«%1» ya está en la tabla y no es un plato. ¿Sustituir sus "
                                     "valores por los de esta receta?")
                          .arg(a_qstring(nombre_escrito)),
                      true))
        return;
    // Works on a copy, so a failed write leaves recetario_ matching what was loaded or last saved.
    Recetario nuevo = recetario_;
    poner_receta_en(nuevo, receta);
    const std::string fallo = guardar_recetas(std::filesystem::path("."), nuevo);
    if (!fallo.empty()) {
        // The writer's text names the file and the cause.
        mostrar_error(a_qstring(fallo)
                      + QStringLiteral("\nNi la receta ni el plato han cambiado."));
        return;
    }
    // The list is refilled only now that the file is written, so it does not offer a recipe that
    // failed to save. Refilling loses the selection, which is set again below.
    recetario_ = std::move(nuevo);
    poner_lista_recetas();
    lista_recetas->setCurrentIndex(std::max(lista_recetas->findText(a_qstring(receta.nombre)), 0));
    campo_nombre->setText(a_qstring(receta.nombre));
    // From the table before the dish joins it: a dish is never its own ingredient.
    const ValoresNutrientes nutrientes =
        nutrientes_de_receta(receta, modelo, Form1->indice_alimentos());
    const bool guardado = existe ? modificar_como_editor(Form1, nombre_escrito, calculo.alimento)
                                 : anadir_como_editor(Form1, nombre_escrito, calculo.alimento);
    // Without the dish in the table there is no food to attach the nutrients to, and the notice of
    // success is not shown.
    if (!guardado)
        return;
    Form1->poner_nutrientes_alimento(calculo.alimento.nombre, nutrientes);
    // The dish goes to disk now, right after the recipe: a crash must not
    // find the recipe without it.
    Form1->guardar_ahora(TForm1::cambio_alimentos | TForm1::cambio_nutrientes);
    etiqueta_aviso->setText(QStringLiteral("Receta guardada; el plato está en la base de "
                                           "datos de alimentos."));
}

} // namespace comedal
