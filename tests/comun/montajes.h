// Real file-system faults for tests that run as root, where permissions stop
// nothing: mounts in a mount namespace private to the test process.
#pragma once

#include <cstddef>
#include <filesystem>

namespace comedal::prueba {

// The test process's own mount namespace, made once. Called before any
// thread starts, so that every thread (the window's writer among them) sees
// the mounts below; a thread that was running before stays outside them.
bool preparar_montajes();

// Makes `carpeta` read-only for this process: a read-only mount once a file
// made in it has failed with EROFS. Where the machine allows no private mount
// (not root, or in a chroot), the write seam fails every file made in that
// folder, and only there, with EACCES, as a read-only folder does. True when
// the mount is real.
bool poner_solo_lectura(const std::filesystem::path& carpeta);

// A disk of `bytes` bytes at `carpeta` that fills up for real, once writing
// more than that has failed with ENOSPC; else the write seam fails each file
// written there, and only there, with ENOSPC once `bytes` bytes have gone out.
// True when the file system is real; it starts empty.
bool poner_disco_lleno(const std::filesystem::path& carpeta, std::size_t bytes);

// Ends the fault at `carpeta`, real or simulated.
void quitar_fallo(const std::filesystem::path& carpeta);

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
