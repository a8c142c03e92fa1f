// Real file-system faults for tests that run as root, where permissions stop
// nothing: mounts in a mount namespace private to the test process.
#pragma once

#include <cstddef>
#include <filesystem>

namespace comedal::prueba {

// Makes `carpeta` read-only for this process. False when the machine allows
// no private mounts; the caller then falls back to the write-fault seam.
bool montar_solo_lectura(const std::filesystem::path& carpeta);

// A file system of `bytes` bytes at `carpeta`, which fills up for real.
bool montar_disco_pequeno(const std::filesystem::path& carpeta, std::size_t bytes);

void desmontar(const std::filesystem::path& carpeta);

// While it lives, this thread reaches files as an unprivileged user, so that
// file permissions stop it even when the tests run as root.
class SinPrivilegios {
public:
    SinPrivilegios();
    ~SinPrivilegios();
    SinPrivilegios(const SinPrivilegios&) = delete;
    SinPrivilegios& operator=(const SinPrivilegios&) = delete;

private:
    bool era_root_;
};

} // namespace comedal::prueba
