/*
 * Builds the food editor window and turns its fields into changes to the main window's food table.
 * A click on add or modify gathers the fields into a record and passes it, with the typed name, to
 * a free function that checks it, changes the model and then has the main window refresh; the
 * dialog hides only when that function returns true. Those functions take the main window rather
 * than the dialog, so other callers get the same checks and messages. Text goes to the model as
 * CP1252 and comes back as QString for display.
 */
#include "food/tform2.h"

#include "core/accesibilidad.h"

#include "core/controles.h"
#include "core/dialogos.h"
#include "core/modelo.h"
#include "core/texto_qt.h"
#include "core/tform1.h"
#include "core/widgets.h"
#include "food/dialogo_nutrientes.h"
#include "food/editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace comedal {

namespace {

const QColor color_dialogo(176, 176, 128);
const QColor color_campo(223, 223, 170);

// A number field with its label at the left edge and its unit after it.
CampoEntero* crear_campo_entero(QWidget* padre, const char* nombre, int x, int y, int ancho,
                                const QString& etiqueta, const QString& unidad)
{
    // No bounds: any whole number, negative ones too.
    auto* campo = new CampoEntero(padre, 0, 0);
    // Positions are absolute: the caption starts at x 16 and the unit 7 pixels past the field.
    // SpinEdit5, at x 216 and 65 wide, puts its unit at 216 + 65 + 7 = 288.
    colocar(campo, nombre, x, y, ancho, 22);
    colorear(campo, color_campo, Qt::black);
    const QByteArray nombre_etiqueta = "Etiqueta" + QByteArray(nombre);
    const QByteArray nombre_unidad = "Unidad" + QByteArray(nombre);
    crear_etiqueta(padre, nombre_etiqueta.constData(), 16, y + 4, etiqueta)->setBuddy(campo);
    crear_etiqueta(padre, nombre_unidad.constData(), x + ancho + 7, y + 4, unidad);
    campo->setAccessibleName(como_frase(etiqueta));
    campo->setAccessibleDescription(unidad);
    return campo;
}

// The row is fixed at y 272, so a button ends at 272 + 25 = 297, inside the dialog's height of
// 305. Callers choose only x and width, and must keep neighbours from overlapping.
QPushButton* crear_boton_dialogo(QWidget* padre, const char* nombre, int x, int ancho,
                                 const QString& texto)
{
    QPushButton* boton = crear_boton(padre, nombre, x, 272, ancho, 25, texto);
    // Enter in a field must not press a button.
    boton->setAutoDefault(false);
    return boton;
}

} // namespace

// The main window is both Qt parent, which deletes this dialog, and the source of the model and
// font, so `padre` must not be null.
TForm2::TForm2(TForm1* padre) : QDialog(padre), Form1(padre)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Añadir o modificar elemento"));
    // This call replaces the whole set of flags, so each title bar element wanted has to be listed
    // here.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    // No layout manages the children; a change of size means moving them by hand.
    setFixedSize(346, 305);
    // A window of its own takes no font or colours from its owner.
    setFont(padre->font());
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, color_dialogo);
    setPalette(paleta);
    setAutoFillBackground(true);

    QLabel* nombre = crear_etiqueta(this, "EtiquetaEdit1", 16, 28, QStringLiteral("NOMBRE"));
    Edit1 = new QLineEdit(this);
    sin_controles(Edit1);
    nombre->setBuddy(Edit1);
    Edit1->setAccessibleName(como_frase(nombre->text()));
    colocar(Edit1, "Edit1", 88, 24, 241, 21);
    colorear(Edit1, color_campo, Qt::black);
    QLabel* categoria =
        crear_etiqueta(this, "EtiquetaComboBox1", 16, 60, QStringLiteral("CATEGORÍA"));
    ComboBox1 = new Desplegable(this, true);
    categoria->setBuddy(ComboBox1);
    ComboBox1->setAccessibleName(como_frase(categoria->text()));
    colocar(ComboBox1, "ComboBox1", 88, 56, 241, 21);
    // Inside this loop `categoria` is the table entry and hides the label of the same name
    // declared above.
    for (std::string_view categoria : categorias)
        ComboBox1->addItem(a_qstring(categoria));

    const QString gramos = QStringLiteral("(gr)");
    SpinEdit5 = crear_campo_entero(this, "SpinEdit5", 216, 96, 65,
                                   QStringLiteral("CANTIDAD DE ALIMENTO O RACIÓN"), gramos);
    SpinEdit1 = crear_campo_entero(this, "SpinEdit1", 164, 136, 73, QStringLiteral("ENERGÍA"),
                                   QStringLiteral("(kcal)"));
    SpinEdit2 = crear_campo_entero(this, "SpinEdit2", 164, 168, 73, QStringLiteral("LIPIDOS"),
                                   gramos);
    SpinEdit3 = crear_campo_entero(this, "SpinEdit3", 164, 200, 73, QStringLiteral("PROTEÍNAS"),
                                   gramos);
    SpinEdit4 = crear_campo_entero(this, "SpinEdit4", 164, 232, 73,
                                   QStringLiteral("CARBOHIDRATOS"), gramos);

    Button2 = crear_boton_dialogo(this, "Button2", 8, 75, QStringLiteral("Cancelar"));
    Button3 = crear_boton_dialogo(this, "Button3", 88, 105, QStringLiteral("Modificar"));
    Button1 = crear_boton_dialogo(this, "Button1", 200, 131, QStringLiteral("Añadir elemento"));

    // Above the name, in space the dialog leaves free.
    BotonNutrientes = crear_boton(this, "BotonNutrientes", 216, 1, 121, 21,
                                  QStringLiteral("Más nutrientes..."));
    BotonNutrientes->setAutoDefault(false);
    BotonNutrientes->setToolTip(QStringLiteral(
        "Fibra, azúcares, grasas saturadas, sal, minerales y vitaminas por 100 g"));
    connect(BotonNutrientes, &QPushButton::clicked, this, &TForm2::abrir_nutrientes);

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
}

