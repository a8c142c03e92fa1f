/*
 * Ties the extra nutrients held in the model to the messages, the saving and the window that shows
 * them. Once the file has been read into lectura(), avisar() copies its unreadable state to the
 * model, where both editing methods look at it before they touch anything. An edit that goes
 * through changes the model, marks the session as changed, asks for a save and refreshes the
 * window, in that order. Model, index and rows are fetched through the functions of enlace_ at
 * each use, so no copy here can grow stale.
 */
#include "diet/gestor_nutrientes.h"

#include "core/dialogos.h"
#include "core/texto_qt.h"
#include "diet/ventana_nutrientes.h"
#include "food/navegador.h"

#include <QWidget>

namespace comedal {

namespace {

// The order of the array is that of ReferenciaNutriente::valor 0 to 3, which figuras_nutrientes
// uses to index it.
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

void traer(QWidget* ventana)
{
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}

} // namespace

GestorNutrientes::GestorNutrientes(QWidget* ventana, Enlace enlace)
    : QObject(ventana), ventana_(ventana), enlace_(std::move(enlace))
{
}

LecturaNutrientes& GestorNutrientes::lectura()
{
    return lectura_;
}

void GestorNutrientes::avisar()
{
    Modelo& m = enlace_.modelo();
    // Must run before the first edit: poner and alimento_eliminado rely on this flag to leave an
    // unreadable file's data alone.
    m.nutrientes_ilegible = lectura_.estado == LecturaNutrientes::Estado::ilegible;
    if (m.nutrientes_ilegible) {
        mostrar_error(a_qstring(lectura_.mensaje));
        return;
    }
    if (lectura_.lineas_malas > 0)
        mostrar_mensaje(QStringLiteral("nutrientes.dat tiene %1 líneas que no se pueden leer: "
                                       "se guardan tal como están y sus alimentos no tienen "
                                       "los demás nutrientes.")
                            .arg(lectura_.lineas_malas));
}

bool GestorNutrientes::cambiados() const
{
    return cambiados_;
}

TotalesNutrientes GestorNutrientes::totales_dieta() const
{
    return totales_nutrientes(enlace_.modelo(), enlace_.indice());
}

VentanaNutrientes* GestorNutrientes::ventana_nutrientes()
{
    const auto* referencias = referencias_o_aviso();
    if (!referencias)
        return nullptr;
    // The QPointer turns null when the window is destroyed, so a closed and deleted window is
    // built again here and one merely hidden is reused.
    if (!ventana_nutrientes_)
        ventana_nutrientes_ = new VentanaNutrientes(*referencias, ventana_);
    return ventana_nutrientes_;
}

void GestorNutrientes::abrir_dieta()
{
    VentanaNutrientes* ventana = ventana_nutrientes();
    if (!ventana)
        return;
    const Modelo& m = enlace_.modelo();
    ventana->mostrar_dieta(m, enlace_.filas(), totales_dieta(), recomendacion_propia(m));
    traer(ventana);
}

void GestorNutrientes::abrir_dia(const QString& fecha, const ValoresDia& dia,
                                 std::vector<TEntradaDieta> entradas)
{
    VentanaNutrientes* ventana = ventana_nutrientes();
    if (!ventana)
        return;
    // Passes the index function itself, not its result, so the window can ask for the index again
    // later.
    ventana->mostrar_dia(fecha, dia, enlace_.modelo(), enlace_.indice, std::move(entradas));
    traer(ventana);
}

void GestorNutrientes::dieta_cambiada()
{
    // A window showing a diary day is left alone, since refreshing it would replace that day with
    // the current diet.
    if (ventana_nutrientes_ && ventana_nutrientes_->isVisible()
        && ventana_nutrientes_->muestra_dieta()) {
        const Modelo& m = enlace_.modelo();
        ventana_nutrientes_->mostrar_dieta(m, enlace_.filas(), totales_dieta(),
                                           recomendacion_propia(m));
    }
}

void GestorNutrientes::poner(std::string_view nombre, const ValoresNutrientes& valores)
{
    Modelo& m = enlace_.modelo();
    if (m.nutrientes_ilegible)
        return;
    poner_nutrientes(m.nutrientes, nombre, valores);
    cambiados_ = true;
    enlace_.guardar();
    dieta_cambiada();
}

void GestorNutrientes::alimento_eliminado(const std::string& nombre)
{
    // The food must already be out of the table when this is called; otherwise the search finds
    // the food itself and its line stays.
    Modelo& m = enlace_.modelo();
    // Another food of the same name still reads the line.
    if (m.nutrientes_ilegible || buscar_ultimo_con_nombre(m, nombre))
        return;
    if (!quitar_nutrientes(m.nutrientes, nombre))
        return;
    cambiados_ = true;
    enlace_.guardar();
    dieta_cambiada();
}

} // namespace comedal
