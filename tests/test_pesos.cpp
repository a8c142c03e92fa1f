/*
 * Checks the weight history: ISO dates become day numbers counted from 1970-01-01, typed weights
 * become whole grams, and the file text becomes a list of entries from which the text is written
 * again. Lines that can't be read stay in that list without a day, so they keep their place in the
 * text but bring no point to the chart. Registering a weight changes the same list, keeping its
 * dates in order and its dated entries within a capacity.
 */
#include "user/pesos.h"

#include <gtest/gtest.h>

using namespace comedal;

namespace {

// The optional is dereferenced unchecked, so the date passed in must be one that dia_de_fecha
// accepts.
std::int32_t dia(const char* fecha)
{
    return *dia_de_fecha(fecha);
}

} // namespace

TEST(FechaPesos, SoloFechasIsoPosibles)
{
    struct Caso {
        const char* texto;
        std::optional<std::int32_t> dia;
    };
    // 2024-02-29 is day 19782: 19723 days up to 2024-01-01, then 59 more. 2023 is not a leap year,
    // so its 29 February gives no day.
    const Caso casos[] = {
        {"1970-01-01", 0},     {"2024-02-29", 19782}, {"2026-12-16", 20803},
        {"2023-02-29", {}},    {"2026-13-01", {}},    {"16/12/26", {}},
        {"2026-12-6", {}},     {"2026/12/16", {}},    {"", {}},
        {"2026-12-16 ", {}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(dia_de_fecha(caso.texto), caso.dia) << caso.texto;
        if (caso.dia) {
            EXPECT_EQ(fecha_de_dia(*caso.dia), caso.texto);
        }
    }
}

TEST(PesoEnGramos, ComaDecimalSinCerosDeMas)
{
    EXPECT_EQ(gramos_de_texto("70,5", ','), 70500);
    EXPECT_EQ(gramos_de_texto("70.25", '.'), 70250);
    EXPECT_EQ(gramos_de_texto("0", ','), std::nullopt);
    EXPECT_EQ(gramos_de_texto("-3", ','), std::nullopt);
    EXPECT_EQ(gramos_de_texto("70kg", ','), std::nullopt);
    EXPECT_EQ(texto_de_gramos(70500), "70,5");
    EXPECT_EQ(texto_de_gramos(70000), "70");
    // The 5 g past 65 kg need their leading zeros: without them the text would be 65,5, half a
    // kilogram more.
    EXPECT_EQ(texto_de_gramos(65005), "65,005");
}

TEST(LeerPesos, VueltaExactaConLineasMalasGuardadas)
{
    // A bad date, a bad weight, an empty line and a lone LF all come back as
    // they were, the LF as CR LF.
    const std::string fichero = "2026-12-14;71,2\r\n14/12/26;70\r\n2026-12-15;setenta\r\n\r\n"
                                "2026-12-16;70\n";
    const HistorialPesos historial = leer_pesos(fichero);
    ASSERT_EQ(historial.entradas.size(), 5u);
    EXPECT_EQ(historial.entradas[0].dia, dia("2026-12-14"));
    EXPECT_EQ(historial.entradas[0].gramos, 71200);
    EXPECT_FALSE(historial.entradas[1].dia);
    EXPECT_FALSE(historial.entradas[2].dia);
    EXPECT_FALSE(historial.entradas[3].dia);
    EXPECT_EQ(texto_pesos(historial), "2026-12-14;71,2\r\n14/12/26;70\r\n2026-12-15;setenta\r\n"
                                      "\r\n2026-12-16;70\r\n");
    // Only dated lines reach the chart.
    EXPECT_EQ(puntos_pesos(historial).size(), 2u);
}

TEST(RegistrarPeso, UnaEntradaPorDiaEnOrdenDeFecha)
{
    HistorialPesos historial = leer_pesos("2026-12-10;72\r\nmal\r\n2026-12-12;71,5\r\n");
    // The result counts old entries dropped; replacing that day's 71,5 drops none.
    EXPECT_EQ(registrar_peso(historial, dia("2026-12-12"), 71000), 0u);
    EXPECT_EQ(registrar_peso(historial, dia("2026-12-13"), 70800), 0u);
    // A clock set back puts the day in its place.
    EXPECT_EQ(registrar_peso(historial, dia("2026-12-11"), 71900), 0u);
    EXPECT_EQ(texto_pesos(historial), "2026-12-10;72\r\nmal\r\n2026-12-11;71,9\r\n"
                                      "2026-12-12;71\r\n2026-12-13;70,8\r\n");
}

TEST(RegistrarPeso, PasadaLaCapacidadSeVanLosMasAntiguos)
{
    const std::int32_t primero = dia("2016-01-01");
    std::string fichero = "sin fecha\r\n";
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(capacidad_pesos); ++i)
        fichero += fecha_de_dia(primero + i) + ";80\r\n";
    HistorialPesos historial = leer_pesos(fichero);
    const std::int32_t nuevo = primero + static_cast<std::int32_t>(capacidad_pesos);
    // Capacity counts dated entries only: the undated first line survives, the oldest day goes,
    // and the list holds capacity plus one elements.
    EXPECT_EQ(registrar_peso(historial, nuevo, 79000), 1u);
    ASSERT_EQ(historial.entradas.size(), capacidad_pesos + 1);
    EXPECT_EQ(historial.entradas.front().linea, "sin fecha");
    EXPECT_EQ(historial.entradas[1].dia, primero + 1);
    EXPECT_EQ(historial.entradas.back().dia, nuevo);
    // Replacing a day drops nothing.
    EXPECT_EQ(registrar_peso(historial, nuevo, 78000), 0u);
}

TEST(PuntosPesos, MediaDeLosSieteDiasDeCalendario)
{
    // Days 1, 2, 8 and 9: on day 8 the window holds days 2..8, on day 9 days 8..9.
    const HistorialPesos historial = leer_pesos(
        "2026-01-01;70\r\n2026-01-02;72\r\n2026-01-08;74\r\n2026-01-09;76\r\n");
    const std::vector<PuntoPeso> puntos = puntos_pesos(historial);
    ASSERT_EQ(puntos.size(), 4u);
    EXPECT_DOUBLE_EQ(puntos[0].media_gramos, 70000);
    EXPECT_DOUBLE_EQ(puntos[1].media_gramos, 71000);
    // (72 + 74) / 2 = 73 kg: days without an entry are left out of the mean, not counted as zero.
    EXPECT_DOUBLE_EQ(puntos[2].media_gramos, 73000);
    EXPECT_DOUBLE_EQ(puntos[3].media_gramos, 75000);
}
