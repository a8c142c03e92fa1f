// The extra nutrients in the window: nutrientes.dat read at start-up and
// saved as the other files are, the "Nutrientes" window, and a food's line
// kept in step with the editor and the recipes.
#include "core/tform1.h"

#include "core/dialogos.h"
#include "core/fichero.h"
#include "core/texto_qt.h"
#include "diet/ventana_nutrientes.h"
#include "food/navegador.h"

namespace comedal {

void TForm1::avisar_de_nutrientes()
{
    modelo_->nutrientes_ilegible =
        lectura_nutrientes_.estado == LecturaNutrientes::Estado::ilegible;
    if (modelo_->nutrientes_ilegible) {
        mostrar_error(a_qstring(lectura_nutrientes_.mensaje));
        return;
    }
    if (lectura_nutrientes_.lineas_malas > 0)
        mostrar_mensaje(QStringLiteral("nutrientes.dat tiene %1 líneas que no se pueden leer: "
                                       "se guardan tal como están y sus alimentos no tienen "
                                       "los demás nutrientes.")
                            .arg(lectura_nutrientes_.lineas_malas));
}

TotalesNutrientes TForm1::totales_nutrientes_dieta()
{
    return totales_nutrientes(*modelo_, indice());
}

namespace {

std::optional<std::array<std::int32_t, 4>> recomendacion_propia(const Modelo& m)
{
    // Until the activity tab computed them there is no recommendation.
    if (m.energia_recomendada <= 0)
        return std::nullopt;
    return std::array{m.energia_recomendada, m.grasas_recomendadas, m.proteinas_recomendadas,
                      m.carbohidratos_recomendados};
}

const std::vector<ReferenciaNutriente>* referencias_o_aviso()
{
    std::string error;
    const auto& referencias = referencias_incluidas(error);
    if (!error.empty()) {
        mostrar_error(QStringLiteral("No se pudo leer la tabla de referencias de nutrientes: %1.")
                          .arg(QString::fromUtf8(error)));
        return nullptr;
    }
    return &referencias;
}

} // namespace

void TForm1::abrir_nutrientes()
{
    if (!usuario_identificado()) {
        PageControl1Change();
        return;
    }
    const auto* referencias = referencias_o_aviso();
    if (!referencias)
        return;
    if (!ventana_nutrientes_)
        ventana_nutrientes_ = new VentanaNutrientes(*referencias, this);
    ventana_nutrientes_->mostrar_dieta(*modelo_, filas_dieta_, totales_nutrientes_dieta(),
                                       recomendacion_propia(*modelo_));
    ventana_nutrientes_->show();
    ventana_nutrientes_->raise();
    ventana_nutrientes_->activateWindow();
}

void TForm1::abrir_nutrientes_dia(const QString& fecha, const ValoresDia& dia)
{
    const auto* referencias = referencias_o_aviso();
    if (!referencias)
        return;
    if (!ventana_nutrientes_)
        ventana_nutrientes_ = new VentanaNutrientes(*referencias, this);
    ventana_nutrientes_->mostrar_dia(fecha, dia);
    ventana_nutrientes_->show();
    ventana_nutrientes_->raise();
    ventana_nutrientes_->activateWindow();
}

void TForm1::nutrientes_dieta_cambiada()
{
    if (ventana_nutrientes_ && ventana_nutrientes_->isVisible()
        && ventana_nutrientes_->muestra_dieta())
        ventana_nutrientes_->mostrar_dieta(*modelo_, filas_dieta_, totales_nutrientes_dieta(),
                                           recomendacion_propia(*modelo_));
}

void TForm1::poner_nutrientes_alimento(std::string_view nombre,
                                       const ValoresNutrientes& valores)
{
    if (modelo_->nutrientes_ilegible)
        return;
    poner_nutrientes(modelo_->nutrientes, nombre, valores);
    nutrientes_cambiados_ = true;
    guardar_pronto(cambio_nutrientes);
    nutrientes_dieta_cambiada();
}

void TForm1::alimento_eliminado(const std::string& nombre)
{
    // Another food of the same name still reads the line.
    if (modelo_->nutrientes_ilegible || buscar_ultimo_con_nombre(*modelo_, nombre))
        return;
    if (!quitar_nutrientes(modelo_->nutrientes, nombre))
        return;
    nutrientes_cambiados_ = true;
    guardar_pronto(cambio_nutrientes);
    nutrientes_dieta_cambiada();
}

} // namespace comedal
