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
// quotes doubled. A text cell that starts with '=', '+', '-' or '@' gets a
// leading apostrophe, so that a spreadsheet never runs it as a formula; a
// number ("-12", "0,5") is written as it is.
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

// The names of every file an export may write.
std::vector<std::string> nombres_csv();

// dieta.csv, ejercicios.csv and base_semanal.csv; with a diary also
// diario.csv and diario_alimentos.csv.
std::vector<FicheroCsv> ficheros_csv(const Modelo& modelo, const std::vector<FilaDieta>& filas,
                                     const Diario* diario = nullptr);

// What an export did, file by file; names and causes in Windows-1252.
struct ResultadoExportacion {
    struct NoEscrito {
        std::string nombre;
        std::string causa;
    };
    std::vector<std::string> escritos;
    std::vector<NoEscrito> no_escritos;
    // Files of an earlier export that this one could not replace, removed so
    // that none of them looks current beside the new ones.
    std::vector<std::string> quitados;
};

// Each file written whole to a temporary file, and only when all of them are
// on disk, renamed into place together, readable by their owner only: a
// failure halfway leaves the earlier files as they were. With `causa_diario`
// (the diary could not be read) the diary files are not written and earlier
// ones in the folder are removed.
ResultadoExportacion exportar_csv(const std::filesystem::path& carpeta, const Modelo& modelo,
                                  const std::vector<FilaDieta>& filas,
                                  const Diario* diario = nullptr,
                                  const std::string& causa_diario = {});

// The sentence that tells the user what was exported to `carpeta` (its name as
// shown) and what was not and why.
std::string mensaje_exportacion(const ResultadoExportacion& resultado,
                                const std::string& carpeta);

// True when writing `destino` (a file or, with `nombres`, those files in that
// folder), links resolved, would write inside the data folder `datos`, where
// only the program's own files belong.
bool destino_en_datos(const std::filesystem::path& destino, const std::filesystem::path& datos,
                      const std::vector<std::string>& nombres = {});
// Why such a destination is refused.
std::string aviso_destino_en_datos(const std::string& destino);

// True when `destino`, links resolved, is `carpeta` or lies inside it.
bool dentro_de_carpeta(const std::filesystem::path& destino, const std::filesystem::path& carpeta);

} // namespace comedal
