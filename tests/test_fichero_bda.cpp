/*
 * Pins down the text format of the food table and how it is loaded into a model, saved and
 * appended to. Many tests run in memory: a byte string is parsed by leer, the model is inspected,
 * and escribir turns it back into bytes to compare with the input. The fixture tests use a real
 * folder, where read and write faults are switched on around a load or save and must be switched
 * off again, because that setting outlives the call it was made for. The common rule is that a
 * load or save which cannot finish loses nothing: unread bytes stay in the model and the old file
 * stays on disk.
 */
#include "comun/montajes.h"
#include "core/fichero.h"
#include "core/texto.h"
#include "food/fichero_bda.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <cerrno>
#include <clocale>
#include <sstream>
#include <unistd.h>

using namespace comedal;
namespace fs = std::filesystem;

namespace {

using Estado = ResultadoCarga::Estado;

// A fresh model for each load keeps counts, foods and leftover bytes of one case out of the next.
// Tests that want stale state put it there themselves.
std::unique_ptr<Modelo> nuevo_modelo()
{
    return std::make_unique<Modelo>();
}

// The caller gets the status while the foods go into the model, so a test can check both,
// including what was kept after a failed load.
ResultadoCarga leer(const std::string& bytes, Modelo& modelo)
{
    std::istringstream entrada(bytes);
    return leer_alimentos(entrada, modelo);
}

// Returns the bytes a save would produce, leftover unread lines included, without touching the
// disk.
std::string escribir(const Modelo& modelo)
{
    std::ostringstream salida;
    escribir_alimentos(salida, modelo);
    return salida.str();
}

// Builds a line already in the form the writer produces, so a load followed by a save must give
// the same bytes. The energy wraps at 500: for 501 the line is "Alimento 501/frutas/1/1/2/3/100/"
// plus CR LF. The number in the name keeps lines distinct, which shows up any lost or reordered
// food.
std::string linea_de(int i)
{
    return "Alimento " + std::to_string(i) + "/frutas/" + std::to_string(i % 500) + "/1/2/3/100/\r\n";
}

// Gives each test its own folder, named after the process and the test, so that runs side by side
// do not share a bda.dat.
class CarpetaTemporal : public ::testing::Test {
protected:
    void SetUp() override
    {
        carpeta = fs::temp_directory_path()
            / ("comedal_bda_" + std::to_string(::getpid()) + "_"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process number can come round again, so a folder left by an earlier run is cleared
        // before use; several tests count the entries and need to start from none.
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
    }
    void TearDown() override
    {
        // The faults go first and the permissions next, because deleting the entries needs a
        // writable folder. This also runs after a failed ASSERT, so a fault left on by a test that
        // returned early does not reach the following test.
        simular_fallo_lectura(0);
        prueba::quitar_fallo(carpeta);
        fs::permissions(carpeta, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(carpeta);
    }
    void poner(const std::string& bytes)
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the code under test opens it. Binary mode keeps CR LF as given.
        std::ofstream(carpeta / "bda.dat", std::ios::binary) << bytes;
    }
    // Reads the raw bytes back. If the file cannot be opened the result is an empty string, so
    // comparing with non-empty old content also detects a file that has vanished.
    std::string contenido() const
    {
        std::ifstream entrada(carpeta / "bda.dat", std::ios::binary);
        std::ostringstream copia;
        copia << entrada.rdbuf();
        return copia.str();
    }
    fs::path carpeta;
};

} // namespace

// The category holds the single byte E1, which must reach the model unconverted. The five numbers
// are all different, so two swapped fields would be noticed.
TEST(LeerAlimentos, LeeLosSieteCamposEnSuOrden)
{
    auto modelo = nuevo_modelo();
    const auto r = leer("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n", *modelo);
    EXPECT_EQ(r.estado, Estado::correcto);
    EXPECT_TRUE(r.mensaje.empty());
    ASSERT_EQ(modelo->num_alimentos, 1);
    const TAlimento& a = modelo->alimentos[0];
    EXPECT_EQ(a.nombre, "Pan");
    EXPECT_EQ(a.categoria, "cereales b\xE1sicos");
    EXPECT_EQ(a.energia, 250);
    EXPECT_EQ(a.proteinas, 8);
    EXPECT_EQ(a.grasas, 1);
    EXPECT_EQ(a.carbohidratos, 50);
    EXPECT_EQ(a.porcion, 100);
}

// Mixes the three endings a line can have in one input; a CR left on the line by mistake would
// become the dropped last character and the slash would stay.
TEST(LeerAlimentos, FinalesDeLineaCrLfYLfSolo)
{
    auto modelo = nuevo_modelo();
    const auto r = leer("A1/frutas/1/2/3/4/5/\r\nB2/frutas/6/7/8/9/10/\nC3/frutas/1/1/1/1/1/", *modelo);
    EXPECT_EQ(r.estado, Estado::correcto);
    ASSERT_EQ(modelo->num_alimentos, 3);
    EXPECT_EQ(modelo->alimentos[0].porcion, 5);
    EXPECT_EQ(modelo->alimentos[1].nombre, "B2");
    EXPECT_EQ(modelo->alimentos[1].porcion, 10);
    // The last line has no line end; its final "/" is still the dropped character.
    EXPECT_EQ(modelo->alimentos[2].porcion, 1);
}

TEST(LeerAlimentos, UnCrSueltoNoTerminaLinea)
{
    auto modelo = nuevo_modelo();
    // The lone CR belongs to the name.
    leer("Pa\rn/frutas/1/2/3/4/5/\r\n", *modelo);
    ASSERT_EQ(modelo->num_alimentos, 1);
    EXPECT_EQ(modelo->alimentos[0].nombre, "Pa\rn");
}

// Fixes how a line is cut into fields. The last character of the line is dropped, and a field has
// at least one character and runs to the next slash. So "Pan//250/8/1/50/100/" gives "Pan",
// "/250", 8, 1, 50 and 100, which leaves nothing for the portion, and the line is refused instead
// of being loaded with shifted numbers.
TEST(LeerAlimentos, ReglaDeLosCampos)
{
    struct Caso {
        // Written without its line end, which the loop adds. The three expected values below it
        // are compared just for lines that load.
        const char* linea;
        Estado estado;
        const char* nombre;
        const char* categoria;
        std::int32_t porcion;
    };
    // Blanks are accepted before a number but not after it, as "100 /" shows. 99999999999 is above
    // the 32-bit maximum of 2147483647 and is refused rather than wrapped or clamped.
    const Caso casos[] = {
        // Without the final slash the last number loses its last digit.
        {"Pan/frutas/250/8/1/50/100", Estado::correcto, "Pan", "frutas", 10},
        // Text after the seventh field is ignored.
        {"Pan/frutas/250/8/1/50/100/extra/", Estado::correcto, "Pan", "frutas", 100},
        // Fields of one character are read whole.
        {"P/f/1/2/3/4/5/", Estado::correcto, "P", "f", 5},
        // Blanks belong to names and categories.
        {" Pan tostado / frutas /1/2/3/4/5/", Estado::correcto, " Pan tostado ", " frutas ", 5},
        // Leading blanks, plus signs and zeros in numbers are read.
        {"Pan/frutas/ 250/+8/007/-1/0100/", Estado::correcto, "Pan", "frutas", 100},
        // An empty category shifts the fields: the slash starts the next token.
        {"Pan//250/8/1/50/100/", Estado::linea_erronea, "", "", 0},
        // An empty name likewise.
        {"/frutas/250/8/1/50/100/", Estado::linea_erronea, "", "", 0},
        // A last field of one character without final slash is read as empty.
        {"Pan/frutas/250/8/1/50/1", Estado::linea_erronea, "", "", 0},
        {"Pan/frutas/2x0/8/1/50/100/", Estado::linea_erronea, "", "", 0},
        {"Pan/frutas/250/8/1/50/100 /", Estado::linea_erronea, "", "", 0},
        {"Pan/frutas/99999999999/8/1/50/100/", Estado::linea_erronea, "", "", 0},
        {"Pan/frutas/", Estado::linea_erronea, "", "", 0},
    };
    for (const Caso& caso : casos) {
        auto modelo = nuevo_modelo();
        const auto r = leer(std::string(caso.linea) + "\r\n", *modelo);
        EXPECT_EQ(r.estado, caso.estado) << caso.linea;
        if (caso.estado == Estado::correcto) {
            // ASSERT and not EXPECT, since the checks below read entry 0 and mean nothing if no
            // food was loaded.
            ASSERT_EQ(modelo->num_alimentos, 1) << caso.linea;
            EXPECT_EQ(modelo->alimentos[0].nombre, caso.nombre) << caso.linea;
            EXPECT_EQ(modelo->alimentos[0].categoria, caso.categoria) << caso.linea;
            EXPECT_EQ(modelo->alimentos[0].porcion, caso.porcion) << caso.linea;
        } else {
            EXPECT_EQ(modelo->num_alimentos, 0) << caso.linea;
            // Lines are counted from 1, so an error in the first line reports 1.
            EXPECT_EQ(r.linea, 1u) << caso.linea;
            EXPECT_FALSE(r.mensaje.empty()) << caso.linea;
        }
    }
}

// The limits are 60 characters for a name and 40 for a category. The cut is not an error and the
// removed part is not kept aside: a save writes the shortened texts, unlike text after the seventh
// field, which comes back.
TEST(LeerAlimentos, NombresYCategoriasLargosSeCortan)
{
    auto modelo = nuevo_modelo();
    const std::string nombre(70, 'n');
    const std::string categoria(50, 'c');
    leer(nombre + "/" + categoria + "/1/2/3/4/5/\r\n", *modelo);
    ASSERT_EQ(modelo->num_alimentos, 1);
    EXPECT_EQ(modelo->alimentos[0].nombre, std::string(60, 'n'));
    EXPECT_EQ(modelo->alimentos[0].categoria, std::string(40, 'c'));
    EXPECT_EQ(escribir(*modelo), std::string(60, 'n') + "/" + std::string(40, 'c')
                                      + "/1/2/3/4/5/\r\n");
}

TEST(LeerAlimentos, LineasVaciasYDeUnCaracterSeSaltan)
{
    auto modelo = nuevo_modelo();
    // Between and around the two foods stand empty lines with both kinds of ending and the
    // one-character lines "x" and "/". None of them stops the load or adds an entry.
    const auto r = leer("\r\nx\r\nA1/frutas/1/2/3/4/5/\r\n\n/\r\nB2/frutas/1/2/3/4/5/\r\n\r\n",
                        *modelo);
    EXPECT_EQ(r.estado, Estado::correcto);
    EXPECT_TRUE(r.mensaje.empty());
    EXPECT_EQ(modelo->num_alimentos, 2);
}

TEST(LeerAlimentos, FicheroVacioDaTablaVaciaSinMensaje)
{
    auto modelo = nuevo_modelo();
    // A stale count, to prove that the load resets it even when there is no line to read.
    modelo->num_alimentos = 5;
    const auto r = leer("", *modelo);
    EXPECT_EQ(r.estado, Estado::correcto);
    EXPECT_TRUE(r.mensaje.empty());
    EXPECT_EQ(modelo->num_alimentos, 0);
    EXPECT_EQ(escribir(*modelo), "");
}

// The load stops at the first bad line and keeps the foods before it. From the start of that line
// on, the bytes are held as they came, so the good C3 line behind it is not loaded either but is
// not lost.
TEST(LeerAlimentos, UnaLineaMalaParaLaCargaPeroNoSePierde)
{
    auto modelo = nuevo_modelo();
    const std::string bueno = "A1/frutas/1/2/3/4/5/\r\nB2/frutas/6/7/8/9/10/\r\n";
    // The rest mixes CR LF, a bare LF and a last line with no ending. The writer must copy it raw;
    // formatting it like loaded foods would change the endings.
    const std::string resto = "Malo//1/2/3/4/5/\r\nC3/frutas/1/1/1/1/1/\nsin fin";
    const auto r = leer(bueno + resto, *modelo);
    EXPECT_EQ(r.estado, Estado::linea_erronea);
    EXPECT_EQ(r.linea, 3u);
    EXPECT_NE(r.mensaje.find("3"), std::string::npos);
    EXPECT_EQ(modelo->num_alimentos, 2);
    EXPECT_EQ(modelo->alimentos_sin_cargar, resto);
    // Saving puts back every byte that was not loaded.
    EXPECT_EQ(escribir(*modelo), bueno + resto);
}

// The capacity is 10001, so this input has 10004 lines, numbered 0 to 10003. Entries 0 to 10000
// load and the last three lines are held as bytes. The literal numbers in the check below tie the
// test to that capacity.
TEST(LeerAlimentos, MasAlimentosQueHuecosNoSePierdeNinguno)
{
    std::string bytes;
    for (int i = 0; i < static_cast<int>(capacidad_alimentos) + 3; ++i)
        bytes += linea_de(i);
    auto modelo = nuevo_modelo();
    const auto r = leer(bytes, *modelo);
    EXPECT_EQ(r.estado, Estado::tabla_llena);
    EXPECT_FALSE(r.mensaje.empty());
    EXPECT_EQ(modelo->num_alimentos, capacidad_alimentos);
    EXPECT_EQ(modelo->alimentos[capacidad_alimentos - 1].nombre,
              "Alimento " + std::to_string(capacidad_alimentos - 1));
    EXPECT_EQ(modelo->alimentos_sin_cargar,
              linea_de(10001) + linea_de(10002) + linea_de(10003));
    EXPECT_EQ(escribir(*modelo), bytes);

    // Exactly 10001 foods fit.
    auto justo = nuevo_modelo();
    std::string lleno;
    for (int i = 0; i < static_cast<int>(capacidad_alimentos); ++i)
        lleno += linea_de(i);
    // A full table is reported when a food is left over, not when the last slot is filled.
    EXPECT_EQ(leer(lleno, *justo).estado, Estado::correcto);
    EXPECT_EQ(justo->num_alimentos, capacidad_alimentos);
}

TEST(EscribirAlimentos, IdaYVueltaByteAByte)
{
    // Covers both ends of the 32-bit range and bytes above 7F, among them 81, which has no
    // character in Windows-1252. The literals are split after F1 and D1 because the following "a"
    // is a hex digit and would otherwise be taken into the escape.
    const std::string bytes =
        "Jam\xF3n serrano/carnes y embutidos/241/31/13/0/100/\r\n"
        "Pi\xF1" "a/frutas/-5/0/0/12/2147483647/\r\n"
        "\xD1" "ame \x80\x81\xFF/comida r\xE1pida/-2147483648/1/2/3/4/\r\n";
    auto modelo = nuevo_modelo();
    EXPECT_EQ(leer(bytes, *modelo).estado, Estado::correcto);
    EXPECT_EQ(modelo->alimentos[0].nombre, "Jam\xF3n serrano");
    EXPECT_EQ(escribir(*modelo), bytes);
}

// Loaded foods are written from their values, not from their original text, so the numbers come
// out plain and the LF becomes CR LF. A byte-for-byte round trip therefore holds for lines already
// in that form.
TEST(EscribirAlimentos, NumerosSinBlancosNiSignosNiCeros)
{
    auto modelo = nuevo_modelo();
    leer("Pan/frutas/ 250/+8/007/-01/0100/\n", *modelo);
    EXPECT_EQ(escribir(*modelo), "Pan/frutas/250/8/7/-1/100/\r\n");
}

TEST_F(CarpetaTemporal, SinFicheroDaElMensajeYTablaVacia)
{
    auto modelo = nuevo_modelo();
    // Stale foods from an earlier load must not survive when there is no file; otherwise they
    // could be taken for its content.
    modelo->num_alimentos = 3;
    const auto r = cargar_alimentos(carpeta, *modelo);
    EXPECT_EQ(r.estado, Estado::sin_fichero);
    EXPECT_EQ(r.mensaje, "ERROR: No se encontr\xF3 BDA");
    EXPECT_EQ(modelo->num_alimentos, 0);
}

// Absent and unreadable are different states. A caller that took an unreadable file for a missing
// one could treat the table as new and save over data that is still there.
TEST_F(CarpetaTemporal, UnFicheroQueExistePeroNoSeLeeNoCuentaComoAusente)
{
    struct Caso {
        const char* que;
        int fallo;          // read fault through the seam, 0 for none
        // Belongs to the case; the bare name carpeta in the loop below is still the fixture's
        // folder.
        bool carpeta;       // a folder named bda.dat
        const char* causa;
    };
    const Caso casos[] = {
        {"carpeta", 0, true, "en su lugar hay una carpeta"},
        {"sin permiso", EACCES, false, "no hay permiso para leerlo"},
        {"error del disco", EIO, false, "error de entrada/salida del disco"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        // The first case leaves a folder under this name, which would stop the next one from
        // creating its file.
        fs::remove_all(carpeta / "bda.dat");
        if (caso.carpeta)
            fs::create_directory(carpeta / "bda.dat");
        else
            poner("Pan/frutas/1/2/3/4/5/\r\n");
        // The fault is on just for the load and goes off before the checks, so it cannot affect
        // the next round.
        simular_fallo_lectura(caso.fallo);
        auto modelo = nuevo_modelo();
        modelo->num_alimentos = 2;
        const auto r = cargar_alimentos(carpeta, *modelo);
        simular_fallo_lectura(0);
        EXPECT_EQ(r.estado, Estado::ilegible);
        EXPECT_NE(r.mensaje.find("bda.dat"), std::string::npos) << r.mensaje;
        EXPECT_NE(r.mensaje.find(caso.causa), std::string::npos) << r.mensaje;
        EXPECT_EQ(modelo->num_alimentos, 0);
    }
}

// The real counterpart of the simulated EACCES case. Permission bits do not stop root, so the load
// runs while the guard object lives. The inner block ends it before the checks and the clean-up,
// and the result is declared outside so that it survives.
TEST_F(CarpetaTemporal, FicheroSinPermisoDeLecturaDeVerdad)
{
    poner("Pan/frutas/1/2/3/4/5/\r\n");
    fs::permissions(carpeta / "bda.dat", fs::perms::none);
    auto modelo = nuevo_modelo();
    ResultadoCarga r;
    {
        const prueba::SinPrivilegios como_usuario;
        r = cargar_alimentos(carpeta, *modelo);
    }
    EXPECT_EQ(r.estado, Estado::ilegible);
    EXPECT_NE(r.mensaje.find("no hay permiso para leerlo"), std::string::npos) << r.mensaje;
}

TEST_F(CarpetaTemporal, GuardarYCargarDejanElFicheroIgual)
{
    const std::string bytes = "A1/frutas/1/2/3/4/5/\r\nB2/dulces/6/7/8/9/10/\r\n";
    poner(bytes);
    auto modelo = nuevo_modelo();
    EXPECT_EQ(cargar_alimentos(carpeta, *modelo).estado, Estado::correcto);
    // The save functions return an error text, and an empty one means success.
    EXPECT_EQ(guardar_alimentos(carpeta, *modelo), "");
    EXPECT_EQ(contenido(), bytes);
    // Nothing else is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);
}

// Tries a write failure at every offset. The 40 lines take 1340 bytes (10 of 32 and 30 of 34), so
// the saves with n from 0 to 1339 must fail and the one with 1340 must succeed. After each failure
// the old file is whole and no temporary file lies beside it.
TEST_F(CarpetaTemporal, UnFalloEnCualquierByteDejaElFicheroAnteriorEntero)
{
    const std::string anterior = "Viejo/frutas/1/2/3/4/5/\r\n";
    poner(anterior);
    auto modelo = nuevo_modelo();
    std::string bytes;
    for (int i = 0; i < 40; ++i)
        bytes += linea_de(i);
    leer(bytes, *modelo);

    for (long long n = 0;; ++n) {
        simular_fallo_escritura_tras(n);
        const std::string error = guardar_alimentos(carpeta, *modelo);
        if (error.empty()) {
            // The loop has no bound of its own and ends at the first save that succeeds. That this
            // happens exactly at the full size shows that no earlier failure was swallowed.
            EXPECT_EQ(static_cast<std::size_t>(n), bytes.size());
            break;
        }
        ASSERT_EQ(contenido(), anterior) << "fallo tras " << n << " bytes";
        ASSERT_NE(error.find("bda.dat"), std::string::npos);
        ASSERT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1)
            << "queda un temporal tras " << n << " bytes";
    }
    // A negative count switches the write fault off again.
    simular_fallo_escritura_tras(-1);
    EXPECT_EQ(contenido(), bytes);
}

// The new content cannot take the place of a folder, so the save has to report an error and leave
// that folder standing.
TEST_F(CarpetaTemporal, UnaCarpetaEnElCaminoHaceFallarElGuardado)
{
    fs::create_directory(carpeta / "bda.dat");
    auto modelo = nuevo_modelo();
    leer(linea_de(1), *modelo);
    EXPECT_NE(guardar_alimentos(carpeta, *modelo), "");
    EXPECT_TRUE(fs::is_directory(carpeta / "bda.dat"));
}

TEST_F(CarpetaTemporal, UnaCarpetaQueNoLoEsHaceFallarElGuardado)
{
    // A file where the folder should be: not even root can write there.
    std::ofstream(carpeta / "no_es_carpeta") << "x";
    auto modelo = nuevo_modelo();
    leer(linea_de(1), *modelo);
    EXPECT_NE(guardar_alimentos(carpeta / "no_es_carpeta", *modelo), "");
    EXPECT_NE(guardar_alimentos(carpeta / "no_existe", *modelo), "");
    // A save does not create the missing folder on its way to failing.
    EXPECT_FALSE(fs::exists(carpeta / "no_existe"));
}

TEST_F(CarpetaTemporal, CarpetaDeSoloLectura)
{
    const std::string anterior = "Viejo/frutas/1/2/3/4/5/\r\n";
    poner(anterior);
    // The old file has to be in place before this call, since afterwards nothing can be created in
    // the folder. The model is filled from memory and needs no disk.
    prueba::poner_solo_lectura(carpeta);
    auto modelo = nuevo_modelo();
    leer(linea_de(1), *modelo);
    const std::string error = guardar_alimentos(carpeta, *modelo);
    EXPECT_EQ(error, "No se pudo guardar bda.dat: no hay permiso para escribir en la carpeta.");
    EXPECT_EQ(contenido(), anterior);
}

// The fault applies to a folder and what lies below it. The third path reaches the folder through
// "..", so paths must be resolved before comparing, and dentro_no shares its first letters without
// being inside, so a plain prefix test on the text would be wrong.
TEST_F(CarpetaTemporal, ElFalloSimuladoCubreSoloSuCarpeta)
{
    struct Caso {
        int numero;
        // Bytes let through before the fault. With 4, the write of the ten bytes of "hola mundo"
        // breaks off part way and still must leave no file under the final name.
        long long bytes;
        const char* causa;
    };
    const Caso casos[] = {
        {EACCES, 0, "no hay permiso para escribir en la carpeta"},
        {ENOSPC, 4, "no queda espacio en el disco"},
    };
    fs::create_directories(carpeta / "dentro" / "debajo");
    // This folder has to exist, or the path through ".." would fail for a different reason.
    fs::create_directories(carpeta / "dentro_no");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.causa);
        // Armed once for three writes: the fault is not used up by the first one that fails.
        simular_fallo_escritura(caso.numero, caso.bytes, carpeta / "dentro");
        for (const fs::path& ruta : {carpeta / "dentro" / "a.dat",
                                     carpeta / "dentro" / "debajo" / "a.dat",
                                     carpeta / "dentro_no" / ".." / "dentro" / "a.dat"}) {
            const std::string error = escribir_fichero_atomico(ruta, "hola mundo");
            EXPECT_NE(error.find(caso.causa), std::string::npos) << ruta << ": " << error;
            EXPECT_FALSE(fs::exists(ruta)) << ruta;
        }
        // Beside the folder, even under a name that begins like it, files write.
        EXPECT_EQ(escribir_fichero_atomico(carpeta / "dentro_no" / "a.dat", "hola mundo"), "");
        EXPECT_EQ(escribir_fichero_atomico(carpeta / "a.dat", "hola mundo"), "");
        prueba::quitar_fallo(carpeta / "dentro");
        EXPECT_EQ(escribir_fichero_atomico(carpeta / "dentro" / "a.dat", "hola mundo"), "");
        // The next case checks that this same path does not exist after its failed write, so the
        // successful copy has to go.
        fs::remove(carpeta / "dentro" / "a.dat");
    }
}

