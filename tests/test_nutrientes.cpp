// nutrientes.dat read and written, a food's line set and removed, the day's
// twelve with foods that lack a value, a dish's twelve, and the references.
#include "food/nutrientes.h"

#include "core/fichero.h"
#include "diet/dieta.h"
#include "diet/nutrientes_dia.h"
#include "food/fichero_bda.h"
#include "food/recetas.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

using namespace comedal;
namespace fs = std::filesystem;

namespace {

// Tests compare written tables byte for byte and count offsets from this text's length, so both
// follow the header the program itself uses.
const std::string cabecera = cabecera_nutrientes();

// Per portion: name, category, kcal, protein, fat, carbohydrates, portion.
const char* const bda_prueba =
    "Lentejas/cereales b\xE1sicos/116/9/0/20/100/\r\n"
    "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
    "Queso/l\xE1" "cteos/400/25/33/1/100/\r\n"
    "Agua/bebidas no alcoh\xF3licas/0/0/0/0/200/\r\n";

// Per 100 g. Pan has no salt value; Agua has no line at all.
const std::string nutrientes_prueba =
    cabecera + "\r\n"
    "Lentejas/7.9/1.8/0.05/0.01/19/3.3/369/36/1.5/0/0/181/\r\n"
    "Pan/2.7/3.5/0.2//26/1.2/110/25/0/0/0/50/\r\n"
    "Queso/0/0.5/21/1.8/720/0.3/100/28/0/0.3/1.5/20/\r\n";

// Four foods, their nutrient lines and the name index over them. Agua is a food with no nutrient
// line, which lets a test tell a missing line from a value of zero. A test that adds foods
// afterwards must rebuild the index itself.
struct Tabla {
    std::unique_ptr<Modelo> modelo = std::make_unique<Modelo>();
    IndiceNombres indice;

