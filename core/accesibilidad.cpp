#include "core/accesibilidad.h"

#include <QLabel>
#include <QWidget>

namespace comedal {

namespace {

struct NombreAccesible {
    const char* control;
    // The label beside the control, read from the window, never copied here.
    const char* etiqueta;
    // The unit label after the field, read as its description.
    const char* unidad = nullptr;
    // Only for a control that has no label beside it.
    const char* texto = nullptr;
};

// Object names, in the order of the pages; a new control gets a new row.
const NombreAccesible nombres[] = {
    // "Presentación"
    {"Edit5", "Label28"},
    {"Edit6", "Label29"},
    {"Memo1", nullptr, nullptr, "Ayuda"},
    // "Datos personales"
    {"ComboBox1", "Label1"},
    {"SpinEdit1", "Label2"},
    {"SpinEdit2", "Label4", "Label5"},
    {"Edit1", "Label6", "Label7"},
    {"Edit8", "Label63", "Label64"},
    {"Memo2", nullptr, nullptr, "Ayuda"},
    {"Edit2", "Label9"},
    {"Edit3", "Label10"},
    // "Cálculo de actividad"
    {"ComboBox3", "Label44"},
    {"SpinEdit5", "Label51"},
    {"Memo5", nullptr, nullptr, "Ayuda"},
    {"ListView5", "Label45"},
    {"ComboBox4", "Label48"},
    {"SpinEdit4", "Label46", "Label47"},
    {"Memo4", nullptr, nullptr, "Ayuda"},
    // "B.D. Alimentos"
    {"ListView1", "LabelCategorias"},
    {"ListView2", "LabelListaCategoria"},
    {"ListView3", "LabelDatosEspecificos"},
    {"Edit4", nullptr, nullptr, "Buscar alimento"},
    // "Cálculo de dieta"
    {"Edit7", "Label41"},
    {"ComboBox2", "Label32"},
    {"SpinEdit3", "Label33"},
    {"ListView4", nullptr, nullptr, "Dieta del día"},
    {"Memo3", nullptr, nullptr, "Ayuda"},
    // "Estadística"
    {"ListView6", "Label53"},
    {"SpinEdit6", "Label65", "Label67"},
    {"ScrollBar1", nullptr, nullptr, "Días del pronóstico"},
};

} // namespace

QString como_frase(const QString& texto)
{
    QString frase = texto == texto.toUpper() ? texto.toLower() : texto;
    if (!frase.isEmpty())
        frase[0] = frase[0].toUpper();
    return frase;
}

QStringList poner_nombres_accesibles(QWidget* ventana)
{
    QStringList faltan;
    const auto buscar = [&](const char* nombre) -> QWidget* {
        auto* control = ventana->findChild<QWidget*>(QString::fromLatin1(nombre));
        if (!control)
            faltan.append(QString::fromLatin1(nombre));
        return control;
    };
    for (const NombreAccesible& fila : nombres) {
        QWidget* control = buscar(fila.control);
        auto* etiqueta = fila.etiqueta ? qobject_cast<QLabel*>(buscar(fila.etiqueta)) : nullptr;
        auto* unidad = fila.unidad ? qobject_cast<QLabel*>(buscar(fila.unidad)) : nullptr;
        if (!control)
            continue;
        if (etiqueta) {
            control->setAccessibleName(como_frase(etiqueta->text()));
            etiqueta->setBuddy(control);
        } else if (fila.texto) {
            control->setAccessibleName(QString::fromUtf8(fila.texto));
        }
        if (unidad)
            control->setAccessibleDescription(unidad->text());
    }
    return faltan;
}

} // namespace comedal
