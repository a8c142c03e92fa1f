/*
 * Builds the personal data page and keeps its body metrics up to date. Timer1Timer copies the
 * fields into an EntradaMetricas, lets calcular_metricas write the results into the model, and
 * shows them from there once a run is complete. It also runs directly at the end of
 * cargar_usuario, after the fields are loaded. Saving is separate: Button1Click stores the fields
 * and then notes the weight. crear_personal must have run before the handlers touch the controls,
 * which Timer1Timer checks for itself.
 */
#include "core/tform1.h"

#include "core/controles.h"
#include "core/dialogos.h"
#include "core/reloj.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "user/metricas.h"

#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace comedal {

namespace {

const QStringList lineas_memo2 = {
    QStringLiteral("Asegúrese de que sus datos son correctos. En lo relativo al peso debe "),
    QStringLiteral("ser introducido en kilogramos, puede introducir decimales. No utilice "),
    QStringLiteral("datos aproximados, es preferible medirse y pesarse en lugares "),
    QStringLiteral("preparados correctamente, como en consultas médicas o farmacias. "),
    QStringLiteral("Dado el carácter orientativo de los resultados no es necesaria una "),
    QStringLiteral("precisión máxima en los datos."),
};

// Shared by both weight fields; the one that is emptied afterwards shows which entry was meant.
const QString mensaje_peso_erroneo =
    QStringLiteral("Introduzca bien el peso. Existen caracteres ilegales.");

} // namespace

void TForm1::crear_personal()
{
    QWidget* p = TabSheet2;
    Label3 = crear_etiqueta(p, "Label3", 8, 8, QStringLiteral("Datos personales del usuario"),
                            true);
    crear_linea(p, "Bevel2", 8, 32, 489, true);
    Label1 = crear_etiqueta(p, "Label1", 64, 56, QStringLiteral("SEXO"));
    ComboBox1 = new Desplegable(p, true);
    colocar(ComboBox1, "ComboBox1", 104, 56, 97, 21);
    // These texts are data as well as captions: energia_en_reposo compares them exactly, and they
    // are saved as the user's sex. Changing one here alone would stop the resting energy from
    // being worked out.
    ComboBox1->addItems({QStringLiteral("hombre"), QStringLiteral("mujer")});
    // The same text personales_iniciales stores for a new user. It is neither of the two sexes, so
    // it yields no resting energy.
    ComboBox1->sin_elemento(QStringLiteral("Seleccionar"));
    Label2 = crear_etiqueta(p, "Label2", 312, 56, QStringLiteral("EDAD"));
    SpinEdit1 = new CampoEntero(p, 0, 120);
    colocar(SpinEdit1, "SpinEdit1", 352, 56, 57, 19);
    crear_linea(p, "Bevel3", 8, 88, 489, true);
    crear_linea(p, "Bevel4", 232, 88, 97, false);
    Label4 = crear_etiqueta(p, "Label4", 50, 104, QStringLiteral("ALTURA"));
    Label5 = crear_etiqueta(p, "Label5", 176, 104, QStringLiteral("(cm)"));
    SpinEdit2 = new CampoEntero(p, 0, 250);
    colocar(SpinEdit2, "SpinEdit2", 104, 104, 65, 19);
    Label6 = crear_etiqueta(p, "Label6", 313, 104, QStringLiteral("PESO"));
    Label7 = crear_etiqueta(p, "Label7", 416, 104, QStringLiteral("(Kg)"));
    Edit1 = crear_edit(p, "Edit1", 352, 104, 57, 19);
    // Both weights start at "0", the same as in personales_iniciales, so a fresh page and a new
    // user look alike.
    Edit1->setText(QStringLiteral("0"));
    Label63 = crear_etiqueta(p, "Label63", 245, 144, QStringLiteral("PESO DESEADO"), true);
    Label64 = crear_etiqueta(p, "Label64", 416, 144, QStringLiteral("(Kg)"));
    Edit8 = crear_edit(p, "Edit8", 352, 144, 57, 19);
    Edit8->setText(QStringLiteral("0"));
    // The three result labels show zeros until a complete run in Timer1Timer replaces their whole
    // text.
    Label39 = crear_etiqueta(p, "Label39", 32, 136, QStringLiteral("Energía G.R = 0 kcal"));
    color_texto(Label39, azul_marino);
    Label40 = crear_etiqueta(p, "Label40", 32, 152, QStringLiteral("I.M.C = 0"));
    color_texto(Label40, QColor(0, 128, 0));
    Label62 = crear_etiqueta(p, "Label62", 32, 168, QStringLiteral("Peso ideal = 0 (kg)"));
    Memo2 = crear_memo(p, "Memo2", 8, 192, 489, 57, lineas_memo2);
    crear_linea(p, "Bevel5", 8, 256, 489, true);
    Label8 = crear_etiqueta(p, "Label8", 16, 264, QStringLiteral("Protección mediante contraseña"),
                            true);
    Label9 = crear_etiqueta(p, "Label9", 16, 288, QStringLiteral("NOMBRE DE USUARIO"));
    Edit2 = crear_edit(p, "Edit2", 144, 288, 145, 19);
    Label10 = crear_etiqueta(p, "Label10", 296, 288, QStringLiteral("CONTRASEÑA"));
    Edit3 = crear_edit(p, "Edit3", 376, 288, 121, 19);
    ocultar_con_asteriscos(Edit3);
    crear_linea(p, "Bevel6", 8, 320, 489, true);
    Button1 = crear_boton(p, "Button1", 328, 336, 171, 25,
                          QStringLiteral("Guardar los datos de usuario"));

    // Each call places its second control right after its first, so the pairs form one chain and
    // must stay in this order. Edit8 comes last, after the button, despite its place beside the
    // other weight.
    setTabOrder(ComboBox1, SpinEdit1);
    setTabOrder(SpinEdit1, SpinEdit2);
    setTabOrder(SpinEdit2, Memo2);
    setTabOrder(Memo2, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Button1);
    setTabOrder(Button1, Edit8);

    connect(Memo2, &MemoAyuda::entrada, this, &TForm1::Memo2Enter);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // Only line edits are given this filter, which is what makes the cast in filtro_pesos valid.
    for (QLineEdit* peso : {Edit1.get(), Edit8.get()})
        filtrar_eventos(peso, [this](QObject* o, QEvent* e) { return filtro_pesos(o, e); });
}

