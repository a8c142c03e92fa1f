// Whole-file writes that either replace the file completely or leave it alone.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace comedal {

// Writes `contenido` to a temporary file beside `destino`, flushes it to disk
// and renames it over `destino`. Returns an empty text on success, else the
// reason in Spanish (Windows-1252). The file is private to its owner (0600),
// never wider than the one it replaces.
std::string escribir_fichero_atomico(const std::filesystem::path& destino,
                                     std::string_view contenido);

// The two halves of escribir_fichero_atomico, for files that replace their
// earlier versions together: first each one's bytes in a private temporary
// file beside it, flushed to disk; then the renames.
struct Temporal {
    std::filesystem::path ruta;  // empty after a failure
    int numero = 0;              // the error number of the failure
};
Temporal escribir_temporal(const std::filesystem::path& destino, std::string_view contenido);
// Renames it over `destino` and flushes the folder; 0, or the error number
// with the temporary file removed.
int colocar_temporal(const Temporal& temporal, const std::filesystem::path& destino);
// Removes it, when the others of its set failed.
void descartar_temporal(const Temporal& temporal);

struct Lectura {
    enum class Estado {
        leido,      // the whole file is in `datos`
        no_existe,  // the only state that counts as a missing file
        error,      // exists (or may exist) but could not be read whole
    };
    Estado estado = Estado::leido;
    std::string datos;
    std::string causa;  // Windows-1252, for the error box
};

// Makes the memory pages of `largo` bytes from `inicio` in one call, for a
// buffer about to be written whole: left to the writes, each new page costs a
// fault of its own. Only a hint; where it cannot be done nothing changes.
void hacer_paginas(const void* inicio, std::size_t largo);

// Reads the whole file at once. Anything but a regular file (a folder, a
// FIFO, a device) is an error, never a blocking read.
Lectura leer_fichero(const std::filesystem::path& ruta);

// The same, handing the bytes to `parte` a block at a time as they are read,
// so that a large file is never held whole; `datos` stays empty. After an
// error, what was handed over is not the whole file.
Lectura leer_fichero_por_partes(const std::filesystem::path& ruta,
                                const std::function<void(std::string_view)>& parte);

// Makes a folder only its owner can enter; 0 or the error number.
int crear_carpeta_privada(const std::filesystem::path& ruta);

// Why a file could not be read or written, in Spanish (Windows-1252).
std::string causa_lectura(int numero);
std::string causa_escritura(int numero);

// Test seam: reads fail with the error number `numero` (like EACCES or EIO)
// until it is set back to 0; with `bytes`, once that many bytes of a file
// have been read, as a disk that fails halfway does.
void simular_fallo_lectura(int numero, long long bytes = 0);

// Test seam: writes into `carpeta` and the folders below it (into any folder
// when it is empty) fail the way a fault of that disk does. `numero` ENOSPC, a
// full disk: each file fails once `bytes` bytes of it have gone out. Any other
// (EACCES for a read-only folder): no file can be made there.
void simular_fallo_escritura(int numero, long long bytes = 0,
                             const std::filesystem::path& carpeta = {});

// What the seam above does to a new file of `bytes` bytes in `carpeta`: the
// error number it fails with, 0 when it may be written. For files made by
// other means than these routines (the data folder's lock).
int fallo_simulado_de_escritura(const std::filesystem::path& carpeta, long long bytes);

// Test seam: every write takes this long before it begins, as on a slow or
// busy disk; zero for none.
void simular_escritura_lenta(std::chrono::milliseconds espera);

// Test seam: a full disk under every folder, as above; a negative value turns
// any write fault off.
void simular_fallo_escritura_tras(long long bytes);

} // namespace comedal
