/*
 * Checks what a screen reader receives from the main window and from the food editor reached
 * through it. The fixture opens the window on a table with one food and visits the tabs, so that
 * the controls exist before a test looks for them. The tests then compare widget properties
 * (accessible name, description, label buddy) with the expected texts, or go through the interface
 * that Qt's accessibility layer returns for the same widget. The numeric fields are also driven by
 * keyboard and through that interface, since a reader can change a value as well as read it.
 */
#include "ayuda_gui.h"

#include "food/tform2.h"

#include "core/accesibilidad.h"
#include "core/widgets.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdint>
#include <limits>

using namespace comedal;
using namespace comedal::prueba;

namespace {

// Each test gets its own window with the controls of the pages already made, and begins on the
// first tab.
class Accesibilidad : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        // The food table goes in before the window opens. Its text is Latin-1, so the accented
        // letter is the single byte E1 and not a UTF-8 pair.
        poner_bda("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n");
        abrir();
        // A page's controls are made when it is first shown: every page is
        // shown once, as a user going through the tabs would.
        for (int pestana = 1; pestana < Form1->PageControl1->count(); ++pestana)
            Form1->cambiar_pestana(pestana);
        Form1->cambiar_pestana(0);
    }
};

// Decides by base class, so subclasses count too: the scroll area cast takes in lists and memos.
// Labels and buttons match none of the casts and are left out.
bool es_control_de_entrada(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control)
           || qobject_cast<const QAbstractSpinBox*>(control)
           || qobject_cast<const QAbstractScrollArea*>(control)
           || qobject_cast<const QAbstractSlider*>(control);
}

// The edit part of a combo box or spin field, a list's header and scroll bars
// belong to the control around them, which carries the name.
bool es_parte_de_otro(const QWidget* control, const QWidget* ventana)
{
    // The walk climbs from the parent and stops at the window, so the control itself is not
    // tested. The line edit inside a spin box, for example, has the spin box as an ancestor and
    // counts as a part.
    for (const QWidget* padre = control->parentWidget(); padre && padre != ventana;
         padre = padre->parentWidget()) {
        if (qobject_cast<const QComboBox*>(padre) || qobject_cast<const QAbstractSpinBox*>(padre)
            || qobject_cast<const QAbstractScrollArea*>(padre))
            return true;
    }
    // A combo box's drop-down list lives in a pop-up of its own.
    return control->window() != ventana;
}

// Qt keeps ownership of the returned interface, so callers must not delete it. It can be null,
// which is why tests assert on it before calling through it.
QAccessibleInterface* interfaz(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control);
}

} // namespace

TEST_F(Accesibilidad, CadaControlDeEntradaLlevaNombre)
{
    // Counts the controls really checked. Without the count the loop would also pass if it found
    // no control at all.
    int controles = 0;
    for (QWidget* control : Form1->findChildren<QWidget*>()) {
        if (!es_control_de_entrada(control) || es_parte_de_otro(control, Form1.get()))
            continue;
        ++controles;
        // Trimming makes a name of blanks fail like an empty one. EXPECT lets the loop go on, so
        // one run lists every nameless control.
        EXPECT_FALSE(control->accessibleName().trimmed().isEmpty())
            << control->objectName().toStdString() << " no tiene nombre accesible";
    }
    // Every line edit, spin field, drop-down, list and memo of the pages.
    EXPECT_GE(controles, 25);
}

TEST_F(Accesibilidad, LaTablaSoloNombraControlesQueExisten)
{
    EXPECT_EQ(poner_nombres_accesibles(Form1.get()), QStringList());
}