// Each line takes at least 32 bytes, so the 2000 foods need more than 64000 bytes where 16384 are
// available. The old file is put in after the limit and takes just 25 bytes, so it fits; the new
// one must fail without harming it.
TEST_F(CarpetaTemporal, DiscoLlenoDeVerdad)
{
    auto modelo = nuevo_modelo();
    std::string bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += linea_de(i);
    leer(bytes, *modelo);
    const std::string anterior = "Viejo/frutas/1/2/3/4/5/\r\n";
    prueba::poner_disco_lleno(carpeta, 16 * 1024);
    poner(anterior);
    const std::string error = guardar_alimentos(carpeta, *modelo);
    EXPECT_NE(error.find("no queda espacio en el disco"), std::string::npos) << error;
    EXPECT_EQ(contenido(), anterior);
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);
}

TEST(TextoDelSistema, CausasAcentuadasEnWindows1252)
{
    // The C library's texts come in the locale's encoding, UTF-8 on a desktop.
    const std::string anterior = std::setlocale(LC_CTYPE, nullptr);
    // The previous locale name was copied into a string first, because setlocale may reuse its
    // buffer on a later call. If C.UTF-8 is not installed the test stops here with the locale
    // unchanged.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(texto_del_sistema("Permiso denegado"), "Permiso denegado");
    EXPECT_EQ(texto_del_sistema("Dispositivo o recurso ocupado: \xC3\xA1\xC3\xB1"),
              std::string("Dispositivo o recurso ocupado: \xE1\xF1"));
    // The euro sign has a place in Windows-1252, at 80. The arrow has none and becomes "->", and
    // the Chinese character, without a substitute, becomes "?".
    EXPECT_EQ(texto_del_sistema("\xE2\x82\xAC \xE2\x86\x92 \xE4\xB8\xAD"), "\x80 -> ?");
    EXPECT_EQ(texto_del_sistema(nullptr), "");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_CTYPE, anterior.c_str());
}