    explicit Tabla(const std::string& nutrientes = nutrientes_prueba)
    {
        std::istringstream entrada(bda_prueba);
        leer_alimentos(entrada, *modelo);
        indice.reconstruir(*modelo);
        // An ASSERT returns from its function and does not compile in a constructor, so this is an
        // EXPECT.
        EXPECT_EQ(leer_nutrientes(nutrientes, modelo->nutrientes).estado,
                  LecturaNutrientes::Estado::leido);
    }
    void comer(const char* nombre, std::int32_t gramos)
    {
        modelo->dieta[modelo->num_dieta++] = {nombre, gramos};
    }
};

// valor follows the order of the standard header, with fibre at 0, salt at 3 and vitamin C at 8. A
// field left empty between two slashes is unknown, which is not the same as 0.
TEST(FicheroNutrientes, LeeCadaColumnaPorSuNombreYDejaVaciosComoDesconocidos)
{
    TablaNutrientes tabla;
    ASSERT_EQ(leer_nutrientes(nutrientes_prueba, tabla).estado, LecturaNutrientes::Estado::leido);
    const auto pan = nutrientes_de(tabla, "Pan");
    ASSERT_NE(pan, std::nullopt);
    EXPECT_DOUBLE_EQ(pan->valor[0], 2.7);
    EXPECT_FALSE(pan->conocido(3));  // salt
    EXPECT_TRUE(pan->conocido(8));   // vitamin C 0 is known, not unknown
    EXPECT_EQ(nutrientes_de(tabla, "Agua"), std::nullopt);
    EXPECT_EQ(texto_nutrientes(tabla), nutrientes_prueba);
}

// Columns are found by their header name, not by position: iron comes first here and still lands
// at 5, fibre comes last and lands at 0.
TEST(FicheroNutrientes, ColumnasEnOtroOrdenYDesconocidasSeConservan)
{
    const std::string bytes =
        "nombre/hierro_mg/yodo_ug/fibra_g/\r\n"
        "Pan/1.2/8/2.70/\r\n";
    TablaNutrientes tabla;
    ASSERT_EQ(leer_nutrientes(bytes, tabla).estado, LecturaNutrientes::Estado::leido);
    const auto pan = nutrientes_de(tabla, "Pan");
    ASSERT_NE(pan, std::nullopt);
    EXPECT_DOUBLE_EQ(pan->valor[5], 1.2);
    EXPECT_DOUBLE_EQ(pan->valor[0], 2.7);
    EXPECT_FALSE(pan->conocido(1));
    // The untouched line keeps its 2.70, which formatting the number again would turn into 2.7.
    EXPECT_EQ(texto_nutrientes(tabla), bytes);

    // A change rewrites the known fields and keeps the column it does not know.
    ValoresNutrientes nuevos = *pan;
    nuevos.valor[0] = 3;
    nuevos.valor[1] = 4;  // sugars: the file has no column for it
    // conocidos has one bit for each place in valor, so 2u marks place 1 as known.
    nuevos.conocidos |= 2u;
    poner_nutrientes(tabla, "Pan", nuevos);
    EXPECT_EQ(texto_nutrientes(tabla), "nombre/hierro_mg/yodo_ug/fibra_g/\r\nPan/1.2/8/3/\r\n");
    // A value with no column to hold it is dropped when the line is set, so the table gives no
    // more than its file would after a reload.
    EXPECT_FALSE(nutrientes_de(tabla, "Pan")->conocido(1));
}

struct CasoLineaMala {
    const char* que;
    const char* linea;
};

class LineaMala : public testing::TestWithParam<CasoLineaMala> {};

// A line that cannot be read must not make the whole file unreadable, vanish on the next save or
// give values. It is counted, carried along as raw bytes and skipped in lookups, and the good line
// after it still loads.
TEST_P(LineaMala, SeGuardaByteAByteYNoCuenta)
{
    const std::string bytes = cabecera + "\r\n" + GetParam().linea
        + "\r\nQueso/0/0.5/21/1.8/720/0.3/100/28/0/0.3/1.5/20/\r\n";
    TablaNutrientes tabla;
    const LecturaNutrientes lectura = leer_nutrientes(bytes, tabla);
    ASSERT_EQ(lectura.estado, LecturaNutrientes::Estado::leido);
    EXPECT_EQ(lectura.lineas_malas, 1u);
    EXPECT_EQ(nutrientes_de(tabla, "Mal"), std::nullopt);
    EXPECT_NE(nutrientes_de(tabla, "Queso"), std::nullopt);
    EXPECT_EQ(texto_nutrientes(tabla), bytes);
    // Still there after another food's line changes.
    poner_nutrientes(tabla, "Queso", {});
    EXPECT_NE(texto_nutrientes(tabla).find(GetParam().linea), std::string::npos);
}

// A good line is a name and twelve values, each ended by a slash, which makes thirteen slashes.
// Each case breaks one rule: 11 or 13 values, a comma, a minus sign, an exponent, no closing slash
// or an empty name.
INSTANTIATE_TEST_SUITE_P(
    Casos, LineaMala,
    testing::Values(CasoLineaMala{"un campo de menos", "Mal/1/2/3/4/5/6/7/8/9/10/11/"},
                    CasoLineaMala{"un campo de más", "Mal/1/2/3/4/5/6/7/8/9/10/11/12/13/"},
                    CasoLineaMala{"coma decimal", "Mal/1,5/2/3/4/5/6/7/8/9/10/11/12/"},
                    CasoLineaMala{"negativo", "Mal/-1/2/3/4/5/6/7/8/9/10/11/12/"},
                    CasoLineaMala{"sin barra final", "Mal/1/2/3/4/5/6/7/8/9/10/11/12"},
                    CasoLineaMala{"exponente", "Mal/1e3/2/3/4/5/6/7/8/9/10/11/12/"},
                    CasoLineaMala{"sin nombre", "/1/2/3/4/5/6/7/8/9/10/11/12/"}),
    [](const auto& info) {
        std::string nombre = info.param.que;
        // Test names may hold only letters, digits and underscores, so blanks and the bytes of
        // accented letters are replaced. The cast matters because isalnum is undefined for a
        // negative char.
        for (char& c : nombre)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return nombre;
    });

// The first line must be a header whose first field is nombre. Here it is a food line, so nothing
// is loaded, rather than taking that food for the header.
TEST(FicheroNutrientes, CabeceraQueNoEmpiezaPorNombreEsIlegible)
{
    TablaNutrientes tabla;
    const LecturaNutrientes lectura = leer_nutrientes("Pan/1/2/\r\n", tabla);
    EXPECT_EQ(lectura.estado, LecturaNutrientes::Estado::ilegible);
    EXPECT_NE(lectura.mensaje.find("nutrientes.dat"), std::string::npos);
    EXPECT_TRUE(tabla.lineas.empty());
}

TEST(FicheroNutrientes, FicheroQueFaltaNoEsErrorYUnaCarpetaEnSuSitioEsIlegible)
{
    const fs::path ruta = fs::temp_directory_path()
        / ("comedal_nutrientes_" + std::to_string(::getpid()));
    fs::remove_all(ruta);
    fs::create_directories(ruta);
    TablaNutrientes tabla;
    const LecturaNutrientes falta = cargar_nutrientes(ruta, tabla);
    EXPECT_EQ(falta.estado, LecturaNutrientes::Estado::no_existe);
    EXPECT_TRUE(falta.mensaje.empty());
    // Adding to a missing file starts it with the standard header.
    poner_nutrientes(tabla, "Pan", {});
    EXPECT_EQ(texto_nutrientes(tabla), cabecera + "\r\nPan/////////////\r\n");

    // A folder of that name is something present that cannot be read, so it must be reported and
    // not taken for a missing file, which is a normal start.
    fs::create_directory(ruta / "nutrientes.dat");
    ASSERT_TRUE(fs::is_directory(ruta / "nutrientes.dat"));
    const LecturaNutrientes ilegible = cargar_nutrientes(ruta, tabla);
    EXPECT_EQ(ilegible.estado, LecturaNutrientes::Estado::ilegible);
    EXPECT_NE(ilegible.mensaje.find("nutrientes.dat"), std::string::npos);
    fs::remove_all(ruta);
}

// A read that breaks part way must leave no partial table, since saving one would write over the
// file without the foods after the break.
TEST(FicheroNutrientes, UnDiscoQueFallaAMitadDeLecturaNoDejaMedioFichero)
{
    struct Caso {
        const char* que;
        int fallo;
        long long tras_bytes;
    };
    // Forty bytes past the header text are two for its line end and 38 of the Lentejas line, so
    // the data stops just after 369/ and looks like a line cut short.
    const Caso casos[] = {
        {"sin fallo", 0, 0},
        {"al empezar", EIO, 0},
        {"a mitad de la primera línea", EIO, static_cast<long long>(cabecera.size() + 40)},
    };
    const fs::path ruta = fs::temp_directory_path()
        / ("comedal_nutrientes_disco_" + std::to_string(::getpid()));
    fs::remove_all(ruta);
    fs::create_directories(ruta);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the first load.
    std::ofstream(ruta / "nutrientes.dat", std::ios::binary) << nutrientes_prueba;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        TablaNutrientes tabla;
        simular_fallo_lectura(caso.fallo, caso.tras_bytes);
        const LecturaNutrientes lectura = cargar_nutrientes(ruta, tabla);
        simular_fallo_lectura(0);
        if (caso.fallo == 0) {
            EXPECT_EQ(lectura.estado, LecturaNutrientes::Estado::leido);
            EXPECT_EQ(texto_nutrientes(tabla), nutrientes_prueba);
            continue;
        }
        EXPECT_EQ(lectura.estado, LecturaNutrientes::Estado::ilegible);
        EXPECT_NE(lectura.mensaje.find("nutrientes.dat"), std::string::npos);
        EXPECT_EQ(nutrientes_de(tabla, "Lentejas"), std::nullopt);
        EXPECT_EQ(texto_nutrientes(tabla), cabecera + "\r\n");
    }
    fs::remove_all(ruta);
}