TEST_F(Accesibilidad, NombreTomadoDeLaEtiqueta)
{
    // The names are plain UTF-8 literals and are decoded with fromUtf8 before comparing. They need
    // not be unique: Edit6 and Edit3 are both "Contraseña".
    const struct {
        QWidget* control;
        const char* nombre;
    } casos[] = {
        {Form1->Edit5, "Usuario"},
        {Form1->Edit6, "Contraseña"},
        {Form1->ComboBox1, "Sexo"},
        {Form1->SpinEdit1, "Edad"},
        {Form1->SpinEdit2, "Altura"},
        {Form1->Edit1, "Peso"},
        {Form1->Edit8, "Peso deseado"},
        {Form1->Edit2, "Nombre de usuario"},
        {Form1->Edit3, "Contraseña"},
        {Form1->SpinEdit5, "Horas/semana"},
        {Form1->SpinEdit4, "Duración"},
        {Form1->ListView1, "Categorias"},
        {Form1->Edit4, "Buscar alimento"},
        {Form1->ComboBox2, "Alimento"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(caso.control->accessibleName(), QString::fromUtf8(caso.nombre))
            << caso.control->objectName().toStdString();
}

TEST_F(Accesibilidad, ElLectorLeeElNombreDeUnCampo)
{
    for (QLineEdit* control : {Form1->Edit5, Form1->Edit6, Form1->Edit1}) {
        ASSERT_NE(interfaz(control), nullptr);
        EXPECT_EQ(interfaz(control)->text(QAccessible::Name), control->accessibleName());
    }
    // The loop only shows that both sides agree, which two empty strings would also do. A fixed
    // text rules that out.
    EXPECT_EQ(interfaz(Form1->Edit1)->text(QAccessible::Name), QStringLiteral("Peso"));
    // Lists have no "labelled by" relation; they are read by their name.
    EXPECT_EQ(interfaz(Form1->ListView1)->text(QAccessible::Name), QStringLiteral("Categorias"));
    EXPECT_EQ(interfaz(Form1->ListView5)->text(QAccessible::Name),
              QStringLiteral("Ejercicios (gimnasio, etc.) que realiza durante la semana"));
}

// On Linux a drop-down's accessible name is its current text; screen readers
// announce the label that the "labelled by" relation points to.
TEST_F(Accesibilidad, ElLectorEncuentraLaEtiquetaDeCadaControl)
{
    // The two drop-downs are the case that needs the relation; the spin field and the line edit
    // show that it holds for other kinds of control.
    const QList<QPair<QWidget*, QLabel*>> pares = {
        {Form1->ComboBox1, Form1->Label1}, {Form1->ComboBox3, Form1->Label44},
        {Form1->SpinEdit2, Form1->Label4}, {Form1->Edit6, Form1->Label29},
    };
    for (const auto& [control, etiqueta] : pares) {
        ASSERT_NE(interfaz(control), nullptr);
        bool encontrada = false;
        // A control may have several relations, so one match is enough. The label is compared by
        // object identity, because another label could carry the same text.
        for (const auto& relacion : interfaz(control)->relations(QAccessible::Label))
            encontrada = encontrada || relacion.first->object() == etiqueta;
        EXPECT_TRUE(encontrada) << control->objectName().toStdString();
    }
}

TEST_F(Accesibilidad, UnidadComoDescripcionYEtiquetaComoCompanera)
{
    // The unit is kept out of the name: SpinEdit2 is named "Altura" and described as "(cm)".
    EXPECT_EQ(Form1->SpinEdit2->accessibleDescription(), QStringLiteral("(cm)"));
    EXPECT_EQ(Form1->Edit1->accessibleDescription(), QStringLiteral("(Kg)"));
    EXPECT_EQ(Form1->SpinEdit4->accessibleDescription(), QStringLiteral("(min)"));
    EXPECT_EQ(Form1->Label4->buddy(), Form1->SpinEdit2);
    EXPECT_EQ(Form1->Label29->buddy(), Form1->Edit6);
}

// A text wholly in capitals keeps only its first one. Mixed text keeps its inner capitals, as in
// "Peso (Gr)", and a small first letter is raised.
TEST(ComoFrase, SoloLasMayusculasPasanAMinusculas)
{
    EXPECT_EQ(como_frase(QStringLiteral("NOMBRE DE USUARIO")),
              QStringLiteral("Nombre de usuario"));
    EXPECT_EQ(como_frase(QStringLiteral("DURACIÓN")), QStringLiteral("Duración"));
    EXPECT_EQ(como_frase(QStringLiteral("Peso (Gr)")), QStringLiteral("Peso (Gr)"));
    EXPECT_EQ(como_frase(QStringLiteral("horas/semana")), QStringLiteral("Horas/semana"));
    EXPECT_EQ(como_frase(QString()), QString());
}

TEST_F(Accesibilidad, ElEditorNombraSusCampos)
{
    TForm2* editor = Form1->Form2;
    ASSERT_NE(editor, nullptr);
    const std::pair<QWidget*, QString> campos[] = {
        {editor->Edit1, QStringLiteral("Nombre")},
        {editor->ComboBox1, QStringLiteral("Categoría")},
        {editor->SpinEdit5, QStringLiteral("Cantidad de alimento o ración")},
        {editor->SpinEdit1, QStringLiteral("Energía")},
        {editor->SpinEdit2, QStringLiteral("Lipidos")},
        {editor->SpinEdit3, QStringLiteral("Proteínas")},
        {editor->SpinEdit4, QStringLiteral("Carbohidratos")},
    };
    for (const auto& [campo, nombre] : campos)
        EXPECT_EQ(campo->accessibleName(), nombre) << campo->objectName().toStdString();
    EXPECT_EQ(editor->SpinEdit1->accessibleDescription(), QStringLiteral("(kcal)"));
}

TEST_F(Accesibilidad, LosCamposNumericosDicenSuValorYSusLimites)
{
    // A field without bounds of its own reports the whole 32-bit range, so these two values stand
    // for "no limit" in the table below.
    constexpr int sin_minimo = std::numeric_limits<std::int32_t>::min();
    constexpr int sin_maximo = std::numeric_limits<std::int32_t>::max();
    TForm2* editor = Form1->Form2;
    Form1->SpinEdit2->setValue(172);
    Form1->SpinEdit5->setValue(45);
    editor->SpinEdit1->setValue(-5);
    // Typed text counts as it reads: a text that is no number is the minimum.
    QTest::keyClick(Form1->SpinEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Form1->SpinEdit1, QStringLiteral("33"));
    // Selecting everything first makes the typed letters replace the old text. The field starts at
    // 1, so "abc" must read as 1 and not as 0.
    QTest::keyClick(Form1->SpinEdit6, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Form1->SpinEdit6, QStringLiteral("abc"));
    const struct {
        CampoEntero* campo;
        int valor;
        int minimo;
        int maximo;
    } casos[] = {
        {Form1->SpinEdit1, 33, 0, 120},
        {Form1->SpinEdit2, 172, 0, 250},
        {Form1->SpinEdit3, 0, 0, 9999},
        {Form1->SpinEdit4, 0, sin_minimo, sin_maximo},
        {Form1->SpinEdit5, 45, 0, 999},
        {Form1->SpinEdit6, 1, 1, 3600},
        {editor->SpinEdit1, -5, sin_minimo, sin_maximo},
        {editor->SpinEdit5, 0, sin_minimo, sin_maximo},
    };
    for (const auto& caso : casos) {
        const std::string nombre = caso.campo->objectName().toStdString();
        QAccessibleInterface* lector = interfaz(caso.campo);
        ASSERT_NE(lector, nullptr) << nombre;
        QAccessibleValueInterface* valor = lector->valueInterface();
        ASSERT_NE(valor, nullptr) << nombre;
        EXPECT_EQ(valor->currentValue(), QVariant(caso.valor)) << nombre;
        EXPECT_EQ(valor->minimumValue(), QVariant(caso.minimo)) << nombre;
        EXPECT_EQ(valor->maximumValue(), QVariant(caso.maximo)) << nombre;
        // The text a reader hears is compared with what the field itself gives as its text,
        // separately from the numeric value above.
        EXPECT_EQ(lector->text(QAccessible::Value), caso.campo->texto()) << nombre;
    }
    // A reader that sets the value goes through the field's own bounds.
    interfaz(Form1->SpinEdit6)->valueInterface()->setCurrentValue(5000);
    // 5000 is above the maximum of 3600, so the field must hold the maximum and not the number it
    // was given.
    EXPECT_EQ(Form1->SpinEdit6->texto(), QStringLiteral("3600"));
}
