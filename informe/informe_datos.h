// What the report says, section by section, as texts: built from the model
// and what the window's fields (or the user's files) hold, with no Qt.
#pragma once

#include "core/modelo.h"
#include "diet/dieta.h"
#include "diet/nutrientes_dia.h"
#include "informe/exportar.h"
#include "stats/pronostico.h"
#include "user/diario.h"
#include "user/ficheros_usuario.h"
#include "user/pesos.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace comedal {

enum class Grafica { ninguna, barras, pesos, diario };

// Texts in Windows-1252.
struct SeccionInforme {
    std::string titulo;
    std::vector<std::pair<std::string, std::string>> datos;  // label, value
    Cuadro cuadro;                                           // header row first; may be empty
    std::string sin_filas;  // shown instead of a table with no rows
    Grafica grafica = Grafica::ninguna;
    std::vector<std::string> notas;
    // Starts a page of its own.
    bool pagina_propia = false;
};

struct EntradaInforme {
    std::string usuario;
    std::string fecha;     // today as the report prints it, fecha_en_letra
    std::int32_t hoy = 0;  // today as a day number of pesos.dat
    DatosPersonales personales;
    Actividad actividad;
    EntradaPronostico pronostico;
    std::optional<Equilibrio> equilibrio;  // set once the search has run
    HistorialPesos pesos;
    std::string error_pesos;  // why pesos.dat could not be read; empty when it was
    Diario diario;
    std::string error_diario;  // why diario.dat could not be read; empty when it was
    // The nutrients page: the references (none: no page) and the diet's twelve.
    std::vector<ReferenciaNutriente> referencias;
    TotalesNutrientes nutrientes_dia;
};

// "16 de diciembre de 2026", whatever the system's language.
std::string fecha_en_letra(std::int32_t dia);

// Days ahead at which the report gives the forecast weight, besides the tab's
// horizon.
constexpr std::array<std::int32_t, 5> plazos_pronostico = {7, 30, 90, 180, 365};

// The averages of the report's diary section: the last 7, 30 and 90 days.
constexpr std::array<std::size_t, 3> periodos_diario = {7, 30, 90};
// The nutrients page's averages: the last 7 and 30 days.
constexpr std::array<std::size_t, 2> periodos_nutrientes = {7, 30};

std::vector<SeccionInforme> secciones_informe(const Modelo& modelo,
                                              const std::vector<FilaDieta>& filas,
                                              const EntradaInforme& entrada);

} // namespace comedal
