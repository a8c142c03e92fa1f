/*
 * Lets the user type the extra nutrients of one food, and passes them to the main form as a single
 * set. The constructor makes one field per entry of columnas_nutrientes, and that index ties
 * together label, field, value and known bit throughout. abrir comes before the dialog is
 * accepted, because it sets the food name that aceptar checks and stores under. aceptar reads
 * every field before storing, so one unreadable number means that nothing is stored.
 */
#include "food/dialogo_nutrientes.h"

#include "core/dialogos.h"
#include "core/texto_qt.h"
#include "core/tform1.h"
#include "diet/ventana_nutrientes.h"
#include "food/navegador.h"
#include "food/nutrientes.h"
#include "informe/exportar.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace comedal {

DialogoNutrientes::DialogoNutrientes(TForm1* Form1, QWidget* padre)
    : QDialog(padre), Form1(Form1)
{
    setObjectName(QStringLiteral("DialogoNutrientes"));
    setWindowTitle(QStringLiteral("Más nutrientes"));
    etiqueta_nombre = new QLabel(this);
    etiqueta_nombre->setObjectName(QStringLiteral("etiqueta_nombre"));
    etiqueta_nombre->setWordWrap(true);
    auto* formulario = new QFormLayout;
    std::string error;
    const auto& referencias = referencias_incluidas(error);
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        // The column name is the label unless a reference matches. References number these
        // nutrients after four others, so n = 0 looks for valor 4 and n = 11 for valor 15.
        QString titulo = a_qstring(std::string(columnas_nutrientes[n]));
        for (const ReferenciaNutriente& r : referencias) {
            if (r.valor == 4 + n)
                titulo = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(r.nombre),
                                                       QString::fromUtf8(r.unidad));
        }
        campos[n] = new QLineEdit(this);
        campos[n]->setObjectName(QString::fromLatin1(columnas_nutrientes[n].data(),
                                                     columnas_nutrientes[n].size()));
        campos[n]->setPlaceholderText(QStringLiteral("sin dato"));
        formulario->addRow(titulo, campos[n]);
    }
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botones, &QDialogButtonBox::accepted, this, &DialogoNutrientes::aceptar);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(etiqueta_nombre);
    columna->addLayout(formulario);
    columna->addWidget(botones);
}

void DialogoNutrientes::abrir(const std::string& nombre)
{
    nombre_ = nombre;
    etiqueta_nombre->setText(
        QStringLiteral("«%1», por 100 g. Deje vacío lo que no se sepa: no cuenta como cero.")
            .arg(a_qstring(nombre)));
    const auto valores = nutrientes_de(Form1->modelo().nutrientes, nombre);
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        // A food without an entry, or with this value unknown, gets an empty field; a 0 here would
        // be read back as a known zero.
        campos[n]->setText(valores && valores->conocido(n)
                               ? QString::fromLatin1(decimal_con_coma(valores->valor[n], 6))
                               : QString());
    }
}

void DialogoNutrientes::aceptar()
{
    const Modelo& modelo = Form1->modelo();
    if (modelo.nutrientes_ilegible) {
        mostrar_mensaje(QStringLiteral("nutrientes.dat no se pudo leer al arrancar y no se "
                                       "modifica."));
        return;
    }
    // The values are stored by food name, so the name must already be in the table. Returning
    // without accept() keeps the dialog open with what was typed.
    if (!buscar_ultimo_con_nombre(modelo, nombre_)) {
        mostrar_mensaje(QStringLiteral("Guarde primero el alimento con «Añadir elemento»."));
        return;
    }
    ValoresNutrientes valores;
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        const std::string texto = a_cp1252(campos[n]->text().trimmed());
        if (texto.empty())
            continue;
        const auto valor = valor_nutriente_de_texto(texto);
        if (!valor) {
            mostrar_mensaje(QStringLiteral("\"%1\" no es una cantidad válida: escriba un número "
                                           "de 0 o más, o deje el campo vacío.")
                                .arg(campos[n]->text()));
            campos[n]->setFocus();
            return;
        }
        valores.valor[n] = *valor;
        // Bit n marks value n as known: with only fields 0 and 2 filled, conocidos is 1 + 4 = 5.
        // An emptied field leaves its bit unset.
        valores.conocidos |= static_cast<std::uint16_t>(1u << n);
    }
    Form1->poner_nutrientes_alimento(nombre_, valores);
    accept();
}

} // namespace comedal
