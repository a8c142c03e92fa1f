/*
 * Checks how names are folded and compared: single bytes of Windows-1252 text, whole names, and
 * the search for a pattern inside a text. The expected folding is written out by hand and tried on
 * all 256 byte values, and the later tests build on it. The search is a single pass that does not
 * go back, so it misses some patterns that are really there, and the tests hold it to exactly
 * those misses. A literal transcription of the scan is the reference for a large set of short
 * words.
 */
#include "core/nombres.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace comedal;

namespace {

// The only bytes that fold to something else; every other byte stays.
const std::map<std::uint8_t, std::uint8_t> plegados = [] {
    std::map<std::uint8_t, std::uint8_t> mapa;
    for (int c = 'a'; c <= 'z'; ++c)
        mapa[static_cast<std::uint8_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 'A');
    // The tilde survives folding, so n-tilde and n stay different letters while the accented
    // vowels below merge with the plain ones.
    mapa[0xF1] = 0xD1;  // n-tilde -> N-tilde
    mapa[0xE1] = 'A';
    mapa[0xC1] = 'A';
    mapa[0xE9] = 'E';
    mapa[0xC9] = 'E';
    mapa[0xED] = 'I';
    mapa[0xCD] = 'I';
    mapa[0xF3] = 'O';
    mapa[0xD3] = 'O';
    mapa[0xFA] = 'U';
    mapa[0xDA] = 'U';
    return mapa;
}();

TEST(PlegarByte, CadaByteDeLaTablaDeWindows1252)
{
    // An int counter is needed, since a one-byte counter would wrap at 255 and never end the loop.
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        const auto esperado = plegados.count(byte) ? plegados.at(byte) : byte;
        EXPECT_EQ(plegar_byte(byte), esperado) << "byte 0x" << std::hex << c;
    }
}

TEST(PlegarByte, LetrasQueNoSePliegan)
{
    // N-tilde, u/U-diaeresis, c/C-cedilla, grave and circumflex accents.
    for (std::uint8_t c : {0xD1, 0xFC, 0xDC, 0xE7, 0xC7, 0xE0, 0xC0, 0xE8, 0xC8, 0xEC,
                           0xF2, 0xF9, 0xE2, 0xEA, 0xF4, 0xE4, 0xF6})
        EXPECT_EQ(plegar_byte(c), c) << "byte 0x" << std::hex << int{c};
}

// Folding works one byte for one byte, a zero byte included, so positions in the folded and the
// stored name agree.
TEST(PlegarNombre, PliegaCadaByteYConservaLargo)
{
    std::string todos;
    for (int c = 0; c < 256; ++c)
        todos += static_cast<char>(c);
    const std::string original = todos;
    const std::string plegado = plegar_nombre(todos);
    ASSERT_EQ(plegado.size(), 256u);
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(static_cast<std::uint8_t>(plegado[c]),
                  plegar_byte(static_cast<std::uint8_t>(c)));
    }
    EXPECT_EQ(todos, original);

    // The literal is split because a hex escape takes every hex digit that follows, and the a
    // would become part of it.
    EXPECT_EQ(plegar_nombre("Lim\xF3n y pi\xF1" "a"), "LIMON Y PI\xD1" "A");
    EXPECT_EQ(plegar_nombre("ping\xFCino"), "PING\xFCINO");
    EXPECT_EQ(plegar_nombre(""), "");
}

// patron is looked for in texto, and only contiene depends on which is which. Names with mismo set
// also have contiene set, but not the reverse: pan is contained in empanada without being the same
// name.
struct CasoNombre {
    std::string patron;
    std::string texto;
    bool contiene;
    bool mismo;
};

class Nombres : public testing::TestWithParam<CasoNombre> {};

TEST_P(Nombres, ContieneYMismo)
{
    const CasoNombre& caso = GetParam();
    const std::string patron = caso.patron;
    const std::string texto = caso.texto;
    EXPECT_EQ(contiene_nombre(patron, texto), caso.contiene);
    EXPECT_EQ(mismo_nombre(patron, texto), caso.mismo);
    EXPECT_EQ(mismo_nombre(texto, patron), caso.mismo) << "mismo_nombre must be symmetric";
    // Callers keep showing and storing the stored name as it was.
    EXPECT_EQ(patron, caso.patron);
    EXPECT_EQ(texto, caso.texto);
}

constexpr char texto_sesenta[] =
    "Pechuga de pollo a la plancha con lim\xF3n y ensalada de ma\xEDz 2";
constexpr char texto_sesenta_mayusculas[] =
    "PECHUGA DE POLLO A LA PLANCHA CON LIMON Y ENSALADA DE MAIZ 2";
// Sixty characters and the closing zero make 61, so a slip in either text stops the build instead
// of quietly testing another length.
static_assert(sizeof(texto_sesenta) == 61 && sizeof(texto_sesenta_mayusculas) == 61);
const std::string sesenta = texto_sesenta;
const std::string sesenta_mayusculas = texto_sesenta_mayusculas;

