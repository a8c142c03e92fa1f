/*
 * Checks the arithmetic of the diet and the name index it relies on. valor_por_peso scales one
 * nutrient to a weight, and calcular_totales joins each diet entry with its foods through
 * IndiceNombres, returns the rows and leaves the sums in the model. The index is a snapshot of the
 * food table, so each test fills the table first and then calls reconstruir. Two tests compare the
 * index with plain scans of the table, and the last one covers the length of the bars.
 */
#include "comun/dieta_literal.h"
#include "core/nombres.h"
#include "core/texto.h"
#include "diet/dieta.h"
#include "food/navegador.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

using namespace comedal;
using comedal::prueba::TotalesLiteral;
using comedal::prueba::totales_literales;

namespace {

// Foods take their indices in the order listed, which the tests rely on when they expect a given
// row or the later of two names.
std::unique_ptr<Modelo> con_alimentos(std::initializer_list<TAlimento> alimentos)
{
    auto modelo = std::make_unique<Modelo>();
    for (const TAlimento& a : alimentos)
        modelo->alimentos[modelo->num_alimentos++] = a;
    return modelo;
}

} // namespace

TEST(ValorPorPeso, EscaladoYRedondeoAlPar)
{
    // The expected value is valor * peso / porcion, rounded to the nearest integer: 250 * 33 / 100
    // = 82.5 gives 82.
    struct Caso {
        std::int32_t valor, porcion, peso, esperado;
    };
    const Caso casos[] = {
        {250, 100, 150, 375},
        {250, 100, 33, 82},    // 82.5: tie to even
        {250, 100, 35, 88},    // 87.5: tie to even, upwards
        {5, 2, 1, 2},          // 2.5
        {7, 2, 1, 4},          // 3.5
        {250, 100, 0, 0},
        {-30, 100, 50, -15},
        {10, 3, 1, 3},         // 3.33
        {250, 0, 150, 0},      // no portion: contributes nothing
        {2000000000, 1, 2, 2147483647},  // saturates instead of wrapping
    };
    for (const Caso& c : casos) {
        // The four nutrients share one value, so a single expected result serves for each of them.
        TAlimento a{"x", "frutas", c.valor, c.valor, c.valor, c.valor, c.porcion};
        for (Nutriente n : {Nutriente::energia, Nutriente::grasas, Nutriente::proteinas,
                            Nutriente::carbohidratos})
            EXPECT_EQ(valor_por_peso(a, c.peso, n), c.esperado)
                << c.valor << "/" << c.porcion << "x" << c.peso;
    }
    // Each nutrient reads its own field.
    const TAlimento pan{"Pan", "cereales", 250, 8, 1, 50, 100};
    EXPECT_EQ(valor_por_peso(pan, 200, Nutriente::energia), 500);
    EXPECT_EQ(valor_por_peso(pan, 200, Nutriente::proteinas), 16);
    EXPECT_EQ(valor_por_peso(pan, 200, Nutriente::grasas), 2);
    EXPECT_EQ(valor_por_peso(pan, 200, Nutriente::carbohidratos), 100);
}

TEST(Dieta, TotalesFilasYNombresRepetidos)
{
    auto m = con_alimentos({
        {"Pan", "cereales", 250, 8, 1, 50, 100},
        {"Lim\xF3n", "frutas", 30, 1, 0, 9, 100},
        {"LIMON", "frutas", 40, 2, 1, 10, 100},   // same folded name, later: wins
        {"Aceite", "aceites y grasas", 900, 0, 100, 0, 100},
    });
    IndiceNombres indice;
    indice.reconstruir(*m);
    m->dieta[0] = {"Pan", 150};
    m->dieta[1] = {"limon", 100};       // two foods: two rows, twice the later one
    m->dieta[2] = {"Borrado", 100};     // no food: no row, nothing added
    m->dieta[3] = {"Aceite", 10};
    m->num_dieta = 4;
    const std::vector<FilaDieta> filas = calcular_totales(*m, indice);
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[0].entrada, 0);
    EXPECT_EQ(filas[1].entrada, 1);
    EXPECT_EQ(filas[1].alimento, 1);
    EXPECT_EQ(filas[2].entrada, 1);
    EXPECT_EQ(filas[2].alimento, 2);
    EXPECT_EQ(filas[3].entrada, 3);
    // Bread gives 250 * 150 / 100 = 375 and oil 900 * 10 / 100 = 90. The repeated name adds the
    // later food's 40 once for each of its two rows, not 30 + 40.
    EXPECT_EQ(m->total_energia, 375 + 2 * 40 + 90);
    EXPECT_EQ(m->total_proteinas, 12 + 2 * 2 + 0);
    EXPECT_EQ(m->total_grasas, 2 + 2 * 1 + 10);  // 1.5 -> 2
    EXPECT_EQ(m->total_carbohidratos, 75 + 2 * 10 + 0);
    // The entry without a food is passed over in the sums but stays in the diet.
    EXPECT_EQ(m->num_dieta, 4);
}

