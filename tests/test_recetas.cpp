// Recipes: the dish's values from the table, recipes that lead back to
// themselves, recetas.dat read and written, and the shipped recipes.
#include "food/recetas.h"

#include "core/fichero.h"
#include "diet/dieta.h"
#include "food/fichero_bda.h"
#include "food/nutrientes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace comedal;
namespace fs = std::filesystem;

namespace {

// Name, energy, protein, fat, carbohydrates, portion, as a bda.dat line.
const char* const tabla_prueba =
    "Huevo/platos espa\xF1oles/86/7/6/1/60/\r\n"
    "Patata/vegetales/77/2/0/17/100/\r\n"
    "Aceite/aceites y grasas/88/0/10/0/10/\r\n"
    "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
    "Tortilla/platos espa\xF1oles/148/5/9/11/100/\r\n"
    "Medio/dulces/1/1/1/1/2/\r\n"
    "Sin porcion/dulces/100/100/100/100/0/\r\n";

// A food table built from bda.dat bytes in memory, with the name index that recipe calculations
// need to find ingredients in it.
struct Tabla {
    std::unique_ptr<Modelo> modelo = std::make_unique<Modelo>();
    IndiceNombres indice;

    explicit Tabla(const std::string& bytes)
    {
        std::istringstream entrada(bytes);
        leer_alimentos(entrada, *modelo);
        // The index is built from the foods in the model, so this has to follow the reading; built
        // earlier, it would miss the foods just read.
        indice.reconstruir(*modelo);
    }
};

// One recipe with the result expected from it. peso is the weight the values are shared over: the
// final weight if the recipe gives one, otherwise the sum of its ingredients. hallados has one
// flag per ingredient, in recipe order, false where the table has no such food.
struct CasoCalculo {
    const char* que;
    Receta receta;
    std::int64_t peso;
    // Energy, protein, fat, carbohydrates per portion.
    std::array<std::int32_t, 4> por_porcion;
    std::vector<bool> hallados;
};

// The trailing underscore keeps the fixture's name apart from the type CalculoReceta, which the
// test body uses.
class CalculoReceta_ : public testing::TestWithParam<CasoCalculo> {};

TEST_P(CalculoReceta_, ValoresPorPorcionDesdeLaTabla)
{
    const CasoCalculo& caso = GetParam();
    const Tabla tabla(tabla_prueba);
    const CalculoReceta calculo = calcular_receta(caso.receta, *tabla.modelo, tabla.indice);
    EXPECT_EQ(calculo.peso, caso.peso);
    const TAlimento& a = calculo.alimento;
    EXPECT_EQ(a.nombre, caso.receta.nombre);
    EXPECT_EQ(a.categoria, caso.receta.categoria);
    EXPECT_EQ(a.porcion, caso.receta.porcion);
    // The outer parentheses are needed: the preprocessor doesn't treat braces as grouping, so the
    // commas inside them would split the macro's arguments.
    EXPECT_EQ((std::array{a.energia, a.proteinas, a.grasas, a.carbohidratos}), caso.por_porcion);
    std::vector<bool> hallados;
    // por_ingrediente holds an optional per ingredient; reducing it to flags lets a single
    // comparison check both the number of ingredients and which ones were found.
    for (const auto& valores : calculo.por_ingrediente)
        hallados.push_back(valores.has_value());
    EXPECT_EQ(hallados, caso.hallados);
}

// Totals by hand. Huevo 120 g: 172 kcal, 14 P, 12 G, 2 HC; Patata 200 g: 154,
// 4, 0, 34; Aceite 20 g: 176, 0, 20, 0. Sum 502, 18, 32, 36 in 340 g.
INSTANTIATE_TEST_SUITE_P(Tabla, CalculoReceta_, testing::Values(
    // 502 x 100 / 340 = 147.6; 5.3; 9.4; 10.6.
    CasoCalculo{"crudo", {"Tortilla", "platos espa\xF1oles", 100, 0,
                          {{"Huevo", 120}, {"Patata", 200}, {"Aceite", 20}}},
                340, {148, 5, 9, 11}, {true, true, true}},
    // Cooked down to 300 g: 167.3; 6; 10.7; 12.
    CasoCalculo{"peso hecho", {"Tortilla", "platos espa\xF1oles", 100, 300,
                               {{"Huevo", 120}, {"Patata", 200}, {"Aceite", 20}}},
                300, {167, 6, 11, 12}, {true, true, true}},
    // The inner dish brings its table values: Pan 80 g 200, 6.4, 0.8, 40;
    // Tortilla 120 g 177.6, 6, 10.8, 13.2; a portion of the whole 200 g.
    CasoCalculo{"plato dentro", {"Bocadillo", "comida r\xE1pida", 200, 0,
                                 {{"Pan", 80}, {"Tortilla", 120}}},
                200, {378, 12, 12, 53}, {true, true}},
    // Names are found as the diet finds them; a missing one brings nothing
    // but still weighs.
    CasoCalculo{"ingrediente borrado", {"Tortilla", "platos espa\xF1oles", 100, 0,
                                        {{"HUEVO", 120}, {"Chorizo", 60}, {"Aceite", 20}}},
                200, {174, 7, 16, 1}, {true, false, true}},
    // 0.5 goes to 0 and 1.5 to 2: ties to even, as Python's round.
    CasoCalculo{"empate a par bajo", {"A", "dulces", 1, 0, {{"Medio", 1}}}, 1, {0, 0, 0, 0},
                {true}},
    CasoCalculo{"empate a par alto", {"A", "dulces", 1, 1, {{"Medio", 3}}}, 1, {2, 2, 2, 2},
                {true}},
    // A portion of 0 brings nothing; nothing to weigh leaves the values 0.
    // Pan 60 g: 150, 4.8, 0.6, 30 in 110 g.
    CasoCalculo{"porcion 0", {"A", "dulces", 100, 0, {{"Sin porcion", 50}, {"Pan", 60}}}, 110,
                {136, 4, 1, 27}, {true, true}},
    CasoCalculo{"sin peso", {"A", "dulces", 100, 0, {}}, 0, {0, 0, 0, 0}, {}}),
    [](const testing::TestParamInfo<CasoCalculo>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique within the suite. A new case whose que has other punctuation needs it replaced
        // here too.
        std::string nombre = info.param.que;
        for (char& c : nombre)
            if (c == ' ')
                c = '_';
        return nombre;
    });

// Builds a recipe where only the names matter: category, portion and the 10 g of each ingredient
// are fillers, and a final weight of 0 means none was given.
Receta receta_con(const std::string& nombre, const std::vector<std::string>& ingredientes)
{
    Receta receta{nombre, "dulces", 100, 0, {}};
    for (const std::string& ingrediente : ingredientes)
        receta.ingredientes.push_back({ingrediente, 10});
    return receta;
}

// The chain starts and ends with the dish being saved, and names in between are spelled as the
// ingredient lists write them. An empty chain means the recipe can be saved without leading back
// to itself.
TEST(CicloReceta, NombraLaCadenaQueVuelveAlPlato)
{
    // A uses B and B uses C, with no way back until C changes; D and E use each other from the
    // start.
    Recetario recetario;
    for (const Receta& r : {receta_con("A", {"B", "Pan"}), receta_con("B", {"Pan", "C"}),
                            receta_con("C", {"Pan"}), receta_con("D", {"E"}),
                            receta_con("E", {"D"})})
        recetario.bloques.emplace_back(r);

    // C now takes A, which takes B, which takes C.
    EXPECT_EQ(ciclo_receta(receta_con("C", {"Huevo", "a"}), recetario),
              (std::vector<std::string>{"C", "a", "B", "C"}));
    // Pan has no recipe in the book, yet listing itself is already a loop of one step.
    EXPECT_EQ(ciclo_receta(receta_con("Pan", {"Pan"}), recetario),
              (std::vector<std::string>{"Pan", "Pan"}));
    // What the file holds for C is replaced by the recipe being saved.
    EXPECT_TRUE(ciclo_receta(receta_con("C", {"Pan"}), recetario).empty());
    // A leads to B, then to C, and stops at Pan, which has no recipe: a long path is not a loop.
    EXPECT_TRUE(ciclo_receta(receta_con("A", {"B"}), recetario).empty());
    // A loop among other dishes is not this one's, and ends.
    EXPECT_TRUE(ciclo_receta(receta_con("F", {"D", "E"}), recetario).empty());
}

// Two blocks in the file's format: name, category, portion, final weight, one grams/name line per
// ingredient, and an empty line to close. The second has a final weight of 0 and no ingredients,
// which is still a valid recipe.
const std::string bien =
    "Tortilla\r\nplatos espa\xF1oles\r\n150\r\n850\r\n300/Huevo\r\n500/Patata\r\n50/Aceite\r\n"
    "\r\n"
    "Agua con nada\r\nbebidas no alcoholicas\r\n200\r\n0\r\n\r\n";

TEST(FicheroRecetas, UnFicheroBienFormadoVuelveByteAByte)
{
    const Recetario recetario = leer_recetas(bien);
    ASSERT_EQ(nombres_recetas(recetario), (std::vector<std::string>{"Tortilla", "Agua con nada"}));
    const Receta* tortilla = buscar_receta(recetario, "Tortilla");
    ASSERT_NE(tortilla, nullptr);
    EXPECT_EQ(tortilla->categoria, "platos espa\xF1oles");
    EXPECT_EQ(tortilla->porcion, 150);
    EXPECT_EQ(tortilla->peso_final, 850);
    ASSERT_EQ(tortilla->ingredientes.size(), 3u);
    EXPECT_EQ(tortilla->ingredientes[1].nombre, "Patata");
    EXPECT_EQ(tortilla->ingredientes[1].gramos, 500);
    EXPECT_TRUE(buscar_receta(recetario, "Agua con nada")->ingredientes.empty());
    EXPECT_EQ(texto_recetas(recetario), bien);
}

// Blocks that do not read, each between two that do.
class BloqueIlegible : public testing::TestWithParam<std::string> {};

// An unreadable block is held as raw text in the same list as the recipes, so it has a position to
// be written back to and doesn't stop the reading of the next block.
TEST_P(BloqueIlegible, SeGuardaTalCualEntreLosDemas)
{
    const std::string malo = GetParam();
    // malo ends with its own line break, so the CR LF added here is the empty line that closes its
    // block.
    const std::string bytes = "Uno\r\ndulces\r\n10\r\n0\r\n5/Pan\r\n\r\n" + malo + "\r\n"
                              "Dos\r\ndulces\r\n20\r\n0\r\n\r\n";
    Recetario recetario = leer_recetas(bytes);
    ASSERT_EQ(nombres_recetas(recetario), (std::vector<std::string>{"Uno", "Dos"}));
    ASSERT_EQ(recetario.bloques.size(), 3u);
    // std::get throws if the block was taken for a recipe, so this line also checks how it was
    // classified.
    EXPECT_EQ(std::get<std::string>(recetario.bloques[1]), malo);
    EXPECT_EQ(texto_recetas(recetario), bytes);

    // Changing a recipe keeps the block where it was.
    Receta uno = *buscar_receta(recetario, "Uno");
    uno.ingredientes.push_back({"Huevo", 60});
    // Uno already exists and is replaced in its own position, while Tres is new and must not come
    // between the blocks searched for below.
    poner_receta_en(recetario, uno);
    poner_receta_en(recetario, receta_con("Tres", {"Pan"}));
    const std::string escrito = texto_recetas(recetario);
    EXPECT_NE(escrito.find("5/Pan\r\n60/Huevo\r\n\r\n" + malo + "\r\nDos\r\n"), std::string::npos)
        << escrito;
    EXPECT_EQ(texto_recetas(leer_recetas(escrito)), escrito);
}

// Each row fails on its own point. Values such as +10 and 010 are refused although they have a
// numeric meaning: stored as the number 10 they would be written as 10, and the file would not
// come back byte for byte. Solo LF fails on its weight x, since a lone LF does end a line.
INSTANTIATE_TEST_SUITE_P(Tabla, BloqueIlegible, testing::Values(
    std::string("Corto\r\ndulces\r\n10\r\n"),
    std::string("Mala porcion\r\ndulces\r\ndiez\r\n0\r\n"),
    std::string("Peso negativo\r\ndulces\r\n10\r\n-5\r\n"),
    std::string("Con signo\r\ndulces\r\n+10\r\n0\r\n"),
    std::string("Ceros\r\ndulces\r\n010\r\n0\r\n"),
    std::string("Enorme\r\ndulces\r\n10\r\n1000000\r\n"),
    std::string("Sin barra\r\ndulces\r\n10\r\n0\r\n5 Pan\r\n"),
    std::string("Sin ingrediente\r\ndulces\r\n10\r\n0\r\n5/\r\n"),
    std::string(61, 'n') + "\r\ndulces\r\n10\r\n0\r\n",
    "Larga\r\n" + std::string(41, 'c') + "\r\n10\r\n0\r\n",
    std::string("Solo LF\ndulces\n10\nx\n"),
    std::string("CR suelto\rdulces\r\n10\r\n0\r\n")));

// A file cut off in the middle of a block keeps that tail as raw text. Writing adds two line
// breaks, one to end the cut line and one for the empty line that closes the block.
TEST(FicheroRecetas, ElUltimoBloqueSinFinDeLineaNoSePierde)
{
    const std::string bytes = bien + "Cortado\r\ndulces\r\n1";
    const Recetario recetario = leer_recetas(bytes);
    ASSERT_EQ(recetario.bloques.size(), 3u);
    EXPECT_EQ(std::get<std::string>(recetario.bloques[2]), "Cortado\r\ndulces\r\n1");
    EXPECT_EQ(texto_recetas(recetario), bytes + "\r\n\r\n");
}

class CarpetaRecetas : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name make the folder unique, so tests running at the same time don't
        // share files. Anything left by an earlier run with the same id is removed before the
        // folder is created.
        carpeta = fs::temp_directory_path()
            / ("comedal_recetas_" + std::to_string(::getpid()) + "_"
               + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
    }
    void TearDown() override { fs::remove_all(carpeta); }
    fs::path carpeta;
};

