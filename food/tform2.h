// The food editor: adds a food or overwrites one of the main window's table.
// Not modal, so the main window stays usable while it is open.
#pragma once

#include <QDialog>

#include <string>
#include <string_view>

class QLineEdit;
class QPushButton;

namespace comedal {

class CampoEntero;
class DialogoNutrientes;
class Desplegable;
class TForm1;
struct Modelo;
struct TAlimento;

// What "Añadir elemento" and "Modificar" do to the main window's table, with
// every rule and message of the editor; the recipe dialog stores its dishes
// through them too. `nombre` is the name whole, as typed; `alimento` holds
// the category and values. False when nothing was stored.
bool anadir_como_editor(TForm1* Form1, std::string_view nombre, const TAlimento& alimento);
bool modificar_como_editor(TForm1* Form1, std::string_view nombre, const TAlimento& alimento);
// The editor's checks alone, each refusal with its message.
bool editor_admite(const Modelo& modelo, std::string_view nombre, const TAlimento& alimento,
                   bool anadir);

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
    // "Más nutrientes...": the twelve extra values of the food named in Edit1.
    QPushButton* BotonNutrientes = nullptr;

private:
    // The food as the fields hold it, as a record keeps it.
    TAlimento alimento_de_campos() const;
    // The name as typed, whole: checks and lookups see every character.
    std::string nombre_escrito() const;

    void abrir_nutrientes();

    TForm1* Form1;
    DialogoNutrientes* dialogo_nutrientes_ = nullptr;
};

} // namespace comedal
