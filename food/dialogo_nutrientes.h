// "Más nutrientes...": the twelve extra values of one food, per 100 g, typed
// by hand; an empty field is unknown.
#pragma once

#include "core/modelo.h"

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;

namespace comedal {

class TForm1;

class DialogoNutrientes : public QDialog {
    Q_OBJECT
public:
    explicit DialogoNutrientes(TForm1* Form1, QWidget* padre);
    // Fills the fields with what the table holds for the food `nombre`.
    void abrir(const std::string& nombre);

    QLabel* etiqueta_nombre = nullptr;
    std::array<QLineEdit*, num_nutrientes> campos{};

private:
    void aceptar();
    TForm1* Form1;
    std::string nombre_;
};

} // namespace comedal