// To follow a miss, take ABAC in ABABAC: A, B, A match, the second B breaks against C and is used
// up, the next A starts again and the final C breaks against B. An ordinary substring search would
// find it, so replacing the scan with one changes these rows.
INSTANTIATE_TEST_SUITE_P(Tabla, Nombres, testing::Values(
    // Empty texts.
    CasoNombre{"", "", true, true},
    CasoNombre{"", "pan", true, false},
    CasoNombre{"a", "", false, false},
    CasoNombre{"pan", "pa", false, false},
    // Misses of the scan: a broken partial match restarts after the
    // breaking character.
    CasoNombre{"aab", "aaab", false, false},
    CasoNombre{"ABAC", "ABABAC", false, false},
    CasoNombre{"ab", "aab", false, false},
    CasoNombre{"aab", "aaaab", false, false},
    CasoNombre{"pan", "papan", false, false},
    // Hits.
    CasoNombre{"na", "banana", true, false},
    CasoNombre{"ana", "banana", true, false},
    CasoNombre{"ab", "xab", true, false},
    CasoNombre{"aa", "aaa", true, false},
    CasoNombre{"bc", "abxbc", true, false},
    CasoNombre{"Pan", "PANADERIA", true, false},
    CasoNombre{"pan", "Pan integral", true, false},
    CasoNombre{"ab", "abzzz", true, false},
    CasoNombre{"pan", "empanada", true, false},
    CasoNombre{"1/2 l", "LECHE 1/2 L", true, false},
    // The order matters: the pattern is looked for in the text.
    CasoNombre{"Pan integral", "pan", false, false},
    // Case and the folded accents.
    CasoNombre{"pan", "PAN", true, true},
    CasoNombre{"limon", "LIM\xD3N", true, true},
    CasoNombre{"lim\xF3n", "LIMON", true, true},
    CasoNombre{"\xE1\xE9\xED\xF3\xFA", "\xC1\xC9\xCD\xD3\xDA", true, true},
    CasoNombre{"aeiou", "\xE1\xC9\xED\xD3\xFA", true, true},
    CasoNombre{"\xF1" "ame", "\xD1" "AME", true, true},
    CasoNombre{"\xD1" "ANDU", "\xF1" "and\xFA", true, true},
    // Letters that do not fold.
    CasoNombre{"ping\xFCino", "PINGUINO", false, false},
    CasoNombre{"ping\xFCino", "PING\xDCINO", false, false},
    CasoNombre{"nandu", "\xD1" "ANDU", false, false},
    CasoNombre{"\xF1", "N", false, false},
    CasoNombre{"\xE7", "\xC7", false, false},
    CasoNombre{"\xE7", "C", false, false},
    CasoNombre{"\xE0", "A", false, false},
    CasoNombre{"\xE0", "\xC0", false, false},
    CasoNombre{"caf\xE8", "CAFE", false, false},
    CasoNombre{"a b", "A  B", false, false},
    // Names at the 60-character limit.
    CasoNombre{sesenta, sesenta_mayusculas, true, true},
    CasoNombre{sesenta_mayusculas.substr(0, 59) + "X", sesenta, false, false},
    CasoNombre{sesenta + "!", sesenta, false, false},
    CasoNombre{"ensalada de ma\xCDZ 2", sesenta, true, false},
    CasoNombre{"2", sesenta, true, false}));

// The same four steps, transcribed with 1-based positions on folded copies.
bool escaneo_literal(const std::string& patron, const std::string& texto)
{
    const std::string p = plegar_nombre(patron);
    const std::string t = plegar_nombre(texto);
    // a is the 1-based pattern position wanted next. Once it passes the end it is not changed
    // again, so a match found early survives the rest of the text.
    std::size_t a = 1;
    if (!(t.empty() || t.size() < p.size())) {
        for (std::size_t k = 1; k <= t.size(); ++k) {
            if (a <= p.size()) {
                if (t[k - 1] == p[a - 1])
                    a = a + 1;
                else
                    a = 1;
            }
        }
    }
    // For an empty pattern a is 1 and the size 0, so it is found in any text, the empty one too.
    return a > p.size();
}

std::vector<std::string> todas_las_palabras(const std::string& letras, std::size_t maximo)
{
    std::vector<std::string> palabras{""};
    // The list grows while it is walked, so it goes by index: push_back can move the elements and
    // would leave an iterator dangling. With three letters and a limit of 3 it gives 1 + 3 + 9 +
    // 27 = 40 words, shortest first.
    for (std::size_t inicio = 0; inicio < palabras.size(); ++inicio) {
        if (palabras[inicio].size() == maximo)
            continue;
        for (char c : letras)
            palabras.push_back(palabras[inicio] + c);
    }
    return palabras;
}

TEST(ContieneNombre, CoincideConElEscaneoEnTodosLosTextosCortos)
{
    // 'a' and '\xE1' fold together, 'b' and 'B' too; 'c' never matches them.
    const auto patrones = todas_las_palabras("aB\xE1", 3);
    // Four letters up to length 6 give 5461 texts, so the 40 patterns make 218440 pairs.
    const auto textos = todas_las_palabras("ab\xE1" "c", 6);
    for (const auto& patron : patrones) {
        for (const auto& texto : textos) {
            const bool esperado = escaneo_literal(patron, texto);
            ASSERT_EQ(contiene_nombre(patron, texto), esperado)
                << "'" << patron << "' in '" << texto << "'";
            ASSERT_EQ(contiene_plegado(plegar_nombre(patron), plegar_nombre(texto)), esperado)
                << "'" << patron << "' in '" << texto << "' folded";
            ASSERT_EQ(mismo_nombre(patron, texto),
                      plegar_nombre(patron) == plegar_nombre(texto))
                << "'" << patron << "' = '" << texto << "'";
            // The scan never reports a pattern that is not there.
            if (esperado) {
                ASSERT_NE(plegar_nombre(texto).find(plegar_nombre(patron)), std::string::npos);
            }
        }
    }
}

} // namespace