// Input that is odd but readable must load, and the rest must name its line. The strings with a
// null byte are built with an explicit length (23 and 24), since a plain literal would end at that
// byte. In a name it is an ordinary byte; in a number it is an error.
TEST(LeerAlimentos, FicherosRarosDanUnErrorClaroOUnaCargaSana)
{
    struct Caso {
        const char* que;
        std::string bytes;
        Estado estado;
        std::size_t alimentos;
    };
    const std::string larga(100000, 'x');
    const Caso casos[] = {
        {"marca UTF-8 delante", "\xEF\xBB\xBFPan/frutas/1/2/3/4/5/\r\n", Estado::correcto, 1},
        {"nombre en UTF-8", "Lim\xC3\xB3n/frutas/1/2/3/4/5/\r\n", Estado::correcto, 1},
        {"byte nulo en el nombre", std::string("P\0n/frutas/1/2/3/4/5/\r\n", 23),
         Estado::correcto, 1},
        {"byte nulo en un numero", std::string("Pan/frutas/1\0/2/3/4/5/\r\n", 24),
         Estado::linea_erronea, 0},
        {"linea de cien mil letras", larga + "/frutas/1/2/3/4/5/\r\n", Estado::correcto, 1},
        {"linea de cien mil letras sin barras", larga + "\r\n", Estado::linea_erronea, 0},
        {"numero de mas de 32 bits", "Pan/frutas/2147483648/2/3/4/5/\r\n", Estado::linea_erronea,
         0},
        {"negativo en el limite", "Pan/frutas/-2147483648/2/3/4/5/\r\n", Estado::correcto, 1},
        // A lone CR ends no line: one line, whose tail is kept (below).
        {"solo CR", "Pan/frutas/1/2/3/4/5/\rPan/frutas/1/2/3/4/5/\r", Estado::correcto, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        auto modelo = nuevo_modelo();
        const auto r = leer(caso.bytes, *modelo);
        EXPECT_EQ(r.estado, caso.estado);
        EXPECT_EQ(modelo->num_alimentos, caso.alimentos);
        if (r.estado == Estado::linea_erronea) {
            EXPECT_NE(r.mensaje.find("l\xEDnea 1"), std::string::npos) << r.mensaje;
        }
        // Whatever was not loaded goes back to the file unchanged.
        if (caso.estado == Estado::linea_erronea) {
            // Checked for refused input alone: a line that loads may be written differently, as
            // with the name of 100000 letters, which is cut to 60.
            EXPECT_EQ(escribir(*modelo), caso.bytes);
        }
    }
    auto modelo = nuevo_modelo();
    leer("\xEF\xBB\xBFPan/frutas/1/2/3/4/5/\r\n", *modelo);
    // The three mark bytes are not skipped; they become the start of the first name.
    EXPECT_EQ(modelo->alimentos[0].nombre, "\xEF\xBB\xBFPan");
}

// Text after the seventh field stays with its food and is written back behind it. In the last case
// the line ends in 56 without a slash: the 6 is dropped, the portion is 5, and the save writes
// "5/6". Read again, that 6 is once more the dropped character, so the portion stays 5 and the
// bytes settle.
TEST(LeerAlimentos, LoQueElLectorIgnoraDeUnaLineaVuelveConElla)
{
    struct Caso {
        const char* que;
        std::string bytes;
        std::string escrito;
    };
    const Caso casos[] = {
        {"tres alimentos separados por CR solos",
         "A/frutas/1/2/3/4/5/\rB/frutas/6/7/8/9/10/\rC/frutas/1/1/1/1/1/\r",
         "A/frutas/1/2/3/4/5/\rB/frutas/6/7/8/9/10/\rC/frutas/1/1/1/1/1/\r\r\n"},
        {"una columna de mas", "Pan/frutas/1/2/3/4/5/fuente: BEDCA/\r\nQueso/l\xE1" "cteos/1/2/3/4/5/\r\n",
         "Pan/frutas/1/2/3/4/5/fuente: BEDCA/\r\nQueso/l\xE1" "cteos/1/2/3/4/5/\r\n"},
        {"una linea sin la barra final", "Pan/frutas/1/2/3/4/56\r\n", "Pan/frutas/1/2/3/4/5/6\r\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        auto modelo = nuevo_modelo();
        ASSERT_EQ(leer(caso.bytes, *modelo).estado, Estado::correcto);
        const std::string escrito = escribir(*modelo);
        EXPECT_EQ(escrito, caso.escrito);
        // What is written reads back to the same table and writes the same bytes.
        auto otra = nuevo_modelo();
        ASSERT_EQ(leer(escrito, *otra).estado, Estado::correcto);
        EXPECT_EQ(otra->num_alimentos, modelo->num_alimentos);
        EXPECT_EQ(otra->alimentos[0].porcion, modelo->alimentos[0].porcion);
        EXPECT_EQ(escribir(*otra), escrito);
    }
}

// The model holds just the current session's food on each call, so finding Kiwi before Mango
// proves that the second call kept what the file already had.
TEST(AnadirAlimentosEn, CadaSesionSeSumaALoQueYaHabia)
{
    // mkdtemp writes the final name over the X characters, so this must be a writable array, and
    // its content is the folder's name from then on.
    char plantilla[] = "/tmp/comedal-sesion-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla), nullptr);
    const std::filesystem::path ruta = std::filesystem::path(plantilla) / "bda.dat.sesion";
    auto modelo = nuevo_modelo();
    modelo->alimentos[0] = {"Kiwi", "frutas", 1, 2, 3, 4, 5};
    modelo->num_alimentos = 1;
    ASSERT_EQ(anadir_alimentos_en(ruta, *modelo), "");
    modelo->alimentos[0] = {"Mango", "frutas", 6, 7, 8, 9, 10};
    ASSERT_EQ(anadir_alimentos_en(ruta, *modelo), "");
    std::ifstream entrada(ruta, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(entrada)), {});
    EXPECT_EQ(bytes, "Kiwi/frutas/1/2/3/4/5/\r\nMango/frutas/6/7/8/9/10/\r\n");
    EXPECT_EQ(contar_alimentos(bytes), 2u);
    // The count follows the reader's rules for lines: "x" and the empty line are no foods, and the
    // last line counts without a line end.
    EXPECT_EQ(contar_alimentos("A/b/1/2/3/4/5/\nx\n\r\nB/b/1/2/3/4/5/"), 2u);
    // One that cannot be read is never written over.
    std::filesystem::remove(ruta);
    std::filesystem::create_directory(ruta);
    EXPECT_NE(anadir_alimentos_en(ruta, *modelo).find("bda.dat.sesion"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(ruta));
    std::filesystem::remove_all(plantilla);
}

// The file is read a block at a time: lines, CR LF pairs and a stop that
// straddle a block's edge must load and write back exactly as a whole file.
TEST_F(CarpetaTemporal, LasLineasQueCruzanElBordeDeUnBloqueSeLeenEnteras)
{
    // Has to match the reader's block size. With another value the loads would still pass, but the
    // target lines would no longer fall on an edge.
    constexpr std::size_t bloque = 65536;
    struct Caso {
        const char* que;
        // The LF lands at offset 65536 plus this number. With -1 it is the last byte of the first
        // block; with 0 it opens the second block and its CR closes the first; with 1 both are in
        // the second.
        long desplazamiento;     // where the target line's LF falls, from the block's edge
        const char* linea;       // the target line, without its LF
        Estado estado;
    };
    const Caso casos[] = {
        {"CR LF al final del bloque", -1, "Bollo/dulces/300/5/10/50/80/\r", Estado::correcto},
        {"CR y LF a cada lado del borde", 0, "Bollo/dulces/300/5/10/50/80/\r", Estado::correcto},
        {"CR LF al principio del siguiente", 1, "Bollo/dulces/300/5/10/50/80/\r",
         Estado::correcto},
        {"linea partida por la mitad", 12, "Bollo/dulces/300/5/10/50/80/\r", Estado::correcto},
        {"CR suelto junto al borde", 3, "Bollo/dulces/300/5/10/50/80/\rX/y/1/1/1/1/1/\r",
         Estado::correcto},
        {"linea mala partida", 5, "Bollo/dulces/3x0/5/10/50/80/\r", Estado::linea_erronea},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        const std::string objetivo = std::string(caso.linea) + "\n";
        // Lines of a fixed length before the target, then one that pads up
        // to the byte where the target must start.
        std::string bytes;
        int i = 0;
        // One past the target's LF. For -1 the cast wraps to the largest unsigned value, and the
        // additions wrap back to give 65536.
        const std::size_t fin_objetivo = bloque + static_cast<std::size_t>(caso.desplazamiento) + 1;
        // Stops with at most 100 bytes to fill. The lines used here have at most 37 bytes, so at
        // least 64 remain, which is always enough for the padding line.
        while (bytes.size() + 100 + objetivo.size() < fin_objetivo)
            bytes += linea_de(i++);
        // The padding food takes 21 bytes with its CR LF, and the rest is made up of "r"
        // characters after the seventh field: ignored as data, yet written back.
        const std::size_t relleno = fin_objetivo - objetivo.size() - bytes.size();
        bytes += "R/frutas/1/1/1/1/1/" + std::string(relleno - 21, 'r') + "\r\n";
        ASSERT_EQ(bytes.size() + objetivo.size(), fin_objetivo);
        bytes += objetivo;
        const std::string cola =
            linea_de(90001) + linea_de(90002) + "Sin fin/frutas/1/1/1/1/1/\r\n";
        bytes += cola;
        poner(bytes);

        auto modelo = nuevo_modelo();
        const auto r = cargar_alimentos(carpeta, *modelo);
        EXPECT_EQ(r.estado, caso.estado) << r.mensaje;
        if (caso.estado == Estado::correcto) {
            // The i filler lines, the padding food, the target and the three lines of the tail.
            // The target therefore has index i + 1 and the last food index i + 4.
            EXPECT_EQ(modelo->num_alimentos, i + 5);
            EXPECT_EQ(modelo->alimentos[i + 1].nombre, "Bollo");
            EXPECT_EQ(modelo->alimentos[i + 1].porcion, 80);
            EXPECT_EQ(modelo->alimentos[i + 4].nombre, "Sin fin");
            EXPECT_TRUE(modelo->alimentos_sin_cargar.empty());
        } else {
            // Counted from 1, the fillers end at line i and the padding is line i + 1, so the bad
            // target is line i + 2, with i + 1 foods loaded before it.
            EXPECT_EQ(r.linea, static_cast<std::size_t>(i + 2));
            EXPECT_EQ(modelo->num_alimentos, i + 1);
            EXPECT_EQ(modelo->alimentos_sin_cargar, objetivo + cola);
        }
        // Written back, the file is the same byte for byte.
        EXPECT_TRUE(escribir(*modelo) == bytes);
    }
}

// The line spans more than three blocks and counts as one food, "Pan"; what follows its first CR
// is kept as that food's tail. With the lines before and after it, three foods load.
TEST_F(CarpetaTemporal, UnaLineaMasLargaQueVariosBloquesSeConservaEntera)
{
    // A line that holds many foods joined by lone CRs, far longer than a block.
    std::string larga = "Pan/frutas/1/2/3/4/5/";
    while (larga.size() < 200000)
        larga += "\rOtro/frutas/1/2/3/4/5/";
    const std::string bytes = linea_de(1) + larga + "\r\n" + linea_de(2);
    poner(bytes);
    auto modelo = nuevo_modelo();
    const auto r = cargar_alimentos(carpeta, *modelo);
    EXPECT_EQ(r.estado, Estado::correcto);
    EXPECT_EQ(modelo->num_alimentos, 3);
    EXPECT_EQ(modelo->alimentos[1].nombre, "Pan");
    EXPECT_TRUE(escribir(*modelo) == bytes);
}

// The fault comes after 100000 bytes, inside the second block of 65536. The foods already taken
// from the first block must be discarded along with any leftover bytes, so that a partial table is
// not mistaken for the file's content.
TEST_F(CarpetaTemporal, UnDiscoQueFallaAMitadDeLecturaDejaLaTablaVacia)
{
    // Past the first block, so some foods had been taken when the read fails.
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += linea_de(i);
    // The file must be longer than the fault's offset, or the read would finish before reaching
    // it.
    ASSERT_GT(bytes.size(), 100000u);
    poner(bytes);
    simular_fallo_lectura(EIO, 100000);
    auto modelo = nuevo_modelo();
    const auto r = cargar_alimentos(carpeta, *modelo);
    simular_fallo_lectura(0);
    EXPECT_EQ(r.estado, Estado::ilegible);
    EXPECT_NE(r.mensaje.find("error de entrada/salida del disco"), std::string::npos)
        << r.mensaje;
    EXPECT_EQ(modelo->num_alimentos, 0);
    EXPECT_TRUE(modelo->alimentos_sin_cargar.empty());
    EXPECT_EQ(contenido(), bytes);

    // Without the fault the same file loads whole.
    EXPECT_EQ(cargar_alimentos(carpeta, *modelo).estado, Estado::correcto);
    EXPECT_EQ(modelo->num_alimentos, 3000);
}
