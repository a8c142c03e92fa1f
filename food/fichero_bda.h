// bda.dat: one food per line, seven fields each followed by "/", CR LF.
#pragma once

#include "core/modelo.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace comedal {

struct ResultadoCarga {
    enum class Estado {
        correcto,        // read to the end
        sin_fichero,     // does not exist: "ERROR: No se encontró BDA"
        ilegible,        // exists but could not be read; it must not be replaced
        linea_erronea,   // stopped at a line with a bad number
        tabla_llena,     // stopped at the first food past the table's capacity
    };
    Estado estado = Estado::correcto;
    std::size_t linea = 0;  // 1-based line where the reading stopped
    std::string mensaje;    // Windows-1252 text for the message box, empty when correct
};

// Empties the table and fills it from the bytes of a bda.dat. Whatever could
// not be held is kept raw in modelo.alimentos_sin_cargar.
ResultadoCarga leer_alimentos(std::istream& entrada, Modelo& modelo);

// The table's lines, then the bytes that were not loaded, unchanged.
void escribir_alimentos(std::ostream& salida, const Modelo& modelo);

// bda.dat in `carpeta`.
ResultadoCarga cargar_alimentos(const std::filesystem::path& carpeta, Modelo& modelo);

// Replaces bda.dat in `carpeta` atomically; an empty text on success, else
// the reason (Windows-1252) and the previous file untouched.
std::string guardar_alimentos(const std::filesystem::path& carpeta, const Modelo& modelo);
// The same lines into the file `ruta`.
std::string guardar_alimentos_en(const std::filesystem::path& ruta, const Modelo& modelo);

// Adds the table's lines after what the file `ruta` holds (a missing file
// starts empty): where a session whose bda.dat could not be read keeps its
// new foods, session after session. An empty text on success, else the
// reason, and the file as it was.
std::string anadir_alimentos_en(const std::filesystem::path& ruta, const Modelo& modelo);
// The bytes of such a file after the table's lines were added to `bytes`.
std::string con_alimentos(std::string bytes, const Modelo& modelo);
// The table's lines, as bda.dat holds them.
std::string texto_alimentos(const Modelo& modelo);
// The same from the first `cuantos` foods of a table (a copy of the model's,
// for another thread) and the bytes that were not loaded.
std::string texto_alimentos(const TablaAlimentos& tabla, std::size_t cuantos,
                            std::string_view sin_cargar);

// How many food lines the bytes of a bda.dat-style file hold, by the
// reader's rule (a line of two or more characters).
std::size_t contar_alimentos(std::string_view bytes);

} // namespace comedal