namespace {

void escribir(const fs::path& ruta, const std::string& bytes)
{
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

std::string leido(const fs::path& ruta)
{
    std::ifstream fichero(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(fichero), {}};
}

// cambio is a plain function pointer, so a case can only use a lambda without captures; the
// replacement text has to be static for them to reach it.
struct CasoAnticipado {
    const char* que;
    bool antes;  // the file is there when the early read starts
    void (*cambio)(const fs::path& fichero);
};

} // namespace

TEST(NutrientesAnticipados, DanElFicheroQueHayCuandoSeToman)
{
    // Another window may save the file between the early read and the
    // moment the folder is this program's.
    static const std::string otro = [] {
        std::string bytes = nutrientes_prueba;
        // Both strings are eight characters, so the file keeps its length and the change cannot be
        // noticed by size alone.
        bytes.replace(bytes.find("Pan/2.7/"), 8, "Pan/2.8/");
        return bytes;
    }();
    const CasoAnticipado casos[] = {
        {"sin cambio", true, [](const fs::path&) {}},
        {"sustituido del mismo largo", true,
         [](const fs::path& fichero) {
             // Renaming over the old file puts another file under the same name, unlike the next
             // case, which writes into the existing one.
             escribir(fichero.string() + ".tmp", otro);
             fs::rename(fichero.string() + ".tmp", fichero);
         }},
        {"reescrito en su sitio", true,
         [](const fs::path& fichero) {
             escribir(fichero, otro + "Agua/0/" + std::string(num_nutrientes - 1, '/') + "\r\n");
         }},
        {"borrado", true, [](const fs::path& fichero) { fs::remove(fichero); }},
        {"creado", false, [](const fs::path& fichero) { escribir(fichero, otro); }},
        {"que sigue sin estar", false, [](const fs::path&) {}},
    };
    const fs::path carpeta = fs::temp_directory_path()
        / ("comedal_anticipados_" + std::to_string(::getpid()));
    for (const CasoAnticipado& caso : casos) {
        SCOPED_TRACE(caso.que);
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        const fs::path fichero = carpeta / "nutrientes.dat";
        if (caso.antes)
            escribir(fichero, nutrientes_prueba);
        NutrientesAnticipados anticipados(carpeta);
        // Waiting for the early read to end puts each change after it, so what was read early is
        // out of date in the cases that change the file.
        anticipados.esperar();
        caso.cambio(fichero);
        const bool esta = fs::exists(fichero);
        // The expectation comes from the disk after the change, so the early bytes pass only if
        // they still match the file. A missing file must give the header alone.
        const std::string esperado = esta ? leido(fichero) : cabecera + "\r\n";
        TablaNutrientes tabla;
        const LecturaNutrientes lectura = anticipados.tomar(tabla);
        EXPECT_EQ(lectura.estado, esta ? LecturaNutrientes::Estado::leido
                                       : LecturaNutrientes::Estado::no_existe);
        EXPECT_EQ(texto_nutrientes(tabla), esperado);
        if (esta) {
            ASSERT_NE(nutrientes_de(tabla, "Pan"), std::nullopt);
            EXPECT_DOUBLE_EQ(nutrientes_de(tabla, "Pan")->valor[0],
                             esperado.find("Pan/2.8/") != std::string::npos ? 2.8 : 2.7);
        }
        // A second take reads again and gives the same.
        TablaNutrientes otra_vez;
        anticipados.tomar(otra_vez);
        EXPECT_EQ(texto_nutrientes(otra_vez), esperado);
    }
    fs::remove_all(carpeta);
}

// A known name is rewritten where it stands, with Queso still after Pan, and a new name gets a
// line of its own. Places 0 and 11 are set, so ten empty fields lie between 1.25 and 40.
TEST(FicheroNutrientes, PonerYQuitarLaLineaDeUnAlimento)
{
    TablaNutrientes tabla;
    leer_nutrientes(nutrientes_prueba, tabla);
    ValoresNutrientes nuevos;
    nuevos.valor[0] = 1.25;
    nuevos.valor[11] = 40;
    nuevos.conocidos = 1u | (1u << 11);
    poner_nutrientes(tabla, "Agua con gas", nuevos);
    poner_nutrientes(tabla, "Pan", nuevos);
    const std::string escrito = texto_nutrientes(tabla);
    EXPECT_NE(escrito.find("\r\nPan/1.25///////////40/\r\nQueso/"), std::string::npos);
    EXPECT_NE(escrito.find("\r\nAgua con gas/1.25///////////40/\r\n"), std::string::npos);

    EXPECT_TRUE(quitar_nutrientes(tabla, "Pan"));
    // The result tells whether there was a line to remove, so a second call gives false.
    EXPECT_FALSE(quitar_nutrientes(tabla, "Pan"));
    EXPECT_EQ(nutrientes_de(tabla, "Pan"), std::nullopt);
    EXPECT_EQ(texto_nutrientes(tabla).find("Pan/"), std::string::npos);
    ASSERT_NE(nutrientes_de(tabla, "Queso"), std::nullopt);
    EXPECT_DOUBLE_EQ(nutrientes_de(tabla, "Queso")->valor[4], 720);
}

TEST(FicheroNutrientes, UnaCopiaDeLaTablaSirveSinLaOriginal)
{
    // The lines are views into bytes the table holds: a copy must keep them.
    auto original = std::make_unique<TablaNutrientes>();
    leer_nutrientes(nutrientes_prueba, *original);
    ValoresNutrientes nuevos;
    nuevos.valor[0] = 1.5;
    nuevos.conocidos = 1u;
    poner_nutrientes(*original, "Pan", nuevos);
    // At this moment the table holds both kinds of line: those read from the file and the Pan line
    // set by hand. The copy must keep the bytes of both.
    const TablaNutrientes copia = *original;
    poner_nutrientes(*original, "Queso", nuevos);
    // With the original gone, a view in the copy that still pointed into it would dangle, and the
    // checks below would read it.
    original.reset();
    ASSERT_NE(nutrientes_de(copia, "Queso"), std::nullopt);
    EXPECT_DOUBLE_EQ(nutrientes_de(copia, "Queso")->valor[4], 720);
    EXPECT_DOUBLE_EQ(nutrientes_de(copia, "Pan")->valor[0], 1.5);
    EXPECT_EQ(texto_nutrientes(copia),
              cabecera + "\r\n"
                  "Lentejas/7.9/1.8/0.05/0.01/19/3.3/369/36/1.5/0/0/181/\r\n"
                  "Pan/1.5////////////\r\n"
                  "Queso/0/0.5/21/1.8/720/0.3/100/28/0/0.3/1.5/20/\r\n");
}

namespace {

// Only the two nutrients the header below has columns for.
ValoresNutrientes fibra_y_hierro(std::optional<double> fibra, std::optional<double> hierro)
{
    ValoresNutrientes valores;
    // Fibre is at 0 and iron at 5 in valor. A value not given leaves its bit clear; both given
    // make conocidos 1 + 32 = 33.
    const std::pair<std::size_t, std::optional<double>> dados[] = {{0, fibra}, {5, hierro}};
    for (const auto& [n, valor] : dados) {
        if (valor) {
            valores.valor[n] = *valor;
            valores.conocidos |= static_cast<std::uint16_t>(1u << n);
        }
    }
    return valores;
}

const ValoresNutrientes pan_leido = fibra_y_hierro(2.7, 1.2);
const ValoresNutrientes queso_leido = fibra_y_hierro(0, 0.3);
// These two live at namespace scope so that lambdas without captures can use them.
const ValoresNutrientes puestos = fibra_y_hierro(1.25, 0.5);
const ValoresNutrientes otros = fibra_y_hierro(2, std::nullopt);

struct CasoCambioTabla {
    const char* que;
    void (*cambio)(std::unique_ptr<TablaNutrientes>& tabla);
    ValoresNutrientes pan;
    ValoresNutrientes queso;
};

} // namespace

TEST(FicheroNutrientes, LosValoresDeUnaLineaSiguenTrasCambiarLaTabla)
{
    // A line read gives its values from its bytes when they are asked for; a
    // line set keeps those it was given. Whatever is done to the table first.
    const std::string bytes =
        "nombre/hierro_mg/yodo_ug/fibra_g/\r\n"
        "Lentejas/3.3/1/7.9/\r\n"
        "Mal/1,5/2/3/\r\n"
        "Pan/1.2/8/2.7/\r\n"
        "Queso/0.3//0/\r\n";
    const CasoCambioTabla casos[] = {
        {"sin cambio", [](auto&) {}, pan_leido, queso_leido},
        {"copiada y la original borrada",
         [](auto& tabla) { tabla = std::make_unique<TablaNutrientes>(*tabla); },
         pan_leido, queso_leido},
        {"movida",
         [](auto& tabla) { tabla = std::make_unique<TablaNutrientes>(std::move(*tabla)); },
         pan_leido, queso_leido},
        {"Pan puesto", [](auto& tabla) { poner_nutrientes(*tabla, "Pan", puestos); },
         puestos, queso_leido},
        {"Pan puesto dos veces",
         [](auto& tabla) {
             poner_nutrientes(*tabla, "Pan", puestos);
             poner_nutrientes(*tabla, "Pan", otros);
         },
         otros, queso_leido},
        {"Queso puesto y quitada una línea de antes",
         [](auto& tabla) {
             poner_nutrientes(*tabla, "Queso", otros);
             EXPECT_TRUE(quitar_nutrientes(*tabla, "Lentejas"));
         },
         pan_leido, otros},
        {"copiada y la original cambiada después",
         [](auto& tabla) {
             poner_nutrientes(*tabla, "Pan", puestos);
             // The copy is taken between two changes and then becomes the table under test: it
             // must show the first Pan values and the Queso read from the file, not what the
             // original got later.
             auto copia = std::make_unique<TablaNutrientes>(*tabla);
             poner_nutrientes(*tabla, "Pan", otros);
             poner_nutrientes(*tabla, "Queso", otros);
             tabla = std::move(copia);
         },
         puestos, queso_leido},
        {"escrita y leída otra vez",
         [](auto& tabla) {
             poner_nutrientes(*tabla, "Pan", puestos);
             // The argument is a complete string before the call starts, so the table can be
             // refilled from its own text.
             leer_nutrientes(texto_nutrientes(*tabla), *tabla);
         },
         puestos, queso_leido},
    };
    for (const CasoCambioTabla& caso : casos) {
        SCOPED_TRACE(caso.que);
        auto tabla = std::make_unique<TablaNutrientes>();
        // Mal has a decimal comma, so each read counts one bad line, which must also survive
        // whatever the case does.
        ASSERT_EQ(leer_nutrientes(bytes, *tabla).lineas_malas, 1u);
        caso.cambio(tabla);
        EXPECT_EQ(nutrientes_de(*tabla, "Pan"), caso.pan);
        EXPECT_EQ(nutrientes_de(*tabla, "Queso"), caso.queso);
        EXPECT_EQ(nutrientes_de(*tabla, "Mal"), std::nullopt);
        const std::string escrito = texto_nutrientes(*tabla);
        EXPECT_NE(escrito.find("\r\nMal/1,5/2/3/\r\n"), std::string::npos);
        // What the table gives is what its file gives once read again.
        TablaNutrientes releida;
        ASSERT_EQ(leer_nutrientes(escrito, releida).lineas_malas, 1u);
        for (const char* nombre : {"Lentejas", "Pan", "Queso"})
            EXPECT_EQ(nutrientes_de(releida, nombre), nutrientes_de(*tabla, nombre)) << nombre;
    }
}

TEST(FicheroNutrientes, CadaNombreDaSuUltimaLineaEntreMuchos)
{
    // A name repeated: the later line is the food's, both are written back,
    // and removing the food removes both.
    TablaNutrientes tabla;
    const std::string repetida = "Pan/9/" + std::string(num_nutrientes - 1, '/');
    leer_nutrientes(nutrientes_prueba + repetida + "\r\n", tabla);
    ASSERT_NE(nutrientes_de(tabla, "Pan"), std::nullopt);
    EXPECT_DOUBLE_EQ(nutrientes_de(tabla, "Pan")->valor[0], 9);
    EXPECT_EQ(linea_del_alimento(tabla, "Pan")->bytes, repetida);
    // Enough foods added that the lookup has to grow more than once.
    const auto nombre = [](int i) { return "Alimento " + std::to_string(i); };
    for (int i = 0; i < 1000; ++i) {
        ValoresNutrientes valores;
        valores.valor[2] = i;
        valores.conocidos = 1u << 2;
        poner_nutrientes(tabla, nombre(i), valores);
    }
    EXPECT_EQ(tabla.lineas.size(), 4u + 1000u);
    for (int i = 0; i < 1000; i += 2)
        EXPECT_TRUE(quitar_nutrientes(tabla, nombre(i)));
    EXPECT_TRUE(quitar_nutrientes(tabla, "Pan"));
    // Both Pan lines went with one call, leaving Lentejas, Queso and the 500 odd-numbered foods.
    EXPECT_EQ(tabla.lineas.size(), 2u + 500u);
    EXPECT_EQ(nutrientes_de(tabla, "Pan"), std::nullopt);
    EXPECT_NE(nutrientes_de(tabla, "Queso"), std::nullopt);
    for (int i = 0; i < 1000; ++i) {
        const auto valores = nutrientes_de(tabla, nombre(i));
        if (i % 2 == 0) {
            EXPECT_EQ(valores, std::nullopt) << i;
        } else {
            ASSERT_NE(valores, std::nullopt) << i;
            EXPECT_DOUBLE_EQ(valores->valor[2], i);
        }
    }
    TablaNutrientes releida;
    leer_nutrientes(texto_nutrientes(tabla), releida);
    EXPECT_EQ(texto_nutrientes(releida), texto_nutrientes(tabla));
    ASSERT_NE(nutrientes_de(releida, nombre(999)), std::nullopt);
    EXPECT_DOUBLE_EQ(nutrientes_de(releida, nombre(999))->valor[2], 999);
}

// What a person types may have a decimal comma or blanks around it, while a comma in the file
// makes the line malformed. Negative numbers and exponents are refused in both.
TEST(FicheroNutrientes, ValoresEscritosComoPersonaYComoFichero)
{
    EXPECT_EQ(valor_nutriente_de_texto("2,50"), 2.5);
    EXPECT_EQ(valor_nutriente_de_texto(" 0.1 "), 0.1);
    EXPECT_EQ(valor_nutriente_de_texto("-1"), std::nullopt);
    EXPECT_EQ(valor_nutriente_de_texto("1e3"), std::nullopt);
    EXPECT_EQ(valor_nutriente_de_texto(""), std::nullopt);
    EXPECT_EQ(texto_valor_nutriente(2.5), "2.5");
    EXPECT_EQ(texto_valor_nutriente(0.1), "0.1");
    EXPECT_EQ(texto_valor_nutriente(720), "720");
}

// Values are per 100 g, so 200 g counts twice and 50 g half. An unknown value adds nothing and
// raises sin_valor instead, which makes the total a lower bound. Salt is 0.01 x 2 = 0.02 from the
// lentils, with Pan lacking the value and Agua the whole line, so two foods are counted.
TEST(NutrientesDia, SumaLoConocidoYCuentaLosAlimentosSinDato)
{
    Tabla t;
    t.comer("Lentejas", 200);
    t.comer("Pan", 50);
    t.comer("Agua", 300);
    t.comer("Queso", 0);
    const TotalesNutrientes totales = totales_nutrientes(*t.modelo, t.indice);
    // Fibre: 7.9 x 2 + 2.7 x 0.5; water has no line.
    EXPECT_DOUBLE_EQ(totales.total[0], 15.8 + 1.35);
    EXPECT_EQ(totales.sin_valor[0], 1);
    // Salt: bread lacks it too.
    EXPECT_DOUBLE_EQ(totales.total[3], 0.02);
    EXPECT_EQ(totales.sin_valor[3], 2);
    // 0 g of cheese brings nothing and lacks nothing.
    EXPECT_DOUBLE_EQ(totales.total[10], 0);
    EXPECT_EQ(totales.sin_valor[10], 1);
}

TEST(NutrientesDia, UnaEntradaDeNombreRepetidoCuentaComoLosCuatro)
{
    Tabla t;
    // A second food named like the first: the diet counts the last one twice.
    t.modelo->alimentos[t.modelo->num_alimentos++] = {"Pan", "cereales", 1, 1, 1, 1, 100, {}};
    // The index still describes the table without the second Pan until it is rebuilt.
    t.indice.reconstruir(*t.modelo);
    t.comer("Pan", 100);
    const TotalesNutrientes totales = totales_nutrientes(*t.modelo, t.indice);
    // Two foods of the name turn 100 g into two lots of 2.7, and the missing salt counts for each
    // as well.
    EXPECT_DOUBLE_EQ(totales.total[0], 2 * 2.7);
    EXPECT_EQ(totales.sin_valor[3], 2);
}

TEST(NutrientesDia, LaTablaDeReferenciasIncluidaLeeLasDieciseis)
{
    std::ifstream fichero(COMEDAL_ASSETS "/datos/referencias_nutrientes.tsv",
                          std::ios::binary);
    const std::string tsv{std::istreambuf_iterator<char>(fichero), {}};
    std::string error;
    const auto referencias = leer_referencias(tsv, error);
    ASSERT_EQ(referencias.size(), num_valores_dia) << error;
    struct Esperada {
        const char* clave;
        double valor;
        bool maximo;
    };
    const Esperada esperadas[] = {
        {"energia_kcal", 2000, false}, {"grasas_g", 70, false},
        {"grasas_saturadas_g", 20, true}, {"carbohidratos_g", 260, false},
        {"azucares_g", 90, true}, {"proteinas_g", 50, false}, {"sal_g", 6, true},
        {"fibra_g", 25, false}, {"calcio_mg", 800, false}, {"hierro_mg", 14, false},
        {"potasio_mg", 2000, false}, {"magnesio_mg", 375, false},
        {"vitamina_c_mg", 80, false}, {"vitamina_d_ug", 5, false},
        {"vitamina_b12_ug", 2.5, false}, {"folatos_ug", 200, false}};
    for (const Esperada& e : esperadas) {
        // Rows are looked up by key, so their order in the file is free. Only saturated fat,
        // sugars and salt are maxima; for the rest the reference is an amount to reach.
        const auto fila = std::find_if(referencias.begin(), referencias.end(),
                                       [&](const auto& r) { return r.clave == e.clave; });
        ASSERT_NE(fila, referencias.end()) << e.clave;
        EXPECT_DOUBLE_EQ(fila->referencia, e.valor) << e.clave;
        EXPECT_EQ(fila->maximo, e.maximo) << e.clave;
        EXPECT_FALSE(fila->fuente.empty()) << e.clave;
    }
}

TEST(NutrientesDia, ReferenciasMalasSeRechazanConSuMotivo)
{
    // These are UTF-8 bytes, unlike the single-byte letters of the food tables.
    const std::string cabecera_tsv = "clave\tnutriente\tunidad\treferencia\tl\xC3\xADmite\tfuente\n";
    std::string error;
    // One valid row is not enough: the table is refused as a whole when a nutrient is absent, and
    // the caller gets an empty list and the reason.
    EXPECT_TRUE(leer_referencias(cabecera_tsv + "sal_g\tSal\tg\t6\tm\xC3\xA1ximo\tx\n", error)
                    .empty());
    EXPECT_EQ(error, "falta algún nutriente");
    EXPECT_TRUE(leer_referencias(cabecera_tsv + "yodo\tYodo\tug\t150\tm\xC3\xADnimo\tx\n", error)
                    .empty());
    // The header counts as row 1, so the first row of data is row 2. The key yodo is not one the
    // program knows.
    EXPECT_NE(error.find("fila 2"), std::string::npos);
}

TEST(NutrientesDia, FigurasMaximosExcedidosYDiaSinLosDoce)
{
    std::string error;
    std::vector<ReferenciaNutriente> referencias = leer_referencias(
        "clave\tnutriente\tunidad\treferencia\tl\xC3\xADmite\tfuente\n"
        "sal_g\tSal\tg\t6\tm\xC3\xA1ximo\tR\n"
        "fibra_g\tFibra\tg\t25\tm\xC3\xADnimo\tE\n"
        "energia_kcal\tEnerg\xC3\xAD" "a\tkcal\t2000\tm\xC3\xADnimo\tR\n"
        "grasas_g\tGrasas\tg\t70\tm\xC3\xADnimo\tR\n"
        "proteinas_g\tProte\xC3\xADnas\tg\t50\tm\xC3\xADnimo\tR\n"
        "carbohidratos_g\tHC\tg\t260\tm\xC3\xADnimo\tR\n"
        "azucares_g\tA\tg\t90\tm\xC3\xA1ximo\tR\n"
        "grasas_saturadas_g\tS\tg\t20\tm\xC3\xA1ximo\tR\n"
        "calcio_mg\tC\tmg\t800\tm\xC3\xADnimo\tR\n"
        "hierro_mg\tH\tmg\t14\tm\xC3\xADnimo\tR\n"
        "potasio_mg\tK\tmg\t2000\tm\xC3\xADnimo\tR\n"
        "magnesio_mg\tM\tmg\t375\tm\xC3\xADnimo\tR\n"
        "vitamina_c_mg\tVC\tmg\t80\tm\xC3\xADnimo\tR\n"
        "vitamina_d_ug\tVD\tug\t5\tm\xC3\xADnimo\tR\n"
        "vitamina_b12_ug\tB\tug\t2.5\tm\xC3\xADnimo\tR\n"
        "folatos_ug\tF\tug\t200\tm\xC3\xADnimo\tR\n",
        error);
    ASSERT_EQ(referencias.size(), num_valores_dia) << error;
    ValoresDia dia;
    dia.cuatro = {1800, 60, 40, 250};
    dia.extra.total[3] = 7.5;
    dia.extra.total[0] = 10;
    dia.extra.sin_valor[0] = 2;
    // Figures follow the order of the references: salt, fibre, energy, fat, protein. Salt is a
    // maximum and 7.5 / 6 = 1.25 exceeds it; fibre reaches 10 / 25 = 0.4. The last argument gives
    // own targets for the four basic values only, so 55 goes to protein and fibre has none.
    const auto figuras = figuras_nutrientes(referencias, dia, std::array{2100, 70, 55, 280});
    EXPECT_TRUE(figuras[0].excedido);
    EXPECT_DOUBLE_EQ(figuras[0].parte, 1.25);
    EXPECT_FALSE(figuras[1].excedido);
    EXPECT_DOUBLE_EQ(figuras[1].parte, 0.4);
    EXPECT_EQ(figuras[1].sin_valor, 2);
    EXPECT_EQ(figuras[2].total, 1800);
    EXPECT_EQ(figuras[2].propia, 2100);
    EXPECT_EQ(figuras[4].propia, 55);
    EXPECT_FALSE(figuras[1].propia);

    // Without the twelve, salt must read as unknown even though its total of 7.5 is still in the
    // struct, while energy stays known.
    dia.con_extra = false;
    const auto antiguas = figuras_nutrientes(referencias, dia, std::nullopt);
    EXPECT_TRUE(antiguas[0].desconocido);
    EXPECT_FALSE(antiguas[2].desconocido);
    EXPECT_FALSE(antiguas[2].propia);

    // The average uses another order, with the four basic values first: place 0 is energy, (1800 +
    // 1000) / 2 = 1400, and place 4 is the first of the twelve. Only dia lacks those, so one day
    // is incomplete there and none at 0.
    const MediaNutrientes media = media_nutrientes({dia, ValoresDia{{1000, 0, 0, 0}, {}, true}});
    EXPECT_DOUBLE_EQ(media.media[0], 1400);
    EXPECT_EQ(media.dias_incompletos[4], 1);
    EXPECT_EQ(media.dias_incompletos[0], 0);
}

TEST(NutrientesReceta, PorCienGramosDelPlatoYDesconocidoSiFaltaUnIngrediente)
{
    Tabla t;
    // The fourth field is peso_final. With 0 the dish weighs what its ingredients do, 300 + 100 =
    // 400 g.
    Receta receta{"Lentejas con pan", "platos espa\xF1oles", 300, 0,
                  {{"Lentejas", 300}, {"Pan", 100}}};
    const ValoresNutrientes plato = nutrientes_de_receta(receta, *t.modelo, t.indice);
    // Fibre: (7.9 x 3 + 2.7) / 400 g x 100.
    EXPECT_DOUBLE_EQ(plato.valor[0], 6.6);
    EXPECT_TRUE(plato.conocido(0));
    // Bread has no salt: the dish has none either.
    EXPECT_FALSE(plato.conocido(3));

    // The same 26.4 g of fibre now sits in a dish of 200 g: 26.4 / 200 x 100 = 13.2.
    receta.peso_final = 200;
    EXPECT_DOUBLE_EQ(nutrientes_de_receta(receta, *t.modelo, t.indice).valor[0], 13.2);

    // Three significant digits and at most four decimals, as the generator of
    // the shipped table writes dishes.
    const struct {
        // Lentils have 7.9 g of fibre per 100 g. For 100 g in 3 g, 263.33 keeps three digits as
        // 263; 1 g in 600 g gives 0.013167, written 0.0132; 1 g in 100000 g gives 0.000079, which
        // four decimals round to 0.0001.
        std::int32_t gramos;
        std::int32_t peso_final;
        const char* texto;
    } redondeos[] = {{100, 3, "263"}, {100, 1000, "0.79"}, {1, 600, "0.0132"},
                     {1, 100000, "0.0001"}, {3, 7, "3.39"}};
    for (const auto& r : redondeos) {
        const Receta lentejas{"Lentejas solas", "platos espa\xF1oles", 100, r.peso_final,
                              {{"Lentejas", r.gramos}}};
        EXPECT_EQ(texto_valor_nutriente(
                      nutrientes_de_receta(lentejas, *t.modelo, t.indice).valor[0]),
                  r.texto)
            << r.gramos << " g en " << r.peso_final << " g";
    }

    // One ingredient without a line leaves the dish with no known value at all, since a partial
    // sum would look like a real figure. A name that is not among the foods does the same.
    receta.ingredientes.push_back({"Agua", 100});
    EXPECT_EQ(nutrientes_de_receta(receta, *t.modelo, t.indice).conocidos, 0);
    receta.ingredientes.back() = {"No existe", 1};
    EXPECT_EQ(nutrientes_de_receta(receta, *t.modelo, t.indice).conocidos, 0);
}

} // namespace

namespace {

TEST(FicheroNutrientes, CadaValorLeeElDobleMasCercano)
{
    // The numbers include some a double cannot hold exactly: 9007199254740993 is 2^53 + 1 and lies
    // halfway between two doubles, so rounding goes to the even one, 9007199254740992.
    for (const char* texto : {"0.1", "2.7", "0.05", "123.456", "7.000001", "99999999999999.9",
                              "9007199254740993", "1234567890123456789.5", "0.30000000000000004"}) {
        const std::string bytes = "nombre/fibra_g/\r\nPan/" + std::string(texto) + "/\r\n";
        TablaNutrientes tabla;
        leer_nutrientes(bytes, tabla);
        const auto pan = nutrientes_de(tabla, "Pan");
        ASSERT_NE(pan, std::nullopt) << texto;
        // Compared exactly, since EXPECT_DOUBLE_EQ would let a result a few steps off pass.
        EXPECT_EQ(pan->valor[0], std::strtod(texto, nullptr)) << texto;
        EXPECT_EQ(valor_nutriente_de_texto(texto), std::strtod(texto, nullptr)) << texto;
    }
}

} // namespace
