// The day's diet, the exercises and the weekly base as spreadsheet files:
// UTF-8 with a byte-order mark, ';' between cells, the decimal comma and CR LF,
// as a Spanish spreadsheet opens them with a double click. These are the only
// files of the program not in Windows-1252.
#pragma once

#include "core/modelo.h"
#include "diet/dieta.h"
#include "user/diario.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace comedal {

// Cells in Windows-1252; a cell holding ';', '"', CR or LF is quoted, its
// quotes doubled.
std::string texto_csv(const std::vector<std::vector<std::string>>& filas);


// "0,135": at most `decimales` decimals, no trailing zeros.
std::string decimal_con_coma(double valor, int decimales);

// The three tables, header row first, cells in Windows-1252; the report shows
// the same tables.
using Cuadro = std::vector<std::vector<std::string>>;
// The rows of the diet list with the values each adds to the totals.
Cuadro cuadro_dieta(const Modelo& modelo, const std::vector<FilaDieta>& filas);
// Exercises with their coefficient and weekly energy, empty for an unknown name.
Cuadro cuadro_ejercicios(const Modelo& modelo);
// The saved days of the weekly base in row order.
Cuadro cuadro_semana(const Modelo& modelo);

// The readable days of the diary, oldest first: one row per day, and one
// row per food of each day.
Cuadro cuadro_diario(const Diario& diario);
Cuadro cuadro_diario_alimentos(const Diario& diario);

struct FicheroCsv {
    const char* nombre;
    std::string contenido;
};

// dieta.csv, ejercicios.csv and base_semanal.csv; with a diary also
// diario.csv and diario_alimentos.csv.
std::vector<FicheroCsv> ficheros_csv(const Modelo& modelo, const std::vector<FilaDieta>& filas,
                                     const Diario* diario = nullptr);

// Each file written whole, then renamed into place, readable by its owner
// only. Stops at the first failure and returns its message (Windows-1252);
// empty when all were written.
std::string exportar_csv(const std::filesystem::path& carpeta, const Modelo& modelo,
                         const std::vector<FilaDieta>& filas, const Diario* diario = nullptr);

// True when `destino` is the user folder or lies inside it, where nothing but
// the program's own files may be written.
bool dentro_de_carpeta(const std::filesystem::path& destino,
                       const std::filesystem::path& carpeta_usuario);

} // namespace comedal
