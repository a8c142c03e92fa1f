/*
 * Checks the weight calculations against tables of worked numbers, first one function at a time
 * and then through calcular_metricas, which takes the typed texts and writes its results into a
 * Modelo. The single-function tables pin band edges, rounding ties and the holding of results at
 * the 32-bit limits. The whole-run tests load the model with known earlier values, run once, and
 * compare a snapshot of six fields, so a field that should have been left alone counts as much as
 * one that should have changed. Several of them depend on what an earlier run left in the model,
 * above all peso_ideal, which stands in for an empty desired weight.
 */
#include "user/metricas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

namespace comedal {
namespace {

constexpr std::int32_t maximo = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t minimo = std::numeric_limits<std::int32_t>::min();

// ---- Resting energy ----------------------------------------------------

struct CasoReposo {
    // One row of the resting energy tables. An empty esperado means that no energy can be given,
    // which is a different outcome from an energy of 0.
    std::string_view sexo;
    std::int32_t edad;
    std::int32_t peso;
    std::optional<std::int32_t> esperado;
};

// GoogleTest finds this by argument lookup and uses it to name the failing row; the quotes make a
// trailing space, as in "hombre ", visible.
std::ostream& operator<<(std::ostream& os, const CasoReposo& c)
{
    return os << '"' << c.sexo << "\" " << c.edad << " years " << c.peso << " kg";
}

// Has no state of its own: it only lets the one test body below run for the rows of each suite
// instantiated from it.
class Reposo : public testing::TestWithParam<CasoReposo> {};

TEST_P(Reposo, FilaDeLaTabla)
{
    const CasoReposo& c = GetParam();
    // Compares optionals, so a row expecting nullopt fails if any number comes back, even 0.
    EXPECT_EQ(energia_en_reposo(c.sexo, c.edad, c.peso), c.esperado);
}

// W = 70 throughout, so each row gives a different value.
INSTANTIATE_TEST_SUITE_P(Hombre, Reposo, testing::Values(
    CasoReposo{"hombre", 0, 70, std::nullopt},
    CasoReposo{"hombre", -5, 70, std::nullopt},
    CasoReposo{"hombre", 1, 70, 4216},   // 61*70 - 54
    CasoReposo{"hombre", 3, 70, 4216},
    CasoReposo{"hombre", 4, 70, 2105},   // 23*70 + 495
    CasoReposo{"hombre", 9, 70, 2105},
    CasoReposo{"hombre", 10, 70, 1911},  // 18*70 + 651
    CasoReposo{"hombre", 17, 70, 1911},
    CasoReposo{"hombre", 18, 70, 1729},  // 15*70 + 679
    CasoReposo{"hombre", 29, 70, 1729},
    CasoReposo{"hombre", 30, 70, 1719},  // 12*70 + 879
    CasoReposo{"hombre", 59, 70, 1719},
    CasoReposo{"hombre", 60, 70, 1467},  // 14*70 + 487
    CasoReposo{"hombre", 120, 70, 1467},
    CasoReposo{"hombre", 30, 0, 879},
    CasoReposo{"hombre", 30, -100, -321}));  // -1200 + 879

// Both ends of each age band are listed, so moving a limit by one year breaks a row: at 9 the
// result is 23*70 + 499 = 2109, at 10 it is 12*70 + 746 = 1586. The last band has no upper end in
// the table beyond the row for 120.
INSTANTIATE_TEST_SUITE_P(Mujer, Reposo, testing::Values(
    CasoReposo{"mujer", 0, 70, std::nullopt},
    CasoReposo{"mujer", -1, 70, std::nullopt},
    CasoReposo{"mujer", 1, 70, 4219},   // 61*70 - 51
    CasoReposo{"mujer", 3, 70, 4219},
    CasoReposo{"mujer", 4, 70, 2109},   // 23*70 + 499
    CasoReposo{"mujer", 9, 70, 2109},
    CasoReposo{"mujer", 10, 70, 1586},  // 12*70 + 746
    CasoReposo{"mujer", 17, 70, 1586},
    CasoReposo{"mujer", 18, 70, 1546},  // 15*70 + 496
    CasoReposo{"mujer", 29, 70, 1546},
    CasoReposo{"mujer", 30, 70, 1459},  // 9*70 + 829
    CasoReposo{"mujer", 59, 70, 1459},
    CasoReposo{"mujer", 60, 70, 1366},  // 11*70 + 596
    CasoReposo{"mujer", 120, 70, 1366}));

// The sex must match exactly: a capital, a trailing space, a longer word or a cut one gives no
// value, even though age and weight are fine.
INSTANTIATE_TEST_SUITE_P(SexoDesconocido, Reposo, testing::Values(
    CasoReposo{"Seleccionar", 30, 70, std::nullopt},
    CasoReposo{"", 30, 70, std::nullopt},
    CasoReposo{"Hombre", 30, 70, std::nullopt},
    CasoReposo{"hombre ", 30, 70, std::nullopt},
    CasoReposo{"mujeres", 30, 70, std::nullopt},
    CasoReposo{"hombr", 30, 70, std::nullopt}));

// The products leave 32 bits and are held at its limits.
INSTANTIATE_TEST_SUITE_P(Desbordes, Reposo, testing::Values(
    CasoReposo{"hombre", 2, maximo, maximo},
    CasoReposo{"hombre", 2, minimo, minimo},
    CasoReposo{"mujer", 70, maximo, maximo},
    CasoReposo{"mujer", 70, minimo, minimo},
    // 61 * 35204650 - 54 = 2147483596 still fits.
    CasoReposo{"hombre", 1, 35204650, 2147483596}));

// ---- Body mass index, ideal weight, class, adjustment -----------------------

struct CasoImc {
    std::int32_t peso;
    // Height in centimetres for the Imc test; AjusteObjetivo reuses the struct and puts the
    // desired weight here.
    std::int32_t altura;
    std::int32_t esperado;
};

// The height is turned into metres and squared in floating point, and the quotient goes to the
// nearest integer with ties to even. Replacing this with exact integer arithmetic would change the
// 160 cm and 40 cm rows. A height of 0 is not in the table; the whole run stops on it before
// dividing.
TEST(Imc, PesoEntreAlturaEnMetrosAlCuadrado)
{
    const CasoImc casos[] = {
        {70, 175, 23},    // 70 / 3.0625 = 22.857
        {90, 200, 22},    // 90 / 4 = 22.5, tie to even
        {94, 200, 24},    // 23.5, tie to even
        {98, 200, 24},    // 24.5, tie to even
        {18, 120, 12},    // 18 / 1.44 = 12.5, tie to even
        {45, 150, 20},    // 45 / 2.25
        // 1.6 * 1.6 is 2.5600000000000005 in binary: 37.49999 -> 37, where
        // 96 / 2.56 = 37.5 would give 38
        {96, 160, 37},
        {6, 40, 37},      // 0.4 * 0.4 likewise a little above 0.16
        {0, 175, 0},
        {-70, 175, -23},
        {maximo, 100, maximo},
        {maximo, 1, maximo},  // far beyond 32 bits, held at the limit
        {minimo, 1, minimo},
    };
    for (const CasoImc& c : casos)
        EXPECT_EQ(calcular_imc(c.peso, c.altura), c.esperado) << c.peso << " kg " << c.altura;
}

// The three ties here go up to their even neighbour, as 49.5 does to 50; the ties that go down,
// such as 22.5 to 22, are in the Imc table.
TEST(PesoIdeal, ImcVeintidosALaAltura)
{
    const std::pair<std::int32_t, std::int32_t> casos[] = {
        {175, 67},  // 1.75 * 22 * 1.75 = 67.375
        {150, 50},  // 49.5, tie to even
        {50, 6},    // 5.5, tie to even
        {250, 138}, // 137.5, tie to even
        {100, 22},
        {120, 32},  // 31.68
        {1, 0},     // 0.00022
    };
    for (const auto& [altura, esperado] : casos)
        EXPECT_EQ(calcular_peso_ideal(altura), esperado) << altura << " cm";
}

// The value 22 lies inside the normal range of 19 to 25 and has its own class, so the order in
// which the ranges are tested matters. Rows sit on both sides of each limit. The leading space and
// the brackets are part of the returned text.
TEST(ClaseImc, CadaPruebaSustituyeALaAnterior)
{
    const std::pair<std::int32_t, std::string_view> casos[] = {
        {minimo, " (delgada)"},  {-1, " (delgada)"},    {0, " (delgada)"},
        {18, " (delgada)"},      {19, " (normal)"},     {21, " (normal)"},
        {22, " (ideal)"},        {23, " (normal)"},     {25, " (normal)"},
        {26, " (sobrepeso)"},    {30, " (sobrepeso)"},  {31, " (obesidad)"},
        {maximo, " (obesidad)"},
    };
    for (const auto& [imc, clase] : casos)
        EXPECT_EQ(clase_imc(imc), clase) << imc;
}

// The adjustment is (current - desired) * 250, held between -500 and 500. The rows with both
// 32-bit limits need a wider subtraction: maximo - minimo is 4294967295, which cut to 32 bits
// would be -1 and give -250 in place of 500.
TEST(AjusteObjetivo, DoscientosCincuentaPorKiloDentroDeQuinientos)
{
    const CasoImc casos[] = {  // peso actual, peso deseado, ajuste
        {90, 88, 500},
        {88, 90, -500},
        {70, 69, 250},
        {69, 70, -250},
        {70, 70, 0},
        {72, 70, 500},
        {73, 70, 500},   // 750
        {67, 70, -500},  // -750
        {maximo, minimo, 500},
        {minimo, maximo, -500},
    };
    // Here c.altura carries the desired weight, not a height.
    for (const CasoImc& c : casos)
        EXPECT_EQ(calcular_ajuste_objetivo(c.peso, c.altura), c.esperado)
            << c.peso << " / " << c.altura;
}

// ---- The whole run -----------------------------------------------------------

struct Valores {
    // Snapshot of the model fields a run may write. The tables and leer fill it by position and
    // the members share one type, so reordering them would still compile but compare the wrong
    // values.
    std::int32_t peso_actual;
    std::int32_t peso_deseado;
    std::int32_t energia_reposo;
    std::int32_t imc;
    std::int32_t peso_ideal;
    std::int32_t ajuste_objetivo;
    // Compares member by member, which lets one EXPECT_EQ check the whole snapshot.
    bool operator==(const Valores&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Valores& v)
{
    return os << "{actual " << v.peso_actual << ", deseado " << v.peso_deseado << ", reposo "
              << v.energia_reposo << ", imc " << v.imc << ", ideal " << v.peso_ideal
              << ", ajuste " << v.ajuste_objetivo << '}';
}

// The order of this list must follow the declaration order in Valores.
Valores leer(const Modelo& m)
{
    return {m.peso_actual, m.peso_deseado, m.energia_reposo, m.imc, m.peso_ideal,
            m.ajuste_objetivo};
}

// Values of an earlier run, all distinct so that any stray write shows.
constexpr Valores previos{41, 42, 43, 44, 45, 46};

// GoogleTest builds a new fixture, and so a new Modelo, for each test. Tests that loop over
// independent cases call SetUp again themselves, so that one case does not see the results of the
// one before.
class Metricas : public testing::Test {
protected:
    // Puts back just the six fields that Valores covers; anything else in the model stays as it
    // was.
    void SetUp() override
    {
        modelo->peso_actual = previos.peso_actual;
        modelo->peso_deseado = previos.peso_deseado;
        modelo->energia_reposo = previos.energia_reposo;
        modelo->imc = previos.imc;
        modelo->peso_ideal = previos.peso_ideal;
        modelo->ajuste_objetivo = previos.ajuste_objetivo;
    }

