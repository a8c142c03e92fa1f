#include "core/fichero.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comedal {

namespace {

long long fallo_tras_bytes = -1;

std::string causa(int numero)
{
    switch (numero) {
    case ENOSPC:
        return "no queda espacio en el disco";
    case EACCES:
    case EPERM:
    case EROFS:
        return "no hay permiso para escribir en la carpeta";
    case EISDIR:
        return "en su lugar hay una carpeta";
    case ENOENT:
    case ENOTDIR:
        return "la carpeta no existe";
    default:
        return std::strerror(numero);
    }
}

// write() that honours the simulated fault.
bool escribir_todo(int fd, std::string_view datos, long long& escritos)
{
    while (!datos.empty()) {
        std::size_t trozo = datos.size();
        if (fallo_tras_bytes >= 0) {
            if (escritos >= fallo_tras_bytes) {
                errno = ENOSPC;
                return false;
            }
            trozo = std::min<std::size_t>(trozo, fallo_tras_bytes - escritos);
        }
        const ssize_t n = ::write(fd, datos.data(), trozo);
        if (n < 0) {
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

void simular_fallo_escritura_tras(long long bytes)
{
    fallo_tras_bytes = bytes;
}

std::string escribir_fichero_atomico(const std::filesystem::path& destino,
                                     std::string_view contenido)
{
    const std::string nombre = destino.filename().string();
    const auto fallo = [&](int numero) {
        return "No se pudo guardar " + nombre + ": " + causa(numero) + ".";
    };

    std::filesystem::path carpeta = destino.parent_path();
    if (carpeta.empty())
        carpeta = ".";
    std::string plantilla = (carpeta / ("." + nombre + ".XXXXXX")).string();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0)
        return fallo(errno);

    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(fd, 0666 & ~mascara);

    long long escritos = 0;
    if (!escribir_todo(fd, contenido, escritos) || ::fsync(fd) != 0) {
        const int numero = errno;
        ::close(fd);
        ::unlink(plantilla.c_str());
        return fallo(numero);
    }
    if (::close(fd) != 0) {
        const int numero = errno;
        ::unlink(plantilla.c_str());
        return fallo(numero);
    }
    if (::rename(plantilla.c_str(), destino.c_str()) != 0) {
        const int numero = errno;
        ::unlink(plantilla.c_str());
        return fallo(numero);
    }
    // The rename itself must reach the disk too.
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace comedal
