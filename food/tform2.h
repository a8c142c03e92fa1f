// The food editor: adds a food or overwrites one of the main window's table.
// Not modal, so the main window stays usable while it is open.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace comedal {

class CampoEntero;
class Desplegable;
class TForm1;
struct TAlimento;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1* padre);

    // "Añadir elemento", "Cancelar", "Modificar".
    void Button1Click();
    void Button2Click();
    void Button3Click();

    QLineEdit* Edit1 = nullptr;
    // Typed characters are discarded: its text is the one put there on
    // opening or one chosen from its list.
    Desplegable* ComboBox1 = nullptr;
    CampoEntero* SpinEdit5 = nullptr;
    CampoEntero* SpinEdit1 = nullptr;
    CampoEntero* SpinEdit2 = nullptr;
    CampoEntero* SpinEdit3 = nullptr;
    CampoEntero* SpinEdit4 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    // The food as the fields hold it, as a record keeps it.
    TAlimento alimento_de_campos() const;
    // The name as typed, whole: checks and lookups see every character.
    std::string nombre_escrito() const;
    // Shows why the fields cannot be stored; false then.
    bool campos_guardables() const;

    TForm1* Form1;
};

} // namespace comedal