// Goes through the three outcomes in one folder: no file, a file that reads, and something at that
// path that can't be read. The last must differ from the first, because taking it for a missing
// file would allow writing over it.
TEST_F(CarpetaRecetas, SoloFaltaElQueNoExisteYLoIlegibleNoSeEscribe)
{
    EXPECT_EQ(cargar_recetas(carpeta).estado, LecturaRecetas::Estado::no_existe);

    Recetario recetario = leer_recetas(bien);
    // An empty string means the save worked; otherwise the result is an error message.
    ASSERT_EQ(guardar_recetas(carpeta, recetario), "");
    LecturaRecetas leida = cargar_recetas(carpeta);
    EXPECT_EQ(leida.estado, LecturaRecetas::Estado::leido);
    EXPECT_EQ(texto_recetas(leida.recetario), bien);
    // The mask keeps the nine permission bits, which must be read and write for the owner and
    // nothing for anyone else.
    EXPECT_EQ(fs::status(carpeta / "recetas.dat").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // The file has to go first, as a directory can't be created under a name already taken. The
    // directory then stands for a path that exists but doesn't read as a file.
    fs::remove(carpeta / "recetas.dat");
    fs::create_directory(carpeta / "recetas.dat");
    leida = cargar_recetas(carpeta);
    EXPECT_EQ(leida.estado, LecturaRecetas::Estado::ilegible);
    EXPECT_NE(leida.mensaje.find("recetas.dat"), std::string::npos);
    EXPECT_NE(guardar_recetas(carpeta, recetario), "");
    EXPECT_TRUE(fs::is_directory(carpeta / "recetas.dat"));
}

// Binary mode keeps CR LF as it is, which the byte comparisons depend on. A file that doesn't open
// gives an empty string, so callers must check that they got data.
std::string bytes_de(const fs::path& ruta)
{
    std::ifstream fichero(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(fichero), std::istreambuf_iterator<char>()};
}

// The shipped table and its recipes: each dish is what its recipe gives, by
// the same rule scripts/generar_bda.py follows.
TEST(RecetasIncluidas, CadaRecetaDaSuAlimentoExacto)
{
    const Tabla tabla(bytes_de(COMEDAL_ASSETS "/bda.dat"));
    ASSERT_GT(tabla.modelo->num_alimentos, 1000);
    const std::string bytes = bytes_de(COMEDAL_ASSETS "/recetas.dat");
    const Recetario recetario = leer_recetas(bytes);
    EXPECT_EQ(texto_recetas(recetario), bytes);
    const std::vector<std::string> nombres = nombres_recetas(recetario);
    // nombres_recetas skips blocks kept as raw text, so equal counts mean that every shipped block
    // reads as a recipe.
    EXPECT_EQ(nombres.size(), recetario.bloques.size()) << "un bloque no se lee";
    // An exact count: adding or removing a shipped recipe means changing this number.
    EXPECT_EQ(nombres.size(), 220u);

    for (const std::string& nombre : nombres) {
        SCOPED_TRACE(nombre);
        const Receta& receta = *buscar_receta(recetario, nombre);
        const auto hallados = tabla.indice.buscar(nombre);
        ASSERT_EQ(hallados.size(), 1u);
        const TAlimento& incluido = tabla.modelo->alimentos[hallados[0]];
        const CalculoReceta calculo = calcular_receta(receta, *tabla.modelo, tabla.indice);
        for (const auto& valores : calculo.por_ingrediente)
            EXPECT_TRUE(valores.has_value());
        const TAlimento& a = calculo.alimento;
        EXPECT_EQ(a.nombre, incluido.nombre);
        EXPECT_EQ(a.categoria, incluido.categoria);
        EXPECT_EQ((std::array{a.energia, a.proteinas, a.grasas, a.carbohidratos, a.porcion}),
                  (std::array{incluido.energia, incluido.proteinas, incluido.grasas,
                              incluido.carbohidratos, incluido.porcion}));
        EXPECT_TRUE(ciclo_receta(receta, recetario).empty());
    }

    // The twelve of each dish by the program's rule: saving the recipe
    // unchanged gives its nutrientes.dat line back byte for byte.
    const std::string nutrientes = bytes_de(COMEDAL_ASSETS "/nutrientes.dat");
    // A reference into the model, not a copy: nutrientes_de_receta gets its values through the
    // model, so the file must be loaded here before any dish is calculated.
    TablaNutrientes& incluidos = tabla.modelo->nutrientes;
    const LecturaNutrientes lectura = leer_nutrientes(nutrientes, incluidos);
    ASSERT_EQ(lectura.estado, LecturaNutrientes::Estado::leido);
    ASSERT_EQ(lectura.lineas_malas, 0u);
    std::size_t con_algun_valor = 0;
    for (const std::string& nombre : nombres) {
        SCOPED_TRACE(nombre);
        const TablaNutrientes::Linea* linea = linea_del_alimento(incluidos, nombre);
        ASSERT_NE(linea, nullptr);
        const ValoresNutrientes plato =
            nutrientes_de_receta(*buscar_receta(recetario, nombre), *tabla.modelo, tabla.indice);
        // Adds 1 for a dish with at least one known value; two empty lines would match without
        // proving anything, hence the check after the loop.
        con_algun_valor += plato.conocidos != 0;
        // A fresh copy per dish keeps the shipped table unchanged, so one dish's saved line can't
        // affect the next one's calculation.
        TablaNutrientes guardada = incluidos;
        poner_nutrientes(guardada, nombre, plato);
        ASSERT_NE(linea_del_alimento(guardada, nombre), nullptr);
        EXPECT_EQ(linea_del_alimento(guardada, nombre)->bytes, linea->bytes);
        // The same number of lines shows that the dish's line was replaced, not added a second
        // time.
        EXPECT_EQ(guardada.lineas.size(), incluidos.lineas.size());
    }
    // Most dishes have values to compare, not only empty fields.
    EXPECT_GT(con_algun_valor, nombres.size() / 2);

    const Receta* tortilla = buscar_receta(
        recetario, "Tortilla de patatas (tortilla espa\xF1ola, pincho de tortilla)");
    ASSERT_NE(tortilla, nullptr);
    std::string ingredientes;
    for (const Ingrediente& i : tortilla->ingredientes)
        ingredientes += i.nombre + ";";
    // Looks for parts of names, so a longer ingredient name that contains the word also passes.
    for (const char* parte : {"Huevo", "Patata", "Aceite"})
        EXPECT_NE(ingredientes.find(parte), std::string::npos) << ingredientes;
}

} // namespace
