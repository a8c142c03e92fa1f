/*
 * Checks the exercise table, the activity formula and the complete recommendation routine against
 * results worked out by hand. The parameterised Gasto suites feed gasto_por_actividad one case at
 * a time, while the Ejercicios fixture fills a Modelo and passes it to gasto_de_ejercicios or
 * calcular_actividad. Many inputs are chosen so that a different rounding point, division or limit
 * would change the expected number. A change to the order of operations in the formulas can
 * therefore break a test even when it is algebraically equivalent.
 */
#include "diet/actividad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace comedal {
namespace {

// Both limits serve as extreme inputs and as the expected results where a value is held at the
// edge of 32 bits.
constexpr std::int32_t maximo = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t minimo = std::numeric_limits<std::int32_t>::min();

// ---- Exercise and level tables ---------------------------------------------

struct Conocido {
    std::string_view nombre;
    double coeficiente;
    // Serves as the expected daily energy in CadaEjercicioConSuCoeficiente, where 7000 kg-minutes
    // a week leave 1000 a day.
    std::int32_t por_mil;  // the coefficient in kcal per 1000 kg-minutes
};

// Windows-1252: \xE1 a-acute, \xFA u-acute.
constexpr Conocido ejercicios_de_la_lista[] = {
    {"caminar lento", 0.079, 79},
    {"caminar r\xE1pido", 0.1, 100},
    {"caminar muy r\xE1pido", 0.135, 135},
    {"correr", 0.202, 202},
    {"bailar suave", 0.091, 91},
    {"nadar libre", 0.125, 125},
    {"nadar a braza", 0.159, 159},
    {"tenis", 0.107, 107},
    {"golf", 0.083, 83},
    {"bicicleta en llano", 0.098, 98},
    {"baloncesto o f\xFAtbol", 0.135, 135},
    {"aerobic", 0.103, 103},
    {"esquiar", 0.149, 149},
    {"bajar escaleras", 0.093, 93},
    {"subir escaleras", 0.21, 210},
    {"circuito con pesas", 0.131, 131},
};

TEST(TablaEjercicios, NombresYCoeficientesEnElOrdenDeLaLista)
{
    // An assertion that ends the test here, because the loop below indexes both tables with the
    // same i.
    ASSERT_EQ(tabla_ejercicios.size(), std::size(ejercicios_de_la_lista));
    for (std::size_t i = 0; i < tabla_ejercicios.size(); ++i) {
        EXPECT_EQ(tabla_ejercicios[i].nombre, ejercicios_de_la_lista[i].nombre) << i;
        // An exact comparison of doubles: it holds when both tables spell the coefficient with
        // literals of the same value.
        EXPECT_EQ(tabla_ejercicios[i].coeficiente, ejercicios_de_la_lista[i].coeficiente) << i;
        // The lookup returns an optional, and an empty one never equals a number, so a name that
        // is not found fails here too.
        EXPECT_EQ(coeficiente_ejercicio(ejercicios_de_la_lista[i].nombre),
                  ejercicios_de_la_lista[i].coeficiente) << i;
    }
}

TEST(TablaEjercicios, SoloElNombreExacto)
{
    // Near misses in case, spacing, accent and encoding; the lookup has to match the name byte for
    // byte.
    const std::string_view casi[] = {
        "Caminar lento", "caminar lento ", " caminar lento", "caminar  lento", "caminar",
        "caminar rapido",            // no accent
        "caminar r\xC3\xA1pido",     // UTF-8, not Windows-1252
        "CORRER", "", "correr\n",
    };
    for (const std::string_view nombre : casi)
        EXPECT_EQ(coeficiente_ejercicio(nombre), std::nullopt) << nombre;
}

TEST(NivelesActividad, CincoEnOrden)
{
    const std::array<std::string_view, 5> esperado = {
        "ninguna", "muy ligera", "ligera", "moderada", "pesada"};
    EXPECT_EQ(niveles_actividad, esperado);
}

// ---- Activity formula --------------------------------------------------------

struct CasoGasto {
    std::string_view nivel;
    std::int32_t reposo;
    std::int32_t horas;
    // Empty means that the level is unknown, which differs from a computed energy of 0.
    std::optional<std::int32_t> esperado;
};

// Lets gtest print a failing case readably. It has to stay in the namespace of CasoGasto to be
// found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const CasoGasto& c)
{
    return os << '"' << c.nivel << "\" R " << c.reposo << ", " << c.horas << " h/week";
}

class Gasto : public testing::TestWithParam<CasoGasto> {};

// Shared by the four suites below. Comparing optionals checks in one step both whether there is a
// result and its value.
TEST_P(Gasto, ParteActivaMasParteEnReposo)
{
    const CasoGasto& c = GetParam();
    EXPECT_EQ(gasto_por_actividad(c.nivel, c.reposo, c.horas), c.esperado);
}

// R = 2400 gives R / 24 = 100 and whole parts.
INSTANTIATE_TEST_SUITE_P(Niveles, Gasto, testing::Values(
    CasoGasto{"ninguna", 2400, 0, 2400},
    CasoGasto{"ninguna", 2400, 999, 2400},
    CasoGasto{"ninguna", -7, 175, -7},
    CasoGasto{"muy ligera", 2400, 7, 2450},  // 150 * 1 + 100 * 23
    CasoGasto{"ligera", 2400, 14, 2700},     // 250 * 2 + 100 * 22
    CasoGasto{"moderada", 2400, 21, 3600},   // 500 * 3 + 100 * 21
    CasoGasto{"pesada", 2400, 27, 4200},     // 700 * 3 + 100 * 21, 27 div 7 = 3
    CasoGasto{"pesada", 2400, 168, 16800},   // h = 24, b = 0
    CasoGasto{"pesada", 2400, 174, 16800},
    CasoGasto{"pesada", 2400, 175, 17400},   // h = 25: 700 * 25 - 100
    CasoGasto{"muy ligera", 2400, 999, 9500},  // h = 142: 150 * 142 - 100 * 118
    CasoGasto{"muy ligera", 2400, -13, 2350},   // h = -1 (not -2): -150 + 2500
    CasoGasto{"muy ligera", -2400, 7, -2450},
    CasoGasto{"pesada", 0, 100, 0}));

// Several cases tell apart rounding each part and rounding the sum. "moderada" with 27 gives 22 +
// 22 = 44 where the sum would give 45, and "pesada" with 26 gives 46 + 20 = 66 where the sum would
// give 65.
INSTANTIATE_TEST_SUITE_P(Redondeo, Gasto, testing::Values(
    // 1719 * 1.5 / 24 * 5 = 537.1875 -> 537; 1719 / 24 * 19 = 1360.875 -> 1361
    CasoGasto{"muy ligera", 1719, 40, 1898},
    // 1719 * 2.5 / 24 * 5 = 895.3125 -> 895; 1361 as above
    CasoGasto{"ligera", 1719, 35, 2256},
    // 429.75 -> 430; 1719 / 24 * 20 = 1432.5 -> 1432 (tie to even)
    CasoGasto{"muy ligera", 1719, 28, 1862},
    // 125 / 24 * 12 = 62.5 -> 62; 25 / 24 * 12 = 12.5 -> 12; the sum 75 would give 75
    CasoGasto{"moderada", 25, 84, 74},
    // 135 / 24 * 4 = 22.5 -> 22; 27 / 24 * 20 = 22.5 -> 22
    CasoGasto{"moderada", 27, 28, 44},
    // 182 / 24 * 6 = 45.5 -> 46; 26 / 24 * 18 = 19.5 -> 20
    CasoGasto{"pesada", 26, 42, 66},
    // 40 * 2.5 / 24 is a hair above 4.1667, so * 15 gives 62.50000000000001 -> 63
    // (exactly 62.5 would give 62); 40 / 24 * 9 = 15
    CasoGasto{"ligera", 40, 105, 78}));

// Levels are matched exactly too: a capital, a trailing space or an empty text gives no result
// rather than the resting energy.
INSTANTIATE_TEST_SUITE_P(NivelDesconocido, Gasto, testing::Values(
    CasoGasto{"Ninguna", 2400, 0, std::nullopt},
    CasoGasto{"muy ligera ", 2400, 7, std::nullopt},
    CasoGasto{"", 2400, 7, std::nullopt},
    CasoGasto{"intensa", 2400, 7, std::nullopt}));

// The largest plus the smallest 32-bit value is -1, which is why that result shows both parts
// being held before the addition. In the last case h is 0, so the active part vanishes and the
// result is the resting energy itself.
INSTANTIATE_TEST_SUITE_P(Desbordes, Gasto, testing::Values(
    // a = 2147483647 * 1.5 = 3.2e9 held at the limit, b = 0
    CasoGasto{"muy ligera", maximo, 168, maximo},
    // h = 142: a is far above, b far below 32 bits; each held, then added
    CasoGasto{"pesada", maximo, 999, -1},
    // 5 R = 2.5e9 is held at 2147483647 before the division:
    // 2147483647 / 24 = 89478485.29 -> 89478485, 500000000 / 24 * 23 -> 479166667
    CasoGasto{"moderada", 500000000, 7, 568645152},
    // h = 306783378: a far below, b far above 32 bits
    CasoGasto{"pesada", minimo, maximo, -1},
    CasoGasto{"ligera", minimo, 0, minimo}));

// Up to 6 weekly hours h is 0, and R / 24 * 24 must round back to R. The values are not multiples
// of 24, so the division leaves a fraction, and one of them is negative.
TEST(GastoSinHoras, CeroASeisHorasDanLaEnergiaEnReposo)
{
    for (const std::string_view nivel : {"muy ligera", "ligera", "moderada", "pesada"})
        for (const std::int32_t reposo : {1719, 1, 2401, -37})
            for (std::int32_t horas = 0; horas <= 6; ++horas)
                EXPECT_EQ(gasto_por_actividad(nivel, reposo, horas), reposo)
                    << nivel << ' ' << reposo << ' ' << horas;
}

// ---- Exercise energy and the whole routine --------------------------------------

class Ejercicios : public testing::Test {
protected:
    // Writes to the slot just past the current count and then advances it. There is no bounds
    // check, so a test must stay within the table's 513 slots; setting num_ejercicios to 0 starts
    // again from the first slot.
    void anadir(std::string_view nombre, std::int32_t minutos)
    {
        modelo->ejercicios[modelo->num_ejercicios] = {std::string(nombre), minutos};
        ++modelo->num_ejercicios;
    }

