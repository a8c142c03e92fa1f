/*
 * Pins down how text becomes a number and a number becomes text: what the integer and decimal
 * parsers refuse, how a double is rounded and held within 32 bits, and how an integer is written.
 * The parser tests walk tables where nullopt marks text to refuse, and a failure quotes the text
 * at fault.
 */
#include "core/texto.h"

#include <gtest/gtest.h>

#include <limits>

using namespace comedal;

TEST(EnteroDeTexto, AceptaSoloEnterosDe32Bits)
{
    struct Caso {
        const char* texto;
        std::optional<std::int32_t> valor;
    };
    // Leading spaces pass but trailing ones do not, and the whole text must be a number: "1.5"
    // gives nothing rather than 1. One past either limit is refused, not clamped.
    const Caso casos[] = {
        {"0", 0},
        {"250", 250},
        {"-7", -7},
        {"+12", 12},
        {"007", 7},
        {"   42", 42},
        {"  -3", -3},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"12 ", std::nullopt},
        {"1/", std::nullopt},
        {"1.5", std::nullopt},
        {"/8", std::nullopt},
        {"- 3", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(entero_de_texto(caso.texto), caso.valor) << '"' << caso.texto << '"';
}

TEST(DecimalDeTexto, SigueElSeparadorDelUsuario)
{
    struct Caso {
        const char* texto;
        char separador;
        std::optional<double> valor;
    };
    // Spaces on both sides and exponents are accepted here. The other separator is refused, so
    // "72.6" with ',' never turns into 72.
    const Caso casos[] = {
        {"72,6", ',', 72.6},
        {"72.6", ',', std::nullopt},
        {"72.6", '.', 72.6},
        {"72,6", '.', std::nullopt},
        {"70", ',', 70.0},
        {"-70,5", ',', -70.5},
        {"+1,5", ',', 1.5},
        {",5", ',', 0.5},
        {"5,", ',', 5.0},
        {" 70 ", ',', 70.0},
        {"1e2", ',', 100.0},
        {"1,5E-1", ',', 0.15},
        {"", ',', std::nullopt},
        {",", ',', std::nullopt},
        {"abc", ',', std::nullopt},
        {"7O", ',', std::nullopt},
        {"1,000,5", ',', std::nullopt},
        {"1e", ',', std::nullopt},
        {"1e999", ',', std::nullopt},
        {"inf", '.', std::nullopt},
        {"nan", '.', std::nullopt},
    };
    for (const Caso& caso : casos) {
        const auto valor = decimal_de_texto(caso.texto, caso.separador);
        // Must stop on a mismatch: the code below reads *caso.valor after testing only valor.
        ASSERT_EQ(valor.has_value(), caso.valor.has_value()) << '"' << caso.texto << '"';
        if (valor) {
            EXPECT_DOUBLE_EQ(*valor, *caso.valor) << '"' << caso.texto << '"';
        }
    }
}

TEST(Redondear, EmpataAlPar)
{
    // A half goes to the even neighbour, so 72.5 gives 72 where rounding half up would give 73.
    EXPECT_EQ(redondear(72.5), 72);
    EXPECT_EQ(redondear(73.5), 74);
    EXPECT_EQ(redondear(72.6), 73);
    EXPECT_EQ(redondear(49.5), 50);
    EXPECT_EQ(redondear(-0.5), 0);
    EXPECT_EQ(redondear(-1.5), -2);
    EXPECT_EQ(redondear(-2.5), -2);
    EXPECT_EQ(redondear(0.49999999), 0);
}

TEST(Redondear, SaturaFueraDe32Bits)
{
    // C++ leaves converting an out-of-range double to an integer undefined, so the results are
    // fixed here: the nearest limit, and 0 for NaN.
    EXPECT_EQ(redondear(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(redondear(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(redondear(std::numeric_limits<double>::quiet_NaN()), 0);
    // The low 32 bits of 2^40 are all zero, so plain truncation would show up as 0.
    EXPECT_EQ(saturar(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(saturar(-(std::int64_t{1} << 40)), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(saturar(-5), -5);
}

TEST(EnteroATexto, DecimalConSignoMenos)
{
    EXPECT_EQ(entero_a_texto(0), "0");
    EXPECT_EQ(entero_a_texto(-121), "-121");
    EXPECT_EQ(entero_a_texto(1719), "1719");
}