TEST(Dieta, AnadirGuardaElNombreDeLaTablaYRespetaLaCapacidad)
{
    auto m = con_alimentos({{"Pan", "cereales", 250, 8, 1, 50, 100},
                            {"PAN", "preparados", 1, 1, 1, 1, 1}});
    IndiceNombres indice;
    indice.reconstruir(*m);
    // Part of a name is not enough: the whole name must match once folded.
    EXPECT_FALSE(anadir_a_dieta(*m, indice, "pa", 10));
    EXPECT_EQ(m->num_dieta, 0);
    // Case and accent are ignored, and each food that matches adds an entry, so one call adds two.
    ASSERT_TRUE(anadir_a_dieta(*m, indice, "p\xE1n", 120));
    ASSERT_EQ(m->num_dieta, 2);
    EXPECT_EQ(m->dieta[0].nombre, "Pan");
    EXPECT_EQ(m->dieta[1].nombre, "PAN");
    EXPECT_EQ(m->dieta[1].peso, 120);

    // One slot left: a name held by two foods takes only that one.
    m->num_dieta = capacidad_dieta - 1;
    EXPECT_TRUE(anadir_a_dieta(*m, indice, "pan", 5));
    EXPECT_EQ(m->num_dieta, capacidad_dieta);
    EXPECT_EQ(m->dieta[capacidad_dieta - 1].nombre, "Pan");
    // The diet is full and nothing is added, yet the result is true: it says that the name was
    // found, not that there was room.
    EXPECT_TRUE(anadir_a_dieta(*m, indice, "pan", 5));
    EXPECT_EQ(m->num_dieta, capacidad_dieta);
}

TEST(Dieta, QuitarMueveLasSiguientes)
{
    auto m = std::make_unique<Modelo>();
    for (int i = 0; i < 3; ++i)
        m->dieta[static_cast<std::size_t>(i)] = {"e" + std::to_string(i), i};
    m->num_dieta = 3;
    quitar_de_dieta(*m, 0);
    ASSERT_EQ(m->num_dieta, 2);
    EXPECT_EQ(m->dieta[0].nombre, "e1");
    EXPECT_EQ(m->dieta[1].nombre, "e2");
    // An index past the last entry changes nothing.
    quitar_de_dieta(*m, 5);
    EXPECT_EQ(m->num_dieta, 2);
}

