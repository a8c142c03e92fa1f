/*
 * Reads files whole or block by block, replaces them atomically and turns errno values into
 * reasons for the user. A write has two steps: escribir_temporal fills and syncs a temporary
 * beside the destination, then colocar_temporal renames it into place, or descartar_temporal drops
 * it. escribir_fichero_atomico joins the steps and words the failure. Tests can set simulated
 * faults that reading and writing consult on the way.
 */
#include "core/fichero.h"

#include "core/texto.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <thread>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comedal {

namespace {

// A FIFO, device or socket where a file belongs; no errno says that.
constexpr int no_es_regular = -1;
// A simulated fault: `numero` is the errno to report, and `tras_bytes` counts only for ENOSPC.
struct FalloEscritura {
    int numero = 0;  // 0: none
    long long tras_bytes = 0;
    std::filesystem::path carpeta;  // canonical; empty for every folder
};
// Set by tests on one thread, read by the writer's thread.
std::mutex cerrojo_fallo;
FalloEscritura fallo_escritura;
std::atomic<long long> espera_escritura_ms = 0;
// Plain variables without a lock, unlike the write fault: set them only while no other thread is
// reading.
int fallo_lectura = 0;
long long fallo_lectura_tras = 0;

// Causes common to reading and writing; empty for the others.
std::string causa_comun(int numero)
{
    switch (numero) {
    case ENOSPC:
        return "no queda espacio en el disco";
    case EISDIR:
        return "en su lugar hay una carpeta";
    case ENOENT:
    case ENOTDIR:
        return "la carpeta no existe";
    case EIO:
        return "error de entrada/salida del disco";
    default:
        return {};
    }
}

std::string causa_del_sistema(int numero)
{
    return texto_del_sistema(std::strerror(numero));
}


// The simulated write fault that covers files in `carpeta`, if any.
FalloEscritura fallo_simulado_en(const std::filesystem::path& carpeta)
{
    FalloEscritura fallo;
    {
        // Copied under the lock, so the file system is consulted below without holding it.
        const std::lock_guard bloqueo(cerrojo_fallo);
        fallo = fallo_escritura;
    }
    const auto& raiz = fallo.carpeta;
    if (raiz.empty())
        return fallo;
    std::error_code error;
    // Canonical like the stored folder, so links and relative paths compare equal; the weak form
    // also accepts a folder that does not exist yet.
    const auto real = std::filesystem::weakly_canonical(std::filesystem::absolute(carpeta), error);
    // Compared name by name, not as text: /datos/a covers /datos/a and /datos/a/b, but not
    // /datos/ab.
    const bool dentro = !error
        && std::mismatch(raiz.begin(), raiz.end(), real.begin(), real.end()).first == raiz.end();
    return dentro ? fallo : FalloEscritura{};
}

// write() that fails with ENOSPC once `limite` bytes have gone out (never when
// it is negative).
bool escribir_todo(int fd, std::string_view datos, long long& escritos, long long limite)
{
    // write() may take only part of the data, so the rest is offered again until nothing is left.
    while (!datos.empty()) {
        std::size_t trozo = datos.size();
        if (limite >= 0) {
            if (escritos >= limite) {
                errno = ENOSPC;
                return false;
            }
            // With a limit of 10 and 16 bytes, at most 10 go out and the next round fails, leaving
            // a partial file as a full disk would. Exactly 10 bytes succeed, since the loop ends
            // before the check.
            trozo = std::min<std::size_t>(trozo, limite - escritos);
        }
        const ssize_t n = ::write(fd, datos.data(), trozo);
        if (n < 0) {
            // Interrupted by a signal before anything was written: try again.
            if (errno == EINTR)
                continue;
            return false;
        }
        escritos += n;
        datos.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::string causa_lectura(int numero)
{
    // Checked first, as this value is not an errno and strerror has no text for it.
    if (numero == no_es_regular)
        return "no es un fichero normal";
    if (numero == EACCES || numero == EPERM)
        return "no hay permiso para leerlo";
    std::string causa = causa_comun(numero);
    return causa.empty() ? causa_del_sistema(numero) : causa;
}

std::string causa_escritura(int numero)
{
    if (numero == EACCES || numero == EPERM || numero == EROFS)
        return "no hay permiso para escribir en la carpeta";
    std::string causa = causa_comun(numero);
    return causa.empty() ? causa_del_sistema(numero) : causa;
}

// With `bytes` at 0 or below, reading fails as soon as the file is open; otherwise that many bytes
// are delivered first. A `numero` of 0 turns the fault off.
void simular_fallo_lectura(int numero, long long bytes)
{
    fallo_lectura = numero;
    fallo_lectura_tras = bytes;
}

namespace {

// Hands the file's bytes to `parte`, and to `entero` when there is one.
Lectura leer(const std::filesystem::path& ruta, std::string* entero,
             const std::function<void(std::string_view)>& parte)
{
    Lectura lectura;
    // A missing file gets a state of its own, so callers can tell it from a failure. What was
    // gathered in `entero` is dropped, so no partial content is returned.
    const auto fallo = [&](int numero) {
        lectura.estado = numero == ENOENT ? Lectura::Estado::no_existe : Lectura::Estado::error;
        lectura.causa = causa_lectura(numero);
        if (entero)
            entero->clear();
        return lectura;
    };
    // Non-blocking, so that a FIFO in the file's place cannot hang the window
    // before it is told apart from a regular file.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return fallo(errno);
    // Comes after the opening, so a file that is missing is still reported as missing.
    if (fallo_lectura != 0 && fallo_lectura_tras <= 0) {
        ::close(fd);
        return fallo(fallo_lectura);
    }
    struct stat datos_fichero {};
    if (::fstat(fd, &datos_fichero) != 0) {
        // Saved before close(), which may overwrite errno.
        const int numero = errno;
        ::close(fd);
        return fallo(numero);
    }
    if (!S_ISREG(datos_fichero.st_mode)) {
        ::close(fd);
        return fallo(S_ISDIR(datos_fichero.st_mode) ? EISDIR : no_es_regular);
    }
    if (entero) {
        // The size only serves to reserve memory; the loop reads to the end of the file, even if
        // it has grown since.
        entero->reserve(static_cast<std::size_t>(datos_fichero.st_size));
        hacer_paginas(entero->data(), entero->capacity());
    }
    char bloque[65536];
    long long leidos = 0;
    for (;;) {
        std::size_t cabe = sizeof bloque;
        if (fallo_lectura != 0) {
            if (leidos >= fallo_lectura_tras) {
                ::close(fd);
                return fallo(fallo_lectura);
            }
            // For a fault after 70000 bytes the first read asks for 65536 and the next for at most
            // 4464, so the fault falls exactly there. A shorter file ends normally before it.
            cabe = std::min(cabe, static_cast<std::size_t>(fallo_lectura_tras - leidos));
        }
        const ssize_t n = ::read(fd, bloque, cabe);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int numero = errno;
            ::close(fd);
            return fallo(numero);
        }
        leidos += n;
        // A view into `bloque`, which the next read overwrites: `parte` must copy whatever it
        // wants to keep.
        const std::string_view leido(bloque, static_cast<std::size_t>(n));
        if (entero)
            entero->append(leido);
        if (parte)
            parte(leido);
    }
    ::close(fd);
    return lectura;
}

} // namespace

// Asks the kernel to provide the memory pages in one go instead of one fault at a time on first
// use. The contents do not change, and if the request fails the pages come on first use as usual.
void hacer_paginas(const void* inicio, std::size_t largo)
{
#ifdef MADV_POPULATE_WRITE
    const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Start rounded up and end rounded down, so only pages wholly inside the range are touched.
    // With pages of 4096, a start of 5000 and a length of 10000 give 8192 to 12288, one page; a
    // range without a whole page gives nothing to do.
    const auto desde = (reinterpret_cast<std::uintptr_t>(inicio) + pagina - 1) & ~(pagina - 1);
    const auto hasta = (reinterpret_cast<std::uintptr_t>(inicio) + largo) & ~(pagina - 1);
    if (hasta > desde)
        ::madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_POPULATE_WRITE);
#else
    (void)inicio;
    (void)largo;
#endif
}

Lectura leer_fichero(const std::filesystem::path& ruta)
{
    std::string datos;
    Lectura lectura = leer(ruta, &datos, {});
    lectura.datos = std::move(datos);
    return lectura;
}

Lectura leer_fichero_por_partes(const std::filesystem::path& ruta,
                                const std::function<void(std::string_view)>& parte)
{
    // On failure the blocks already handed to `parte` are not taken back, so the caller must check
    // the state before using them.
    return leer(ruta, nullptr, parte);
}

int crear_carpeta_privada(const std::filesystem::path& ruta)
{
    // Only the last folder of the path is created. One that exists already gives EEXIST, not 0.
    return ::mkdir(ruta.c_str(), 0700) == 0 ? 0 : errno;
}

void simular_fallo_escritura(int numero, long long bytes,
                             const std::filesystem::path& carpeta)
{
    // Resolved when the fault is set, so a later change of working directory does not move it.
    FalloEscritura fallo{numero, bytes,
                         carpeta.empty() ? carpeta : std::filesystem::weakly_canonical(carpeta)};
    const std::lock_guard bloqueo(cerrojo_fallo);
    fallo_escritura = std::move(fallo);
}

// Tells beforehand whether a write of `bytes` would meet the simulated fault: with 100 bytes left,
// 100 gives 0 and 101 gives ENOSPC.
int fallo_simulado_de_escritura(const std::filesystem::path& carpeta, long long bytes)
{
    const FalloEscritura fallo = fallo_simulado_en(carpeta);
    // A full disk takes a file as long as it stays within the bytes left.
    if (fallo.numero == ENOSPC && bytes <= fallo.tras_bytes)
        return 0;
    return fallo.numero;
}

void simular_escritura_lenta(std::chrono::milliseconds espera)
{
    espera_escritura_ms = espera.count();
}

void simular_fallo_escritura_tras(long long bytes)
{
    // A negative count removes any simulated write fault; 0 makes the first byte fail.
    if (bytes < 0) {
        const std::lock_guard bloqueo(cerrojo_fallo);
        fallo_escritura = {};
    } else {
        simular_fallo_escritura(ENOSPC, bytes);
    }
}

Temporal escribir_temporal(const std::filesystem::path& destino, std::string_view contenido)
{
    const auto fallo = [](int numero) { return Temporal{{}, numero}; };
    if (const long long espera = espera_escritura_ms; espera > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(espera));
    std::filesystem::path carpeta = destino.parent_path();
    if (carpeta.empty())
        carpeta = ".";
    const FalloEscritura simulado = fallo_simulado_en(carpeta);
    // Other faults refuse at once, before a file is created. ENOSPC waits for escribir_todo, so
    // that it strikes in the middle of the contents.
    if (simulado.numero != 0 && simulado.numero != ENOSPC)
        return fallo(simulado.numero);
    // In the destination's own folder, because rename() cannot cross file systems. mkstemp
    // replaces the X's in place, so `plantilla` then holds the real name.
    std::string plantilla = (carpeta / ("." + destino.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0)
        return fallo(errno);

    // Private to the account, and never wider than the file it replaces.
    mode_t modo = 0600;
    struct stat anterior {};
    // An old mode of 0644 gives 0600, and 0400 gives 0400; without an old file it stays 0600.
    if (::stat(destino.c_str(), &anterior) == 0)
        modo &= anterior.st_mode;
    if (::fchmod(fd, modo) != 0) {
        const int numero = errno;
        ::close(fd);
        ::unlink(plantilla.c_str());
        return fallo(numero);
    }

    long long escritos = 0;
    const long long limite = simulado.numero == ENOSPC ? simulado.tras_bytes : -1;
    // The contents must be on disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    if (!escribir_todo(fd, contenido, escritos, limite) || ::fsync(fd) != 0) {
        const int numero = errno;
        ::close(fd);
        ::unlink(plantilla.c_str());
        return fallo(numero);
    }
    // Some file systems report a failed write only on closing, so this too counts as a failure.
    if (::close(fd) != 0) {
        const int numero = errno;
        ::unlink(plantilla.c_str());
        return fallo(numero);
    }
    return {plantilla, 0};
}

int colocar_temporal(const Temporal& temporal, const std::filesystem::path& destino)
{
    // The rename swaps the file in one step: other programs see the old contents or the new, never
    // a mixture. If it fails, the old file stays and the temporary is removed.
    if (::rename(temporal.ruta.c_str(), destino.c_str()) != 0) {
        const int numero = errno;
        ::unlink(temporal.ruta.c_str());
        return numero;
    }
    // The rename itself must reach the disk too.
    std::filesystem::path carpeta = destino.parent_path();
    if (carpeta.empty())
        carpeta = ".";
    // The new file is already in place here, so the result is 0 even if the folder cannot be
    // opened.
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

void descartar_temporal(const Temporal& temporal)
{
    // A failed escribir_temporal returns an empty path and has removed its own file, so its result
    // can be passed here too.
    if (!temporal.ruta.empty())
        ::unlink(temporal.ruta.c_str());
}

std::string escribir_fichero_atomico(const std::filesystem::path& destino,
                                     std::string_view contenido)
{
    const Temporal temporal = escribir_temporal(destino, contenido);
    // The rename is tried only after a complete temporary. Each step removes the temporary when it
    // fails, so nothing is left to discard here.
    const int numero =
        temporal.numero != 0 ? temporal.numero : colocar_temporal(temporal, destino);
    if (numero == 0)
        return {};
    return "No se pudo guardar " + destino.filename().string() + ": " + causa_escritura(numero)
        + ".";
}

} // namespace comedal
