/*
 * Puts a fault on a folder with a real mount when it can, and tests that mount with a probe file.
 * If the mount is refused or the probe gives another error number, the mount is taken away and a
 * simulated write failure is set instead. SinPrivilegios works apart from this, on the thread's
 * file-system ids.
 */
#include "comun/montajes.h"

#include "core/fichero.h"

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/fsuid.h>
#include <unistd.h>
#include <string>
#include <sys/mount.h>

namespace comedal::prueba {

namespace {

// The static keeps a failure as well as a success, so later calls don't try again.
bool espacio_privado()
{
    // Once per process; mounts made after this are seen by nobody else.
    static const bool listo = ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return listo;
}

// The error number of making a file of `bytes` bytes in `carpeta`, 0 when it
// could; the file is removed either way.
int fallo_al_escribir(const std::filesystem::path& carpeta, std::size_t bytes)
{
    const std::filesystem::path prueba = carpeta / ".comedal_prueba_de_fallo";
    const int fd = ::open(prueba.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int numero = 0;
    const std::string ceros(bytes, '\0');
    // A nearly full disk may take part of a write and return a short count; the rest is sent
    // again, and that write brings the error.
    for (std::size_t escritos = 0; numero == 0 && escritos < bytes;) {
        const ssize_t n = ::write(fd, ceros.data() + escritos, bytes - escritos);
        if (n < 0)
            numero = errno;
        else
            escritos += static_cast<std::size_t>(n);
    }
    ::close(fd);
    ::unlink(prueba.c_str());
    return numero;
}

} // namespace

bool preparar_montajes()
{
    return espacio_privado();
}

bool poner_solo_lectura(const std::filesystem::path& carpeta)
{
    const char* ruta = carpeta.c_str();
    if (espacio_privado() && ::mount(ruta, ruta, nullptr, MS_BIND, nullptr) == 0) {
        // The first bind mount ignores MS_RDONLY, so the flag needs this second call.
        if (::mount(nullptr, ruta, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0
            && fallo_al_escribir(carpeta, 1) == EROFS)
            return true;
        ::umount2(ruta, MNT_DETACH);
    }
    simular_fallo_escritura(EACCES, 0, carpeta);
    return false;
}

bool poner_disco_lleno(const std::filesystem::path& carpeta, std::size_t bytes)
{
    const std::string opciones = "size=" + std::to_string(bytes) + ",mode=0777";
    if (espacio_privado()
        && ::mount("comedal", carpeta.c_str(), "tmpfs", 0, opciones.c_str()) == 0) {
        // tmpfs rounds its size up to whole pages: with 4096-byte pages, 5000 becomes 8192, the
        // 5001 bytes fit, and the simulated failure takes over.
        if (fallo_al_escribir(carpeta, bytes + 1) == ENOSPC)
            return true;
        ::umount2(carpeta.c_str(), MNT_DETACH);
    }
    simular_fallo_escritura(ENOSPC, static_cast<long long>(bytes), carpeta);
    return false;
}

void quitar_fallo(const std::filesystem::path& carpeta)
{
    simular_fallo_escritura_tras(-1);
    if (espacio_privado())
        ::umount2(carpeta.c_str(), MNT_DETACH);
}

SinPrivilegios::SinPrivilegios() : era_root_(::geteuid() == 0)
{
    // "nobody": dropping the file-system ids drops the capabilities that let
    // root read and write anything.
    if (era_root_) {
        ::setfsgid(65534);
        ::setfsuid(65534);
    }
}

// The ids belong to the calling thread, so the object has to end on the thread that made it.
SinPrivilegios::~SinPrivilegios()
{
    if (era_root_) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
}

} // namespace comedal::prueba