TEST(Dieta, ElIndiceDaLoMismoQueRecorrerLaTabla)
{
    // Names that collide after folding, vowels with and without accents, in
    // every case; weights and values random but fixed by the seed.
    std::mt19937 azar(20261216);
    const std::string raices[] = {"Lim\xF3n", "LIMON", "lim\xD3n", "Pan", "pan", "Ca\xF1" "a",
                                  "CA\xD1" "A", "Caf\xE9", "cafe", "T\xE9", "Te", "Zumo"};
    auto m = std::make_unique<Modelo>();
    std::uniform_int_distribution<int> valor(-50, 900), porcion(0, 300), peso(0, 500);
    for (int i = 0; i < 400; ++i) {
        TAlimento& a = m->alimentos[m->num_alimentos++];
        // Every third food has the bare root and the rest take a suffix from 0 to 6, so many foods
        // share a folded name. Portions may be 0 and values negative.
        a = {raices[azar() % std::size(raices)] + (i % 3 == 0 ? "" : std::to_string(i % 7)),
             "frutas", valor(azar), valor(azar), valor(azar), valor(azar), porcion(azar)};
    }
    for (int e = 0; e < 300; ++e) {
        // Suffixes run from 0 to 8. Those ending in 7 or 8 match no food, which covers entries
        // without rows.
        m->dieta[m->num_dieta++] = {raices[azar() % std::size(raices)] + std::to_string(e % 9),
                                    peso(azar)};
    }
    IndiceNombres indice;
    indice.reconstruir(*m);
    const TotalesLiteral esperado = totales_literales(*m);
    const std::vector<FilaDieta> filas = calcular_totales(*m, indice);
    EXPECT_EQ(static_cast<std::int64_t>(filas.size()), esperado.filas);
    // The literal sums are brought into range by saturar before comparing, because the model's
    // totals saturate too.
    EXPECT_EQ(m->total_energia, saturar(esperado.energia));
    EXPECT_EQ(m->total_grasas, saturar(esperado.grasas));
    EXPECT_EQ(m->total_proteinas, saturar(esperado.proteinas));
    EXPECT_EQ(m->total_carbohidratos, saturar(esperado.carbohidratos));
    for (const std::string& raiz : raices) {
        for (int k = 0; k < 7; ++k) {
            const std::string nombre = raiz + std::to_string(k);
            std::optional<std::int32_t> literal;
            // The scan goes on after a match, so the last food of that name decides, as it must in
            // the index. With no match the optional stays empty.
            for (std::size_t i = 0; i < m->num_alimentos; ++i) {
                if (mismo_nombre(m->alimentos[i].nombre, nombre))
                    literal = m->alimentos[i].porcion;
            }
            EXPECT_EQ(porcion_de(*m, indice, nombre), literal) << nombre;
        }
    }
}

TEST(Dieta, ElIndiceEncuentraLoMismoQueLaBusqueda)
{
    // Folded once at rebuilding or at every comparison, the scan must agree,
    // broken partial matches and accents included.
    auto m = con_alimentos({{"Lim\xF3n", "frutas"},
                            {"LIMON verde", "frutas"},
                            {"limlimon", "frutas"},
                            {"Ca\xF1" "a de az\xFA" "car", "dulces"},
                            {"CA\xD1" "A", "dulces"},
                            {"", "dulces"},
                            {"aaab", "dulces"},
                            {"T\xE9 con lim\xD3n", "bebidas no alcoholicas"}});
    IndiceNombres indice;
    indice.reconstruir(*m);
    // "mlim" begins inside "limlimon", and "aab" is found in "aaab" only if the search steps back
    // after a partial match. The empty pattern and one longer than every match must agree as well.
    for (const std::string patron :
         {"lim", "LIM\xD3N", "limon", "mlim", "ca\xF1", "CA\xD1" "A", "aab", "aaab", "ab",
          "\xE9 c", "e c", "a", "", "zzz", "limlimon", "limlimonx"}) {
        EXPECT_EQ(indice.contienen(patron), buscar_alimentos(*m, patron)) << patron;
    }
    m->alimentos[1].nombre = "Pomelo";
    // The index holds names folded earlier, so a rename shows only after this call. Food 1 then
    // drops out of the matches.
    indice.reconstruir(*m);
    EXPECT_EQ(indice.contienen("lim"), (std::vector<std::uint16_t>{0, 2, 7}));
}

TEST(Barras, LargoSegunLaRecomendacion)
{
    struct Caso {
        std::int32_t total, recomendacion;
        std::optional<int> largo;
    };
    // The length is 161 * total / (recomendacion + 1), rounded: 161 * 1000 / 2001 = 80.46 gives
    // 80. The one added avoids dividing by zero when the recommendation is 0. At -1 or below the
    // divisor is not positive and the full width is used, a total of zero or less has no bar, and
    // very long bars are capped at 1000000.
    const Caso casos[] = {
        {1000, 2000, 80},    // 80.46
        {2000, 2000, 161},   // 160.92
        {10, 42, 37},        // 37.44
        {5, 0, 805},         // past the edge: cut by the box
        {0, 2000, std::nullopt},
        {-5, 2000, std::nullopt},
        {5, -1, 161},        // no scale: the whole row
        {5, -300, 161},
        {2147483647, 0, 1000000},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(largo_barra(c.total, c.recomendacion, 161), c.largo)
            << c.total << "/" << c.recomendacion;
}
