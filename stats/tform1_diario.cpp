// The food diary in the window: read at login, today's entry recorded at
// every change of the diet list, written as the other files are.
#include "core/tform1.h"

#include "core/dialogos.h"
#include "core/fichero.h"
#include "core/reloj.h"
#include "core/texto_qt.h"
#include "stats/ventana_diario.h"

namespace comedal {

namespace {

Valores recomendados(const Modelo& m)
{
    return {m.energia_recomendada, m.grasas_recomendadas, m.proteinas_recomendadas,
            m.carbohidratos_recomendados};
}

} // namespace

const Diario& TForm1::diario() const
{
    return *diario_;
}

void TForm1::vaciar_diario()
{
    diario_ = std::make_unique<Diario>();
    diario_ilegible_ = false;
    diario_anotado_ = false;
    if (ventana_diario_)
        ventana_diario_->close();
}

void TForm1::leer_diario_usuario()
{
    vaciar_diario();
    const Lectura lectura = leer_fichero(carpeta_actual() / "diario.dat");
    if (lectura.estado == Lectura::Estado::error) {
        diario_ilegible_ = true;
        mostrar_error(QStringLiteral("No se pudo leer diario.dat: %1. Los días no se anotan en "
                                     "el diario y el fichero no se modificará.")
                          .arg(a_qstring(lectura.causa)));
        return;
    }
    *diario_ = leer_diario(lectura.datos);
    if (const std::size_t ilegibles = dias_ilegibles(*diario_); ilegibles > 0)
        mostrar_mensaje(QStringLiteral("diario.dat tiene %1 días que no se pueden leer: se "
                                       "guardan tal como están y no se muestran ni se cuentan.")
                            .arg(ilegibles));
}

void TForm1::anotar_diario()
{
    if (!usuario_con_permiso() || diario_ilegible_)
        return;
    const std::int32_t hoy = dia_hoy();
    // An empty list is a day only for a day that had an entry.
    if (modelo_->num_dieta == 0 && !buscar_dia(*diario_, hoy))
        return;
    // Without nutrientes.dat there is nothing to record of the twelve: the
    // day's block stays as before.
    const TotalesNutrientes nutrientes = totales_nutrientes_dieta();
    const bool con_nutrientes = !modelo_->nutrientes.por_nombre.empty();
    const std::size_t quitados = registrar_dia(
        *diario_,
        dia_de_dieta(hoy, *modelo_, filas_dieta_, con_nutrientes ? &nutrientes : nullptr));
    diario_anotado_ = true;
    guardar_pronto(cambio_diario);
    if (ventana_diario_ && ventana_diario_->isVisible())
        ventana_diario_->mostrar(*diario_, recomendados(*modelo_), hoy);
    if (quitados > 0 && aviso_capacidad_diario_ != modelo_->carpeta_usuario) {
        aviso_capacidad_diario_ = modelo_->carpeta_usuario;
        mostrar_mensaje(QStringLiteral("El diario guarda %1 días como mucho: desde ahora cada "
                                       "día nuevo borra el más antiguo.")
                            .arg(capacidad_diario));
    }
}

bool TForm1::escribir_diario(const std::filesystem::path& carpeta)
{
    if (!diario_anotado_ || diario_ilegible_)
        return true;
    const std::string error = escribir_fichero_atomico(carpeta / "diario.dat",
                                                       texto_diario(*diario_));
    if (!error.empty()) {
        mostrar_error(a_qstring(error));
        return false;
    }
    return true;
}

void TForm1::abrir_diario()
{
    if (!usuario_identificado()) {
        PageControl1Change();
        return;
    }
    if (!ventana_diario_) {
        ventana_diario_ = new VentanaDiario(this);
        connect(ventana_diario_, &VentanaDiario::nutrientes_pedidos, this,
                [this](const QString& fecha, const DiaDiario* dia) {
                    abrir_nutrientes_dia(fecha, valores_de_dia(*dia));
                });
    }
    ventana_diario_->mostrar(*diario_, recomendados(*modelo_), dia_hoy());
    ventana_diario_->show();
    ventana_diario_->raise();
    ventana_diario_->activateWindow();
}

} // namespace comedal
