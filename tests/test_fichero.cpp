/*
 * Checks how files are written and read on disk: the permissions they end up with, private
 * folders, and paths that are not regular files. The fixture gives each test a folder of its own
 * under /tmp and a umask of 022, then removes the folder and puts the old mask back. Failures are
 * told by what the functions return: a text, an errno value or a Lectura with its state and cause.
 */
#include "core/fichero.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace comedal;
namespace fs = std::filesystem;

namespace {

class Fichero : public ::testing::Test {
protected:
    void SetUp() override
    {
        char plantilla[] = "/tmp/comedal-fichero-XXXXXX";
        ASSERT_NE(::mkdtemp(plantilla), nullptr);
        carpeta = plantilla;
        // A fixed mask makes the modes the same wherever the tests run. 022 alone would let a new
        // file be readable by others, so 0600 has to come from the code under test.
        mascara_anterior = ::umask(022);
    }
    void TearDown() override
    {
        ::umask(mascara_anterior);
        fs::remove_all(carpeta);
    }

    static mode_t modo(const fs::path& ruta)
    {
        struct stat datos {};
        EXPECT_EQ(::stat(ruta.c_str(), &datos), 0);
        return datos.st_mode & 07777;
    }

    fs::path carpeta;
    mode_t mascara_anterior = 0;
};

mode_t mascara_actual()
{
    // umask tells the current mask only by setting another, so it is 0 for a moment and then put
    // back.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return mascara;
}

} // namespace

TEST_F(Fichero, LoEscritoEsPrivadoYNuncaMasAbiertoQueLoQueSustituye)
{
    struct Caso {
        const char* que;
        int anterior;  // -1: no file before
        mode_t esperado;
    };
    // The result has the permissions common to the old mode and 0600: 0644 becomes 0600, while
    // 0400 stays 0400 and the write still succeeds.
    const Caso casos[] = {
        {"fichero nuevo", -1, 0600},
        {"uno legible por todos", 0644, 0600},
        {"uno que el usuario cerro a 0600", 0600, 0600},
        {"uno de solo lectura para su dueno", 0400, 0400},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        const fs::path ruta = carpeta / "ud.dat";
        fs::remove(ruta);
        if (caso.anterior >= 0) {
            std::ofstream(ruta) << "viejo\r\n";
            ASSERT_EQ(::chmod(ruta.c_str(), static_cast<mode_t>(caso.anterior)), 0);
        }
        ASSERT_EQ(escribir_fichero_atomico(ruta, "0\r\n"), "");
        EXPECT_EQ(modo(ruta), caso.esperado);
        // The process-wide mask is left alone.
        EXPECT_EQ(mascara_actual(), mode_t{022});
    }
}

TEST_F(Fichero, LaCarpetaDeUnUsuarioEsSoloDeSuDueno)
{
    // The result is 0 or an errno value: a folder that already exists is an error, and a missing
    // parent is not created.
    EXPECT_EQ(crear_carpeta_privada(carpeta / "ana"), 0);
    EXPECT_EQ(modo(carpeta / "ana"), mode_t{0700});
    EXPECT_EQ(crear_carpeta_privada(carpeta / "ana"), EEXIST);
    EXPECT_EQ(crear_carpeta_privada(carpeta / "no" / "hay"), ENOENT);
}

TEST_F(Fichero, LoQueNoEsUnFicheroNormalSeNotificaSinQuedarseEsperando)
{
    const fs::path fifo = carpeta / "ud.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(carpeta / "lactiv.dat");
    struct Caso {
        fs::path ruta;
        const char* causa;
    };
    for (const Caso& caso : {Caso{fifo, "no es un fichero normal"},
                             Caso{carpeta / "lactiv.dat", "en su lugar hay una carpeta"},
                             Caso{"/dev/null", "no es un fichero normal"}}) {
        SCOPED_TRACE(caso.ruta.string());
        // A blocking open of a FIFO with no writer would never return.
        auto lectura = std::async(std::launch::async, [&] { return leer_fichero(caso.ruta); });
        ASSERT_EQ(lectura.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        const Lectura resultado = lectura.get();
        EXPECT_EQ(resultado.estado, Lectura::Estado::error);
        EXPECT_EQ(resultado.causa, caso.causa);
    }
    // A missing file is a state of its own, apart from error.
    EXPECT_EQ(leer_fichero(carpeta / "bsem.dat").estado, Lectura::Estado::no_existe);
}
