// The food diary of the user logged in: its days, whether diario.dat may be
// written, the date the diet list belongs to, its warnings and its windows.
// The main window calls it at a login, around each change of the diet list,
// when it saves and when the person opens the "Diario" window.
#pragma once

#include "core/modelo.h"
#include "diet/dieta.h"
#include "user/diario.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace comedal {

class EditorDiaDiario;
class VentanaDiario;

class DiarioUsuario : public QObject {
    Q_OBJECT
public:
    // What the diary needs of the main window besides its diet.
    struct Enlace : VistaDieta {
        // The diary changed the diet list: saved and shown as the diet's own
        // changes are (ud.dat, calcular_dieta), not yet recorded.
        std::function<void()> dieta_cambiada;
        // diario.dat is to be written as the other files are.
        std::function<void()> guardar;
        // Someone logged in who passed the password.
        std::function<bool()> con_permiso;
        // "Nutrientes del día": the window of the twelve for a recorded day.
        std::function<void(const QString& fecha, const DiaDiario& dia)> abrir_nutrientes;
    };

    DiarioUsuario(QWidget* ventana, Enlace enlace);

    // At a login, after the diet list was read: the user's diario.dat.
    void leer(const std::filesystem::path& carpeta);
    // At a user change: nothing of the last user's diary stays.
    void vaciar();

    // A change of the diet list, or the day saved: on the first one of a day
    // later than the list's own, asks once whether today starts with an
    // empty list; then `cambio` runs, and when it returns true the list is
    // recorded as today's entry. `pregunta` false: the change leaves no list
    // to ask about ("Borrar todos").
    void cambio_de_dieta(const std::function<bool()>& cambio, bool pregunta = true);
    // The list as today's entry, as after every change.
    void anotar();

    // What the writer is to write, when diario.dat changed and may be written.
    std::optional<BloquesDiario> por_escribir() const;

    // Ctrl+H and the "Diario" button.
    void abrir();

    const Diario& diario() const;
    // diario.dat exists but could not be read, and why.
    bool ilegible() const;
    const std::string& error_lectura() const;

    // The day editor's save: the day's entries as corrected. Today's are the
    // diet list's; a past day without foods leaves the diary.
    void guardar_dia(std::int32_t dia, const std::vector<EntradaDiario>& entradas);
    // Copies entries to today's diet list through the diet's own add.
    void copiar_a_hoy(const std::vector<EntradaDiario>& entradas);
    // False, after saying why, when no day can be recorded now.
    bool se_puede_anotar();

private:
    void mostrar();
    // The twelve of these entries by today's nutrientes.dat; none without it.
    std::optional<TotalesNutrientes> nutrientes_de(const std::vector<TEntradaDieta>& entradas);
    void poner_en_ventana();

    QWidget* ventana_;
    Enlace enlace_;
    Diario diario_;
    bool ilegible_ = false;
    std::string error_lectura_;
    // More days than it keeps: read, shown, never written.
    bool desbordado_ = false;
    bool anotado_ = false;
    // The day the diet list belongs to: the newest recorded day at login,
    // today after each recording. None: not known, taken as today's.
    std::optional<std::int32_t> dia_lista_;
    // The users already told that old days go, and the names already
    // refused, once each.
    std::string aviso_capacidad_;
    std::vector<std::string> nombres_avisados_;
    QPointer<VentanaDiario> ventana_diario_;
    QPointer<EditorDiaDiario> editor_;
    // Counts the changes of the days; what the window shows was of these.
    unsigned version_ = 0;
    struct Mostrado {
        unsigned version;
        std::int32_t hoy;
        Valores recomendados;
        bool operator==(const Mostrado&) const = default;
    };
    std::optional<Mostrado> mostrado_;
};

} // namespace comedal
