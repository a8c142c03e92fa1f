/*
 * Ties the main window to the weight history, the printed report and the CSV export. anotar_peso
 * reads pesos.dat, adds today's weight and writes the history back. entrada_informe gathers the
 * fields, the weights on disk and the diary in memory without changing them; imprimir_informe
 * completes that with the nutrients and paints it in the preview. exportar_informe works from the
 * model and the rows already calculated. Printing and exporting both need an identified user and
 * refuse a destination that would land on the program's data.
 */
#include "core/tform1.h"

#include "diet/ventana_nutrientes.h"
#include "stats/diario_usuario.h"

#include "core/dialogos.h"
#include "core/fichero.h"
#include "core/reloj.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "informe/dialogos_informe.h"
#include "informe/exportar.h"
#include "informe/informe.h"
#include "user/pesos.h"

#include <QFile>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrinter>
#include <QScrollBar>

namespace comedal {

void TForm1::anotar_peso()
{
    if (!usuario_con_permiso())
        return;
    const Modelo& m = *modelo_;
    // Text that does not read as a weight leaves the history alone, with no message.
    const auto gramos = gramos_de_texto(a_cp1252(Edit1->text()), separador_decimal());
    if (!gramos)
        return;
    const std::filesystem::path ruta = carpeta_actual() / "pesos.dat";
    const Lectura lectura = leer_fichero(ruta);
    if (lectura.estado == Lectura::Estado::error) {
        // Never written over; said once for this user in this session.
        if (aviso_lectura_pesos_ != m.carpeta_usuario) {
            aviso_lectura_pesos_ = m.carpeta_usuario;
            mostrar_error(QStringLiteral("No se pudo leer pesos.dat: %1. El peso no se anota en "
                                         "el historial y el fichero no se modificará.")
                              .arg(a_qstring(lectura.causa)));
        }
        return;
    }
    // A file that does not exist is not an error, so a user's first weight comes through here too.
    HistorialPesos historial = leer_pesos(lectura.datos);
    const std::size_t quitadas = registrar_peso(historial, dia_hoy(), *gramos);
    const std::string error = escribir_fichero_atomico(ruta, texto_pesos(historial));
    if (!error.empty()) {
        mostrar_error(a_qstring(error));
        return;
    }
    // Told only after the write succeeded and once for the same user: the folder name kept in
    // aviso_capacidad_pesos_ silences the next times.
    if (quitadas > 0 && aviso_capacidad_pesos_ != m.carpeta_usuario) {
        aviso_capacidad_pesos_ = m.carpeta_usuario;
        mostrar_mensaje(QStringLiteral("El historial de pesos guarda %1 días como mucho: desde "
                                       "ahora cada peso nuevo borra el más antiguo.")
                            .arg(capacidad_pesos));
    }
}

// Takes the values from the fields as they stand, saved or not. It leaves out referencias and
// nutrientes_dia, which imprimir_informe fills in.
EntradaInforme TForm1::entrada_informe() const
{
    const Modelo& m = *modelo_;
    EntradaInforme entrada;
    entrada.usuario = m.carpeta_usuario;
    entrada.hoy = dia_hoy();
    entrada.fecha = fecha_en_letra(entrada.hoy);
    entrada.personales.sexo = a_cp1252(ComboBox1->texto());
    entrada.personales.edad = SpinEdit1->value();
    entrada.personales.altura = SpinEdit2->value();
    entrada.personales.peso = a_cp1252(Edit1->text());
    entrada.personales.peso_deseado = a_cp1252(Edit8->text());
    entrada.actividad.nivel = a_cp1252(ComboBox3->texto());
    entrada.actividad.horas = SpinEdit5->value();
    entrada.pronostico = entrada_pronostico();
    // The result of the search is kept with the folder of the user it was made for, so another
    // user's report does not carry it.
    if (equilibrio_ && equilibrio_->first == m.carpeta_usuario)
        entrada.equilibrio = equilibrio_->second;
    const Lectura lectura = leer_fichero(carpeta_actual() / "pesos.dat");
    if (lectura.estado == Lectura::Estado::error)
        entrada.error_pesos = lectura.causa;
    else
        entrada.pesos = leer_pesos(lectura.datos);
    // Unlike the weights, the diary is not read again from disk: diario_ already holds it,
    // together with the reason when it could not be read.
    if (diario_->ilegible())
        entrada.error_diario = diario_->error_lectura();
    else
        entrada.diario = diario_->diario();
    return entrada;
}

void TForm1::imprimir_informe()
{
    if (!usuario_identificado()) {
        PageControl1Change();
        return;
    }
    // Gathered once, before the preview opens, so each painting shows the same data. The lambda
    // below holds it by reference and must not be called after vista_previa returns.
    EntradaInforme entrada = entrada_informe();
    std::string sin_referencias;
    entrada.referencias = referencias_incluidas(sin_referencias);
    entrada.nutrientes_dia = totales_nutrientes_dieta();
    vista_previa(this, [&](QPrinter* impresora) {
        // The preview paints on a picture; a file is written only when saved.
        const QString fichero = impresora->outputFileName();
        // The file name is known only inside the preview, so the check is made here, at the moment
        // of painting. An empty name means that the output goes to no file and there is nothing to
        // check.
        if (impresora->paintEngine()->type() != QPaintEngine::Picture && !fichero.isEmpty()
            && destino_en_datos(QFile::encodeName(fichero).toStdString(), ".")) {
            mostrar_error(a_qstring(aviso_destino_en_datos(a_cp1252(fichero))));
            return;
        }
        pintar_informe(*impresora, *modelo_, filas_dieta_, entrada);
    });
}

void TForm1::exportar_informe()
{
    if (!usuario_identificado()) {
        PageControl1Change();
        return;
    }
    const QString carpeta = elegir_carpeta(
        this, QStringLiteral("Carpeta para la dieta, los ejercicios y la base semanal"));
    // An empty text means that no folder was chosen, and nothing is written.
    if (carpeta.isEmpty())
        return;
    const std::filesystem::path destino(QFile::encodeName(carpeta).toStdString());
    // A user without a diary gets no diary files.
    const Diario* diario = diario_->ilegible() || diario_->diario().dias.empty()
        ? nullptr
        : &diario_->diario();
    // The names of the CSV files go into the check because the user chooses only the folder, not
    // the files that will be written in it.
    if (destino_en_datos(destino, ".", nombres_csv())) {
        mostrar_error(a_qstring(aviso_destino_en_datos(a_cp1252(carpeta))));
        return;
    }
    // A null diary can mean either no days or an unreadable file; the cause tells exportar_csv
    // which of the two it is.
    const std::string causa_diario = diario_->ilegible() ? diario_->error_lectura() : std::string();
    const ResultadoExportacion resultado =
        exportar_csv(destino, *modelo_, filas_dieta_, diario, causa_diario);
    const QString mensaje = a_qstring(mensaje_exportacion(resultado, a_cp1252(carpeta)));
    if (resultado.no_escritos.empty())
        mostrar_mensaje(mensaje);
    else
        mostrar_error(mensaje);
}

} // namespace comedal