    // gtest builds a new fixture for each test, so no entries carry over. Tests set just the
    // fields they need and rely on the rest starting at 0, as
    // NivelDesconocidoConservaElGastoDeActividad does with ajuste_objetivo.
    std::unique_ptr<Modelo> modelo = std::make_unique<Modelo>();
};

TEST_F(Ejercicios, ListaVaciaNoGasta)
{
    // A weight other than 0 makes sure that the 0 below comes from the empty list.
    modelo->peso_actual = 70;
    EXPECT_EQ(gasto_de_ejercicios(*modelo), 0);
}

TEST_F(Ejercicios, CadaEjercicioConSuCoeficiente)
{
    // 100 min * 70 kg = 7000; 7000 * c / 7 = 1000 * c.
    modelo->peso_actual = 70;
    for (const Conocido& e : ejercicios_de_la_lista) {
        // Restarts the list so that each exercise is measured alone; otherwise the earlier ones
        // would add to the sum.
        modelo->num_ejercicios = 0;
        anadir(e.nombre, 100);
        EXPECT_EQ(gasto_de_ejercicios(*modelo), e.por_mil) << e.nombre;
    }
}

TEST_F(Ejercicios, CorrerSesentaMinutos)
{
    modelo->peso_actual = 70;
    anadir("correr", 60);
    EXPECT_EQ(gasto_de_ejercicios(*modelo), 121);  // 4200 * 0.202 = 848.4 -> 848; 848 div 7
}

TEST_F(Ejercicios, MinutosNegativosTruncanHaciaCero)
{
    modelo->peso_actual = 70;
    anadir("correr", -60);
    EXPECT_EQ(gasto_de_ejercicios(*modelo), -121);  // -848 / 7 = -121.1, not -122
}

TEST_F(Ejercicios, NombresParecidosNoSuman)
{
    modelo->peso_actual = 70;
    anadir("Caminar lento", 1000);
    anadir("caminar lento ", 1000);
    anadir("caminar rapido", 1000);
    anadir("", 1000);
    EXPECT_EQ(gasto_de_ejercicios(*modelo), 0);
    // A valid entry after the four unmatched ones shows that they are skipped and do not end the
    // scan.
    anadir("caminar lento", 100);
    EXPECT_EQ(gasto_de_ejercicios(*modelo), 79);  // 7000 * 0.079 = 553; 553 div 7
}

TEST_F(Ejercicios, CadaEntradaSeRedondeaAntesDeSumar)
{
    // 5 min * 1 kg * 0.1 = 0.5 -> 0 (tie to even); summed first, 14 of them
    // would give 7 and so 1 kcal per day.
    modelo->peso_actual = 1;
    // With a weight of 1 the product equals the minutes, which puts each entry exactly on a half.
    for (int i = 0; i < 14; ++i)
        anadir("caminar r\xE1pido", 5);
    EXPECT_EQ(gasto_de_ejercicios(*modelo), 0);
    // 15 * 0.1 = 1.5 -> 2; 14 * 2 = 28 more, 28 div 7 = 4
    for (int i = 0; i < 14; ++i)
        anadir("caminar r\xE1pido", 15);
    EXPECT_EQ(gasto_de_ejercicios(*modelo), 4);
}

TEST_F(Ejercicios, SoloHastaLaCuenta)
{
    modelo->peso_actual = 70;
    anadir("correr", 60);
    // Written directly, without advancing the count. If it were read, its 84840 would raise the
    // result to (848 + 84840) / 7 = 12241.
    modelo->ejercicios[1] = {"correr", 6000};  // a slot past the list
    EXPECT_EQ(gasto_de_ejercicios(*modelo), 121);
    modelo->peso_actual = 0;
    EXPECT_EQ(gasto_de_ejercicios(*modelo), 0);
}

TEST_F(Ejercicios, ValoresEnormesSinDesbordar)
{
    // 2147483647 * 2147483647 needs 64 bits; times 0.21 it is held at the limit.
    modelo->peso_actual = maximo;
    anadir("subir escaleras", maximo);
    EXPECT_EQ(gasto_de_ejercicios(*modelo), 306783378);  // 2147483647 div 7
    modelo->num_ejercicios = 0;
    // Minutes at the lower limit times the largest weight go far below 32 bits, so the entry is
    // held at the minimum before the division.
    anadir("subir escaleras", minimo);
    EXPECT_EQ(gasto_de_ejercicios(*modelo), -306783378);  // -2147483648 div 7
    // The whole table full of them: the weekly sum leaves 32 bits before dividing.
    for (auto& ejercicio : modelo->ejercicios)
        ejercicio = {"subir escaleras", maximo};
    // The count is a 16-bit field, hence the explicit conversion from the table's size.
    modelo->num_ejercicios = static_cast<std::uint16_t>(modelo->ejercicios.size());
    // The sum is about 1.1e12 and still about 1.6e11 after dividing by 7, so the daily figure
    // itself has to be held at the limit.
    EXPECT_EQ(gasto_de_ejercicios(*modelo), maximo);  // 513 * 2147483647 / 7
}

TEST_F(Ejercicios, CuentaMayorQueLaTablaNoLeeFuera)
{
    // 7 min * 10 kg * 0.202 = 14.14 -> 14 per slot; 513 * 14 = 7182; div 7 = 1026
    modelo->peso_actual = 10;
    for (auto& ejercicio : modelo->ejercicios)
        ejercicio = {"correr", 7};
    // A count beyond the 513 slots; stopping at the table's end gives 1026, whereas 600 entries of
    // 14 would give 1200.
    modelo->num_ejercicios = 600;
    EXPECT_EQ(gasto_de_ejercicios(*modelo), 1026);
}

// Gathers the six figures that calcular_actividad leaves in the model, so that one comparison
// covers them together and a failure prints them side by side.
struct Recomendado {
    std::int32_t gasto_ejercicio;
    std::int32_t gasto_actividad;
    std::int32_t energia;
    std::int32_t grasas;
    std::int32_t carbohidratos;
    std::int32_t proteinas;
    bool operator==(const Recomendado&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Recomendado& r)
{
    return os << "{ejercicio " << r.gasto_ejercicio << ", actividad " << r.gasto_actividad
              << ", E " << r.energia << ", grasas " << r.grasas << ", carbohidratos "
              << r.carbohidratos << ", proteinas " << r.proteinas << '}';
}

Recomendado leer(const Modelo& m)
{
    // The values fill Recomendado by position. They share one type, so a swapped pair would still
    // compile and the order has to follow the struct.
    return {m.gasto_ejercicio, m.gasto_actividad, m.energia_recomendada,
            m.grasas_recomendadas, m.carbohidratos_recomendados, m.proteinas_recomendadas};
}

TEST_F(Ejercicios, EjemploCompleto)
{
    modelo->energia_reposo = 1719;
    modelo->peso_actual = 70;
    modelo->ajuste_objetivo = 500;
    anadir("correr", 60);
    // 40 weekly hours make h = 5, the same case as the first of the Redondeo suite, which gives
    // 1898.
    calcular_actividad(*modelo, "muy ligera", 40);
    // E = 121 + 1898 - 500 = 1519; 15.19 * 25 / 9 = 42.19; 15.19 * 60 / 4 = 227.85;
    // 15.19 * 15 / 4 = 56.96
    EXPECT_EQ(leer(*modelo), (Recomendado{121, 1898, 1519, 42, 228, 57}));
}

TEST_F(Ejercicios, NivelDesconocidoConservaElGastoDeActividad)
{
    modelo->energia_reposo = 1719;
    modelo->gasto_actividad = 2000;
    // A stale value that must be replaced by 79, in contrast to gasto_actividad, which must keep
    // its 2000.
    modelo->gasto_ejercicio = 999;
    modelo->peso_actual = 70;
    anadir("caminar lento", 100);
    calcular_actividad(*modelo, "Moderada", 70);
    // E = 79 + 2000 = 2079; 20.79 * 25 / 9 = 57.75; 20.79 * 60 / 4 = 311.85;
    // 20.79 * 15 / 4 = 77.96
    EXPECT_EQ(leer(*modelo), (Recomendado{79, 2000, 2079, 58, 312, 78}));
}

// The list stays empty, so gasto_ejercicio is 0 and the energy can be set exactly through the
// resting energy and the adjustment. Rows sit on or next to a rounding tie, or at the 32-bit
// limits.
TEST_F(Ejercicios, Recomendaciones)
{
    struct Caso {
        std::int32_t reposo;
        std::int32_t ajuste;
        Recomendado esperado;
    };
    // "ninguna" so that gasto_actividad is R and E = R - ajuste.
    const Caso casos[] = {
        {2000, 0, {0, 2000, 2000, 56, 300, 75}},      // 500 / 9 = 55.56
        {100, 500, {0, 100, -400, -11, -60, -15}},    // negative, shown as they come
        {18, 0, {0, 18, 18, 0, 3, 1}},                // grasas 0.5 -> 0; 2.7; 0.675
        {54, 0, {0, 54, 54, 2, 8, 2}},                // grasas 1.5 -> 2; 8.1; 2.025
        {30, 0, {0, 30, 30, 1, 4, 1}},                // carbohidratos 4.5 -> 4
        {120, 0, {0, 120, 120, 3, 18, 4}},            // proteinas 4.5 -> 4
        {-18, 0, {0, -18, -18, 0, -3, -1}},           // grasas -0.5 -> 0
        // In binary 4.14 * 25 is 103.49999999999999, so grasas 11.4999 -> 11 where
        // 414 / 36 = 11.5 would give 12; 62.1; 15.525
        {414, 0, {0, 414, 414, 11, 62, 16}},
        // 4.1 * 60 = 245.99999999999997: carbohidratos just under 61.5 -> 61
        {410, 0, {0, 410, 410, 11, 61, 15}},
        // 16.4 * 15 = 245.99999999999997: proteinas just under 61.5 -> 61
        {1640, 0, {0, 1640, 1640, 46, 246, 61}},
        // E held at the limit: 21474836.47 * 25 / 9 = 59652323.53,
        // * 60 / 4 = 322122547.05, * 15 / 4 = 80530636.76
        {maximo, -500, {0, maximo, maximo, 59652324, 322122547, 80530637}},
        // -21474836.48: -59652323.56, -322122547.2, -80530636.8
        {minimo, 500, {0, minimo, minimo, -59652324, -322122547, -80530637}},
    };
    for (const Caso& c : casos) {
        modelo->energia_reposo = c.reposo;
        modelo->ajuste_objetivo = c.ajuste;
        // The same model is used for all rows, which works because a known level makes the call
        // rewrite the six figures. The 40 hours have no effect with "ninguna".
        calcular_actividad(*modelo, "ninguna", 40);
        EXPECT_EQ(leer(*modelo), c.esperado) << c.reposo << ' ' << c.ajuste;
    }
}

} // namespace
} // namespace comedal