// The numbers of the spin boxes don't follow the order of the record: SpinEdit5, the topmost
// number field, is the portion. The name is stored uncut here.
TAlimento TForm2::alimento_de_campos() const
{
    TAlimento alimento;
    alimento.nombre = nombre_escrito();
    alimento.categoria = a_cp1252(ComboBox1->texto());
    alimento.energia = SpinEdit1->value();
    alimento.grasas = SpinEdit2->value();
    alimento.proteinas = SpinEdit3->value();
    alimento.carbohidratos = SpinEdit4->value();
    alimento.porcion = SpinEdit5->value();
    return alimento;
}

std::string TForm2::nombre_escrito() const
{
    return a_cp1252(Edit1->text());
}

// Shows at most one message per call. The capacity test comes first and applies only when adding,
// so a full table can still be modified, and adding to it reports the limit even if the name is
// bad too.
bool editor_admite(const Modelo& modelo, std::string_view nombre, const TAlimento& alimento,
                   bool anadir)
{
    if (anadir && !cabe_otro_alimento(modelo)) {
        mostrar_mensaje(
            QStringLiteral("ERROR: La base de datos esta limitada a 10000 elementos!"));
        return false;
    }
    switch (rechazo_alimento(nombre, alimento.categoria)) {
    case Rechazo::ninguno:
        return true;
    case Rechazo::nombre:
        mostrar_mensaje(QStringLiteral("El nombre no puede estar vacío ni contener el carácter "
                                       "\"/\" ni saltos de línea."));
        break;
    case Rechazo::categoria:
        mostrar_mensaje(QStringLiteral(
            "La categoría no puede estar vacía ni contener el carácter \"/\": "
            "elija una de la lista."));
        break;
    }
    return false;
}

// `||` keeps anadir_alimento from running on a refused food. If that call itself fails, false is
// returned with no message from here.
bool anadir_como_editor(TForm1* Form1, std::string_view nombre, const TAlimento& alimento)
{
    Modelo& modelo = Form1->modelo();
    if (!editor_admite(modelo, nombre, alimento, true) || !anadir_alimento(modelo, alimento))
        return false;
    Form1->alimentos_cambiados();
    // Cleared before the list is refreshed, so the refresh already sees no selected food.
    modelo.alimento_sel.clear();
    Form1->refrescar_lista2();
    return true;
}

bool modificar_como_editor(TForm1* Form1, std::string_view nombre, const TAlimento& alimento)
{
    Modelo& modelo = Form1->modelo();
    if (!editor_admite(modelo, nombre, alimento, false))
        return false;
    // Yields the position of the changed record, or nothing when no record was changed; test it
    // before using it as an index.
    const auto indice = modificar_alimento(modelo, nombre, alimento);
    if (!indice)
        return false;
    Form1->alimentos_cambiados();
    // Quotes the name from the table, not the typed one, so the user sees it as stored.
    mostrar_mensaje(QStringLiteral("Elemento \"%1\" modificado")
                        .arg(a_qstring(modelo.alimentos[*indice].nombre)));
    Form1->refrescar_lista2();
    return true;
}

// On refusal the dialog stays open with the fields untouched, so the entry can be corrected and
// sent again.
void TForm2::Button1Click()
{
    if (anadir_como_editor(Form1, nombre_escrito(), alimento_de_campos()))
        hide();
}

void TForm2::Button2Click()
{
    Form1->modelo().alimento_sel.clear();
    hide();
}

void TForm2::abrir_nutrientes()
{
    // Created on first use and then kept for later openings; as a child of this dialog it is
    // deleted along with it.
    if (!dialogo_nutrientes_)
        dialogo_nutrientes_ = new DialogoNutrientes(Form1, this);
    // Cut to max_nombre, unlike the name given to add and modify, which goes whole so that the
    // checks see every character. open() then returns at once, without waiting for the user.
    dialogo_nutrientes_->abrir(recortar(nombre_escrito(), max_nombre));
    dialogo_nutrientes_->open();
}

void TForm2::Button3Click()
{
    if (modificar_como_editor(Form1, nombre_escrito(), alimento_de_campos()))
        hide();
}

} // namespace comedal
