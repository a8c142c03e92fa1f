// What the report says, section by section, as texts: built from the model
// and what the window's fields (or the user's files) hold, with no Qt.
#pragma once

#include "core/modelo.h"
#include "diet/dieta.h"
#include "informe/exportar.h"
#include "stats/pronostico.h"
#include "user/ficheros_usuario.h"
#include "user/pesos.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace comedal {

enum class Grafica { ninguna, barras, pronostico, pesos };

// Texts in Windows-1252.
struct SeccionInforme {
    std::string titulo;
    std::vector<std::pair<std::string, std::string>> datos;  // label, value
    Cuadro cuadro;                                           // header row first; may be empty
    std::string sin_filas;  // shown instead of a table with no rows
    Grafica grafica = Grafica::ninguna;
    std::vector<std::string> notas;
};

struct EntradaInforme {
    std::string usuario;
    std::string fecha;     // today in the locale's short form
    std::int32_t hoy = 0;  // today as a day number of pesos.dat
    DatosPersonales personales;
    Actividad actividad;
    EntradaPronostico pronostico;
    std::optional<Equilibrio> equilibrio;  // set once the search has run
    HistorialPesos pesos;
    std::string error_pesos;  // why pesos.dat could not be read; empty when it was
};

std::vector<SeccionInforme> secciones_informe(const Modelo& modelo,
                                              const std::vector<FilaDieta>& filas,
                                              const EntradaInforme& entrada);

} // namespace comedal