    // The height is passed both as text and as number because the run looks at both, and a test
    // can make them disagree, as with an empty text and 175. Sex and age are fixed at "hombre" and
    // 30, so the resting energy is 12 W + 879 unless a test changes them.
    static EntradaMetricas entrada(std::string_view peso, std::string_view deseado,
                                   std::string_view altura_texto, std::int32_t altura,
                                   char separador = ',')
    {
        EntradaMetricas e;
        e.peso = peso;
        e.peso_deseado = deseado;
        e.altura_texto = altura_texto;
        e.altura = altura;
        e.sexo = "hombre";
        e.edad = 30;
        e.separador_decimal = separador;
        return e;
    }

    std::unique_ptr<Modelo> modelo = std::make_unique<Modelo>();
};

struct CasoRun {
    const char* que;
    EntradaMetricas entrada;
    FinMetricas fin;
    // Expected state after the run; the numbers 41 to 46 mark fields that must still hold their
    // earlier value.
    Valores despues;
};

// Rows with two faults pin the order of the steps. An empty weight or a missing height stops the
// run before any text is parsed, so "abc" is not reported there. The desired weight is then read
// and stored before the weight: "abc" with "69" ends as peso_erroneo with 69 already in the model.
// In the first row 12*70 + 879 = 1719, 70 / 3.0625 = 22.86 gives 23, and (70 - 65) * 250 = 1250 is
// held at 500.
TEST_F(Metricas, TablaDeEjecuciones)
{
    // hombre, 30 years: energia_reposo = 12 W + 879; 175 cm gives peso_ideal 67.
    const CasoRun casos[] = {
        {"worked example", entrada("70", "65", "175", 175), FinMetricas::completo,
         {70, 65, 1719, 23, 67, 500}},
        {"comma decimals", entrada("72,6", "72,6", "175", 175), FinMetricas::completo,
         {73, 73, 1755, 24, 67, 0}},  // 12*73 + 879; 73 / 3.0625 = 23.84
        {"ties to even", entrada("72,5", "73,5", "175", 175), FinMetricas::completo,
         {72, 74, 1743, 24, 67, -500}},  // 72 / 3.0625 = 23.51; (72-74)*250
        {"rounding down", entrada("65,49999", "0,4", "175", 175), FinMetricas::completo,
         {65, 0, 1659, 21, 67, 500}},  // 12*65 + 879; 65 / 3.0625 = 21.22
        {"full stop with comma locale", entrada("72.6", "65", "175", 175),
         FinMetricas::peso_erroneo, {41, 65, 43, 44, 45, 46}},
        {"full stop locale", entrada("72.6", "72.6", "175", 175, '.'), FinMetricas::completo,
         {73, 73, 1755, 24, 67, 0}},
        {"comma with full stop locale", entrada("72,6", "70", "175", 175, '.'),
         FinMetricas::peso_erroneo, {41, 70, 43, 44, 45, 46}},
        {"letters in weight", entrada("abc", "69", "175", 175), FinMetricas::peso_erroneo,
         {41, 69, 43, 44, 45, 46}},
        {"letters in desired weight", entrada("70", "6x5", "175", 175),
         FinMetricas::peso_deseado_erroneo, previos},
        {"both wrong: desired first", entrada("abc", "xyz", "175", 175),
         FinMetricas::peso_deseado_erroneo, previos},
        {"empty weight", entrada("", "zz", "175", 175), FinMetricas::parado, previos},
        {"empty height text", entrada("abc", "65", "", 175), FinMetricas::parado, previos},
        {"height 0", entrada("abc", "65", "0", 0), FinMetricas::parado, previos},
        {"height text not a number", entrada("70", "65", "x", 0), FinMetricas::parado,
         previos},
        {"90 / 88", entrada("90", "88", "175", 175), FinMetricas::completo,
         {90, 88, 1959, 29, 67, 500}},  // 90 / 3.0625 = 29.39
        {"88 / 90", entrada("88", "90", "175", 175), FinMetricas::completo,
         {88, 90, 1935, 29, 67, -500}},  // 88 / 3.0625 = 28.73
        {"70 / 69", entrada("70", "69", "175", 175), FinMetricas::completo,
         {70, 69, 1719, 23, 67, 250}},
        {"weight 0", entrada("0", "0", "175", 175), FinMetricas::completo,
         {0, 0, 879, 0, 67, 0}},
        {"150 cm", entrada("45", "45", "150", 150), FinMetricas::completo,
         {45, 45, 1419, 20, 50, 0}},  // 12*45 + 879; 45 / 2.25; 49.5 -> 50
        {"weight beyond 32 bits", entrada("3000000000", "65", "175", 175),
         FinMetricas::peso_erroneo, {41, 65, 43, 44, 45, 46}},
        {"rounds beyond 32 bits", entrada("2147483647,5", "65", "175", 175),
         FinMetricas::peso_erroneo, {41, 65, 43, 44, 45, 46}},
        {"desired beyond 32 bits", entrada("70", "-2147483648,6", "175", 175),
         FinMetricas::peso_deseado_erroneo, previos},
        {"desired in exponent form beyond 32 bits", entrada("70", "1e10", "175", 175),
         FinMetricas::peso_deseado_erroneo, previos},
        {"largest weight", entrada("2147483647", "0", "100", 100), FinMetricas::completo,
         {maximo, 0, maximo, maximo, 22, 500}},  // 12 W + 879 and the imc held
        {"smallest weight", entrada("-2147483648,5", "0", "100", 100), FinMetricas::completo,
         {minimo, 0, minimo, minimo, 22, -500}},  // -2147483648.5 ties to even
    };
    for (const CasoRun& c : casos) {
        // Without this reset, a stopped row would find the previous row's results in place of 41
        // to 46.
        SetUp();
        const ResultadoMetricas r = calcular_metricas(c.entrada, *modelo);
        EXPECT_EQ(r.fin, c.fin) << c.que;
        EXPECT_EQ(leer(*modelo), c.despues) << c.que;
        // Each row has some text as desired weight, so nothing may be reported as filled in.
        EXPECT_FALSE(r.peso_deseado_rellenado.has_value()) << c.que;
    }
}

// A missing resting energy does not stop the run: it ends as completo, the field keeps 43 from
// before, and the other results are written as usual.
TEST_F(Metricas, SexoDesconocidoOEdadCeroConservanLaEnergiaEnReposo)
{
    const std::pair<std::string_view, std::int32_t> casos[] = {
        {"Seleccionar", 30}, {"Hombre", 30}, {"hombre", 0}, {"mujer", 0}, {"mujer", -3},
    };
    for (const auto& [sexo, edad] : casos) {
        SetUp();
        EntradaMetricas e = entrada("70", "69", "175", 175);
        e.sexo = sexo;
        e.edad = edad;
        EXPECT_EQ(calcular_metricas(e, *modelo).fin, FinMetricas::completo);
        EXPECT_EQ(leer(*modelo), (Valores{70, 69, previos.energia_reposo, 23, 67, 250}))
            << sexo << ' ' << edad;
    }
}

// At 25 years the men's formula would give 15*60 + 679 = 1579, so the expected 1396 shows that the
// sex reaches the calculation.
TEST_F(Metricas, MujerUsaSuColumna)
{
    EntradaMetricas e = entrada("60", "60", "160", 160);
    e.sexo = "mujer";
    e.edad = 25;
    EXPECT_EQ(calcular_metricas(e, *modelo).fin, FinMetricas::completo);
    // 15*60 + 496; 60 / 2.56 = 23.44; 1.6 * 22 * 1.6 = 56.32
    EXPECT_EQ(leer(*modelo), (Valores{60, 60, 1396, 23, 56, 0}));
}

// An empty desired weight takes the ideal weight already in the model, and the result reports the
// number used as well as storing it. Here (68 - 67) * 250 gives 250.
TEST_F(Metricas, DeseadoVacioSeRellenaConElPesoIdeal)
{
    modelo->peso_ideal = 67;
    const ResultadoMetricas r = calcular_metricas(entrada("68", "", "175", 175), *modelo);
    EXPECT_EQ(r.fin, FinMetricas::completo);
    EXPECT_EQ(r.peso_deseado_rellenado, 67);
    EXPECT_EQ(leer(*modelo), (Valores{68, 67, 1695, 22, 67, 250}));  // 12*68 + 879
}

TEST_F(Metricas, DeseadoVacioConPesoIdealUnoSeRellena)
{
    // The smallest ideal weight that fills the gap. It also shows that the value from before the
    // run is used: this run computes 50 for 150 cm, yet the desired weight becomes 1.
    modelo->peso_ideal = 1;
    const ResultadoMetricas r = calcular_metricas(entrada("2", "", "150", 150), *modelo);
    EXPECT_EQ(r.fin, FinMetricas::completo);
    EXPECT_EQ(r.peso_deseado_rellenado, 1);
    // 12*2 + 879; 2 / 2.25 = 0.89; (2 - 1) * 250
    EXPECT_EQ(leer(*modelo), (Valores{2, 1, 903, 1, 50, 250}));
}

TEST_F(Metricas, DeseadoVacioSinPesoIdealPara)
{
    // An ideal weight of zero or below does not count as known, so the run stops without writing
    // anything.
    for (const std::int32_t ideal : {0, -5, minimo}) {
        SetUp();
        modelo->peso_ideal = ideal;
        // Only peso_ideal departs from the earlier values, because the test itself has just set
        // it.
        Valores esperado = previos;
        esperado.peso_ideal = ideal;
        const ResultadoMetricas r = calcular_metricas(entrada("70", "", "175", 175), *modelo);
        EXPECT_EQ(r.fin, FinMetricas::parado) << ideal;
        EXPECT_FALSE(r.peso_deseado_rellenado.has_value()) << ideal;
        EXPECT_EQ(leer(*modelo), esperado) << ideal;
    }
}

// The filled-in weight is reported in the result only; peso_deseado in the model stays at 42,
// since the run stops before storing it.
TEST_F(Metricas, RellenoAntesDeLaPruebaDeAltura)
{
    // Edit8 is filled even though the height then stops the run.
    modelo->peso_ideal = 67;
    Valores esperado = previos;
    esperado.peso_ideal = 67;
    // No SetUp is needed between the two rounds, as neither run may change the model. Both pairs
    // deduce to the same type, which the braced list requires.
    for (const auto& [texto, altura] : {std::pair{"0", 0}, std::pair{"", 175}}) {
        const ResultadoMetricas r = calcular_metricas(entrada("70", "", texto, altura), *modelo);
        EXPECT_EQ(r.fin, FinMetricas::parado);
        EXPECT_EQ(r.peso_deseado_rellenado, 67);
        EXPECT_EQ(leer(*modelo), esperado);
    }
}

TEST_F(Metricas, TrasVaciarElDeseadoLaSiguienteVueltaUsaElIdealCalculado)
{
    // The ideal weight starts at 0, so an empty Edit8 stops until a full run.
    modelo->peso_ideal = 0;
    // The four runs of this test share one model without a reset, because what each leaves behind
    // is the point.
    EXPECT_EQ(calcular_metricas(entrada("70", "", "175", 175), *modelo).fin,
              FinMetricas::parado);

    EXPECT_EQ(calcular_metricas(entrada("70", "65", "175", 175), *modelo).fin,
              FinMetricas::completo);
    // From here on the model holds a usable ideal weight, which the last run relies on.
    EXPECT_EQ(modelo->peso_ideal, 67);

    // A bad desired weight: the window empties Edit8 after the message.
    EXPECT_EQ(calcular_metricas(entrada("70", "sesenta", "175", 175), *modelo).fin,
              FinMetricas::peso_deseado_erroneo);
    // Rejected text leaves the earlier desired weight in place.
    EXPECT_EQ(modelo->peso_deseado, 65);

    const ResultadoMetricas r = calcular_metricas(entrada("70", "", "175", 175), *modelo);
    EXPECT_EQ(r.fin, FinMetricas::completo);
    EXPECT_EQ(r.peso_deseado_rellenado, 67);
    // The fill-in replaces the 65 stored by the second run, so the old desired weight is not
    // reused when the field is empty.
    EXPECT_EQ(modelo->peso_deseado, 67);
    EXPECT_EQ(modelo->ajuste_objetivo, 500);  // (70 - 67) * 250 = 750
}

} // namespace
} // namespace comedal
