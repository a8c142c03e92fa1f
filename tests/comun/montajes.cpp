#include "comun/montajes.h"

#include <sched.h>
#include <sys/fsuid.h>
#include <unistd.h>
#include <string>
#include <sys/mount.h>

namespace comedal::prueba {

namespace {

bool espacio_privado()
{
    // Once per process; mounts made after this are seen by nobody else.
    static const bool listo = ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return listo;
}

} // namespace

bool montar_solo_lectura(const std::filesystem::path& carpeta)
{
    if (!espacio_privado())
        return false;
    const char* ruta = carpeta.c_str();
    if (::mount(ruta, ruta, nullptr, MS_BIND, nullptr) != 0)
        return false;
    if (::mount(nullptr, ruta, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        ::umount2(ruta, MNT_DETACH);
        return false;
    }
    return true;
}

bool montar_disco_pequeno(const std::filesystem::path& carpeta, std::size_t bytes)
{
    if (!espacio_privado())
        return false;
    const std::string opciones = "size=" + std::to_string(bytes) + ",mode=0777";
    return ::mount("comedal", carpeta.c_str(), "tmpfs", 0, opciones.c_str()) == 0;
}

void desmontar(const std::filesystem::path& carpeta)
{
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

SinPrivilegios::~SinPrivilegios()
{
    if (era_root_) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
}

} // namespace comedal::prueba