void TForm1::Timer1Timer()
{
    // A tick that comes due while this routine's own message box is open
    // waits for the next one, so one bad entry gives one message.
    // A page not made yet holds its empty weight: there is nothing to work out.
    if (metricas_en_curso_ || !pagina_personal_.hecha())
        return;
    // Nothing between here and the reset at the end may return early: a flag left set would stop
    // every later run.
    metricas_en_curso_ = true;

    // EntradaMetricas holds views, not copies, so these strings must be named locals that live
    // until calcular_metricas is done. Passing the a_cp1252 results straight in would leave the
    // views dangling.
    const std::string peso = a_cp1252(Edit1->text());
    const std::string peso_deseado = a_cp1252(Edit8->text());
    const std::string altura = a_cp1252(SpinEdit2->texto());
    const std::string sexo = a_cp1252(ComboBox1->texto());
    EntradaMetricas entrada;
    entrada.peso = peso;
    entrada.peso_deseado = peso_deseado;
    entrada.altura_texto = altura;
    entrada.altura = SpinEdit2->value();
    entrada.sexo = sexo;
    entrada.edad = SpinEdit1->value();
    entrada.separador_decimal = separador_decimal();

    // The model may be only partly updated when this returns, so the labels are left alone unless
    // fin is completo. A filled-in ideal weight is shown before the outcome is looked at,
    // whichever it is.
    const ResultadoMetricas resultado = calcular_metricas(entrada, *modelo_);
    if (resultado.peso_deseado_rellenado)
        Edit8->setText(QString::number(*resultado.peso_deseado_rellenado));

    switch (resultado.fin) {
    case FinMetricas::parado:
        break;
    case FinMetricas::peso_deseado_erroneo:
        // The message box lets the timer go on ticking while the bad text is still in the field;
        // metricas_en_curso_ turns those ticks away until the field has been emptied.
        mostrar_mensaje(mensaje_peso_erroneo);
        Edit8->clear();
        break;
    case FinMetricas::peso_erroneo:
        mostrar_mensaje(mensaje_peso_erroneo);
        Edit1->clear();
        break;
    case FinMetricas::completo:
        // The class text brings its own leading space, so nothing is put between it and the
        // number.
        poner_texto(Label40, QStringLiteral("I.M.C = ") + QString::number(modelo_->imc)
                                 + a_qstring(clase_imc(modelo_->imc)));
        poner_texto(Label39, QStringLiteral("Energia gastada en reposo = ")
                                 + QString::number(modelo_->energia_reposo)
                                 + QStringLiteral(" kcal"));
        poner_texto(Label62, QStringLiteral("Peso ideal = ") + QString::number(modelo_->peso_ideal)
                                 + QStringLiteral(" (kg)"));
        // Reached only on a complete run, so an unfinished one leaves the date as it was.
        Edit7->setText(fecha_corta_hoy());
        break;
    }
    metricas_en_curso_ = false;
}

void TForm1::Button1Click()
{
    // Without a user folder, or after a refused password, the click does nothing and gives no
    // message.
    if (!usuario_con_permiso())
        return;
    // The weight is noted only once the personal data has been saved; guardar_personales reports
    // its own failures, so none is shown here.
    if (guardar_datos_personales())
        anotar_peso();
}

bool TForm1::filtro_pesos(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    // Weights are typed with a decimal comma whatever key is used.
    if (static_cast<QKeyEvent*>(evento)->text() == QStringLiteral(".")) {
        // insert also replaces selected text, as a typed key would. Returning true consumes the
        // key press, so the dot does not follow the comma into the field.
        static_cast<QLineEdit*>(objeto)->insert(QStringLiteral(","));
        return true;
    }
    return false;
}

} // namespace comedal
