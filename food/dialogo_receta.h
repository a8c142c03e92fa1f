// The recipe dialog: a dish built from foods of the table and grams, stored
// in the table as an ordinary food and in recetas.dat as its recipe. Not
// modal, like the food editor.
#pragma once

#include "food/recetas.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace comedal {

class CampoEntero;
class Desplegable;
class ModeloSugerencias;
class TForm1;

class DialogoReceta : public QDialog {
    Q_OBJECT
public:
    explicit DialogoReceta(TForm1* padre);

    // Reads recetas.dat again and shows the recipe named `nombre`, or a new
    // one when there is none.
    void abrir(const std::string& nombre);
    // The food named in the box, with its grams, as a new row.
    void anadir_ingrediente();
    // The selected row goes.
    void quitar_ingrediente();
    // Stores the dish in the food table, as the editor does, and its recipe.
    void guardar();
    // Each row's values, the totals and the values per portion, from the
    // food table as it is now.
    void recalcular();

    QComboBox* lista_recetas = nullptr;
    QLineEdit* campo_nombre = nullptr;
    Desplegable* campo_categoria = nullptr;
    CampoEntero* campo_porcion = nullptr;
    CampoEntero* campo_peso = nullptr;
    QTableWidget* tabla = nullptr;
    Desplegable* caja_alimento = nullptr;
    CampoEntero* campo_gramos = nullptr;
    QPushButton* boton_anadir = nullptr;
    QPushButton* boton_quitar = nullptr;
    QPushButton* boton_guardar = nullptr;
    QLabel* etiqueta_totales = nullptr;
    QLabel* etiqueta_porcion = nullptr;
    QLabel* etiqueta_aviso = nullptr;

private:
    Receta receta_de_campos() const;
    void poner_receta(const Receta& receta);
    // The rows again from filas_, then the values.
    void poner_filas();
    void poner_lista_recetas();
    // Shows why the recipe cannot be saved; false then.
    bool receta_guardable(const Receta& receta, const CalculoReceta& calculo);

    TForm1* Form1;
    Recetario recetario_;
    // recetas.dat exists but could not be read whole: it is never written.
    bool recetario_ilegible_ = false;
    std::string mensaje_lectura_;
    std::vector<Ingrediente> filas_;
    ModeloSugerencias* sugerencias_ = nullptr;
    QString sugerido_;
};

} // namespace comedal
