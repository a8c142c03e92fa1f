// Whole-file writes that either replace the file completely or leave it alone.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace comedal {

// Writes `contenido` to a temporary file beside `destino`, flushes it to disk
// and renames it over `destino`. Returns an empty text on success, else the
// reason in Spanish (Windows-1252).
std::string escribir_fichero_atomico(const std::filesystem::path& destino,
                                     std::string_view contenido);

// Test seam: the next writes fail once `bytes` bytes have gone out (like a full
// disk). A negative value turns the fault off.
void simular_fallo_escritura_tras(long long bytes);

} // namespace comedal
