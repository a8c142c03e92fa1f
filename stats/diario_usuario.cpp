/*
 * Keeps the current user's diary in memory and in step with the diet list. leer fills it from
 * diario.dat; changes of the diet pass through cambio_de_dieta, which may ask about a new day and
 * then has anotar make today's entry, while guardar_dia and copiar_a_hoy serve the windows.
 * Nothing is written here: a change sets anotado_ and calls enlace_.guardar, and por_escribir
 * gives the blocks to write. ilegible_ and desbordado_ stop all recording, so that a file not
 * understood or too long stays as it is. version_ rises with each change and tells whether the
 * Diario window must be filled again.
 */
#include "stats/diario_usuario.h"

#include "core/dialogos.h"
#include "core/fichero.h"
#include "core/reloj.h"
#include "core/texto_qt.h"
#include "diet/nutrientes_dia.h"
#include "food/nutrientes.h"
#include "stats/editor_dia_diario.h"
#include "stats/ventana_diario.h"
#include "user/pesos.h"

#include <QWidget>

#include <algorithm>

namespace comedal {

namespace {

// These four values also take part in the comparison of poner_en_ventana, so new recommendations
// refresh the window even when no day has changed.
Valores recomendados(const Modelo& m)
{
    return {m.energia_recomendada, m.grasas_recomendadas, m.proteinas_recomendadas,
            m.carbohidratos_recomendados};
}

} // namespace

// As a child of the window, this object is deleted by Qt together with it.
DiarioUsuario::DiarioUsuario(QWidget* ventana, Enlace enlace)
    : QObject(ventana), ventana_(ventana), enlace_(std::move(enlace))
{
}

// Returns to the state without a user. version_ goes up instead of back to zero, so that a window
// filled with the earlier days cannot pass for up to date.
void DiarioUsuario::vaciar()
{
    diario_ = {};
    error_lectura_.clear();
    ilegible_ = false;
    desbordado_ = false;
    anotado_ = false;
    dia_lista_.reset();
    nombres_avisados_.clear();
    ++version_;
    // Nothing of this user's days stays in a window kept for the next one.
    delete editor_;
    // Closed but not deleted: abrir uses the same window again and fills it with the next user's
    // days.
    if (ventana_diario_)
        ventana_diario_->close();
}

void DiarioUsuario::leer(const std::filesystem::path& carpeta)
{
    vaciar();
    const Lectura lectura = leer_fichero(carpeta / "diario.dat");
    if (lectura.estado == Lectura::Estado::error) {
        // The mark and its cause outlive this message: they block later recording, and the cause
        // is repeated by se_puede_anotar and passed to the report.
        ilegible_ = true;
        error_lectura_ = lectura.causa;
        mostrar_error(QStringLiteral("No se pudo leer diario.dat: %1. Los días no se anotan en "
                                     "el diario y el fichero no se modificará.")
                          .arg(a_qstring(lectura.causa)));
        return;
    }
    diario_ = leer_diario(lectura.datos);
    ++version_;
    if (const std::size_t ilegibles = dias_ilegibles(diario_); ilegibles > 0)
        mostrar_mensaje(QStringLiteral("diario.dat tiene %1 días que no se pueden leer: se "
                                       "guardan tal como están y no se muestran ni se cuentan.")
                            .arg(ilegibles));
    desbordado_ = diario_desbordado(diario_);
    if (desbordado_) {
        // Unreadable days do not count here. The number to remove leaves one place free for a new
        // day: with two days over the capacity, the message asks for 2 + 1 = 3.
        const std::size_t dias = diario_.dias.size() - dias_ilegibles(diario_);
        mostrar_mensaje(QStringLiteral("diario.dat tiene %1 días y el diario guarda %2 como "
                                       "mucho: se muestran todos, pero no se anota ningún día "
                                       "y el fichero no se modificará. Para seguir anotando, "
                                       "guarde una copia de diario.dat y quite de él los %3 "
                                       "días más antiguos.")
                            .arg(dias)
                            .arg(capacidad_diario)
                            .arg(dias - capacidad_diario + 1));
    }
    // The list read from ud.dat is the newest day's, as recorded then.
    const auto hasta_hoy = dias_hasta(dias_recientes(diario_), dia_hoy());
    // Days later than today, as a wrong clock may leave, are passed over. With no day at all
    // dia_lista_ stays empty, and cambio_de_dieta then has no older day to ask about.
    if (!hasta_hoy.empty())
        dia_lista_ = *hasta_hoy.front()->dia;
}

// The way for every change of the diet made in this class: cambio does the work and returns
// whether anything changed, and only then is the day recorded. The question comes first, so that a
// food being added lands in the list already emptied.
void DiarioUsuario::cambio_de_dieta(const std::function<bool()>& cambio, bool pregunta)
{
    const std::int32_t hoy = dia_hoy();
    Modelo& m = enlace_.modelo();
    if (pregunta && m.num_dieta > 0 && dia_lista_ && *dia_lista_ < hoy
        && enlace_.con_permiso() && !ilegible_) {
        const QString antes = fecha_legible(*dia_lista_);
        // Set before asking, so that neither a No nor a change arriving while the box is open
        // brings the question back. With a list of the 15th, the first change on the 16th asks and
        // the second does not.
        dia_lista_ = hoy;
        if (preguntar(QStringLiteral("Día nuevo"),
                      QStringLiteral("La lista de la dieta es del %1 y hoy es %2.\n\n¿Desea "
                                     "empezar hoy con la lista vacía?\n\nSí: la lista empieza "
                                     "vacía. No: la lista sigue, como la de hoy.\nEl %1 queda "
                                     "en el diario tal como se anotó.")
                          .arg(antes, fecha_legible(hoy)))) {
            // Only the list is emptied; the earlier day has its own entry in diario_.
            m.num_dieta = 0;
            enlace_.dieta_cambiada();
        }
    }
    if (cambio())
        anotar();
}

// For actions the user asks for by name, which deserve a reason when refused. anotar makes the
// same tests in silence, because it runs after each change of the diet.
bool DiarioUsuario::se_puede_anotar()
{
    if (!enlace_.con_permiso())
        return false;
    if (ilegible_) {
        mostrar_error(QStringLiteral("No se pudo leer diario.dat: %1. Los días no se anotan en "
                                     "el diario y el fichero no se modificará.")
                          .arg(a_qstring(error_lectura_)));
        return false;
    }
    if (desbordado_) {
        mostrar_mensaje(QStringLiteral("diario.dat tiene más de %1 días: no se anota ningún "
                                       "día y el fichero no se modificará.")
                            .arg(capacidad_diario));
        return false;
    }
    return true;
}

void DiarioUsuario::anotar()
{
    if (!enlace_.con_permiso() || ilegible_ || desbordado_)
        return;
    const std::int32_t hoy = dia_hoy();
    // Set before the checks below: the list counts as today's even when the day ends up without an
    // entry.
    dia_lista_ = hoy;
    const Modelo& m = enlace_.modelo();
    // An empty list is a day only for a day that had an entry.
    if (m.num_dieta == 0 && !buscar_dia(diario_, hoy))
        return;
    // Without nutrientes.dat there is nothing to record of the twelve: the
    // day's block stays as before.
    std::optional<TotalesNutrientes> nutrientes;
    if (!sin_nutrientes(m.nutrientes))
        nutrientes = totales_nutrientes(m, enlace_.indice());
    // The rows are taken as enlace_.filas() gives them, so a change has to bring them up to date
    // before it returns true; guardar_dia and copiar_a_hoy call dieta_cambiada for this.
    DiaDiario dia = dia_de_dieta(hoy, m, enlace_.filas(), nutrientes ? &*nutrientes : nullptr);
    if (const EntradaDiario* mala = entrada_sin_anotar(dia)) {
        // Once for each name: every change of the list would say it again.
        if (std::find(nombres_avisados_.begin(), nombres_avisados_.end(), mala->nombre)
            == nombres_avisados_.end()) {
            nombres_avisados_.push_back(mala->nombre);
            mostrar_error(QStringLiteral("No se puede anotar el día en el diario: el nombre "
                                         "del alimento «%1» tiene un tabulador u otro carácter "
                                         "de control, que diario.dat no guarda. Cámbielo en "
                                         "«B.D. Alimentos»; el diario sigue como estaba.")
                              .arg(a_qstring(mala->nombre).simplified()));
        }
        return;
    }
    const std::size_t quitados = registrar_dia(diario_, std::move(dia));
    ++version_;
    // Must be set before guardar is called, since por_escribir gives nothing without it.
    anotado_ = true;
    enlace_.guardar();
    mostrar();
    // The folder name remembers who has been told, so a full diary does not repeat the notice to
    // the same user on each new day.
    if (quitados > 0 && aviso_capacidad_ != m.carpeta_usuario) {
        aviso_capacidad_ = m.carpeta_usuario;
        mostrar_mensaje(QStringLiteral("El diario guarda %1 días como mucho: desde ahora cada "
                                       "día nuevo borra el más antiguo.")
                            .arg(capacidad_diario));
    }
}

// Receives the corrected foods from the day editor. Today's go into the diet list and are recorded
// from there; another day's go straight into the diary, where an empty list removes the day.
void DiarioUsuario::guardar_dia(std::int32_t dia, const std::vector<EntradaDiario>& entradas)
{
    const std::int32_t hoy = dia_hoy();
    // No day after today, but a wrong clock's day can be mended.
    if ((dia > hoy && !buscar_dia(diario_, dia)) || !se_puede_anotar())
        return;
    if (dia == hoy) {
        // Today's entry is the diet list.
        cambio_de_dieta(
            [&] {
                Modelo& m = enlace_.modelo();
                // The diet list has a fixed capacity, so entries beyond it are left out.
                const std::size_t cuantas = std::min(entradas.size(), capacidad_dieta);
                for (std::size_t i = 0; i < cuantas; ++i)
                    m.dieta[i] = {entradas[i].nombre, entradas[i].peso};
                m.num_dieta = static_cast<std::uint16_t>(cuantas);
                enlace_.dieta_cambiada();
                return true;
            },
            false);
        // The entry has already been made by anotar inside cambio_de_dieta. The false above skips
        // the new-day question, which would be pointless when the whole list is being replaced.
        return;
    }
    // The day kept only the totals of the twelve, not each food's: they are
    // taken again for its foods from the table as it is now.
    const auto nutrientes = nutrientes_de(entradas_de_dieta(entradas));
    DiaDiario nuevo = dia_de_entradas(dia, entradas, nutrientes ? &*nutrientes : nullptr);
    // Tested before the diary is touched, so a refused name leaves the stored day as it was.
    if (const EntradaDiario* mala = entrada_sin_anotar(nuevo)) {
        mostrar_error(QStringLiteral("No se puede guardar el día: el nombre «%1» tiene un "
                                     "carácter de control, que diario.dat no guarda.")
                          .arg(a_qstring(mala->nombre).simplified()));
        return;
    }
    std::size_t quitados = 0;
    if (entradas.empty()) {
        // Removing a day that is not there changes nothing, so there is nothing to save or show.
        if (!quitar_dia(diario_, dia))
            return;
    } else {
        quitados = registrar_dia(diario_, std::move(nuevo));
    }
    ++version_;
    anotado_ = true;
    enlace_.guardar();
    mostrar();
    // Unlike in anotar, this is said each time, because saving this day has just cost the user
    // another one.
    if (quitados > 0)
        mostrar_mensaje(QStringLiteral("El diario guarda %1 días como mucho: se ha borrado el "
                                       "día más antiguo.")
                            .arg(capacidad_diario));
}

void DiarioUsuario::copiar_a_hoy(const std::vector<EntradaDiario>& entradas)
{
    if (entradas.empty())
        return;
    // If the user answers Yes to the new-day question, the list is emptied before this runs and
    // the copied foods start it; otherwise they are added to what is there.
    cambio_de_dieta([&] {
        Modelo& m = enlace_.modelo();
        std::size_t copiadas = 0;
        bool sin_alimento = false;
        bool llena = false;
        for (const EntradaDiario& entrada : entradas) {
            // The diet's own add: it stops at the capacity.
            if (m.num_dieta >= capacidad_dieta) {
                // With two places left and five foods chosen, two are copied, the third finds the
                // list full and the message says 2 of 5.
                llena = true;
                break;
            }
            // A food that cannot be added is passed over and the rest go on; one message serves
            // however many there were.
            if (anadir_a_dieta(m, enlace_.indice(), entrada.nombre, entrada.peso))
                ++copiadas;
            else
                sin_alimento = true;
        }
        if (copiadas > 0)
            enlace_.dieta_cambiada();
        if (sin_alimento)
            mostrar_mensaje(QStringLiteral("No se ha encontrado ningún elemento que coincida."));
        if (llena)
            mostrar_mensaje(QStringLiteral("La dieta está llena (%1 alimentos): se han copiado "
                                           "%2 de los %3 alimentos elegidos.")
                                .arg(capacidad_dieta)
                                .arg(copiadas)
                                .arg(entradas.size()));
        // False when nothing was copied, so that today gets no entry for a list that did not
        // change.
        return copiadas > 0;
    });
}

std::optional<TotalesNutrientes>
DiarioUsuario::nutrientes_de(const std::vector<TEntradaDieta>& entradas)
{
    const Modelo& m = enlace_.modelo();
    if (sin_nutrientes(m.nutrientes))
        return std::nullopt;
    // A food no longer in the table lacks all twelve.
    return totales_nutrientes(m, enlace_.indice(), entradas, true);
}

// nullopt tells the caller to leave diario.dat alone: nothing was recorded for this user, or the
// file was unreadable or over its capacity. anotado_ stays set until vaciar, so each later save
// receives the whole diary again.
std::optional<BloquesDiario> DiarioUsuario::por_escribir() const
{
    if (!anotado_ || ilegible_ || desbordado_)
        return std::nullopt;
    return bloques_diario(diario_);
}

void DiarioUsuario::abrir()
{
    if (!ventana_diario_) {
        ventana_diario_ = new VentanaDiario(ventana_);
        // A new window is still empty. Without this, poner_en_ventana could find the same data as
        // last time and leave it unfilled.
        mostrado_.reset();
        connect(ventana_diario_, &VentanaDiario::corregir, this, [this](std::int32_t dia) {
            // Asked before the editor opens, so nobody corrects a day that could not be kept;
            // guardar_dia asks again on saving, when things may have changed.
            if (!se_puede_anotar())
                return;
            // Made once and kept: a day of a thousand foods opens at once.
            if (!editor_) {
                editor_ = new EditorDiaDiario(ventana_diario_, enlace_.modelo, enlace_.indice);
                connect(editor_, &EditorDiaDiario::guardado, this, &DiarioUsuario::guardar_dia);
            }
            const std::int32_t hoy = dia_hoy();
            std::vector<EntradaDiario> entradas;
            // If the list still belongs to an earlier day, it is not today's food: the editor then
            // shows the entry the diary has for today, or nothing.
            if (dia == hoy && (!dia_lista_ || *dia_lista_ == hoy))
                // Today's entry is the diet list as it stands.
                entradas = dia_de_dieta(hoy, enlace_.modelo(), enlace_.filas()).entradas;
            else if (const DiaDiario* hallado = buscar_dia(diario_, dia))
                entradas = hallado->entradas;
            editor_->abrir(dia, entradas, dia == hoy);
        });
        connect(ventana_diario_, &VentanaDiario::copiar, this, &DiarioUsuario::copiar_a_hoy);
        connect(ventana_diario_, &VentanaDiario::nutrientes_pedidos, this,
                [this](const QString& fecha, const DiaDiario* dia) {
                    // The callback may be unset, and then the request does nothing. The day is
                    // dereferenced, so the signal has to carry one.
                    if (enlace_.abrir_nutrientes)
                        enlace_.abrir_nutrientes(fecha, *dia);
                });
    }
    // Kept between openings: filled again only when what it shows changed.
    poner_en_ventana();
    ventana_diario_->show();
    ventana_diario_->raise();
    ventana_diario_->activateWindow();
}

// A hidden window is left as it is: abrir brings it up to date when it is shown again.
void DiarioUsuario::mostrar()
{
    if (ventana_diario_ && ventana_diario_->isVisible())
        poner_en_ventana();
}

void DiarioUsuario::poner_en_ventana()
{
    // Holds all that the window's content depends on. Saving a day raises version_, midnight
    // changes the day and a new weight may change the recommendations; any one of them makes the
    // comparison fail and fills the window again.
    const Mostrado ahora{version_, dia_hoy(), recomendados(enlace_.modelo())};
    if (mostrado_ == ahora)
        return;
    mostrado_ = ahora;
    ventana_diario_->mostrar(diario_, ahora.recomendados, ahora.hoy);
}

const Diario& DiarioUsuario::diario() const
{
    return diario_;
}

bool DiarioUsuario::ilegible() const
{
    return ilegible_;
}

// Empty unless ilegible() is true: vaciar clears it and only a failed read in leer sets it.
const std::string& DiarioUsuario::error_lectura() const
{
    return error_lectura_;
}

} // namespace comedal
