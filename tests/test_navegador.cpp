/*
 * Checks the food browser's lookups against a small table built in memory: which icon a food's fat
 * earns, which slots a category or a typed search lists, and which slot a name stands for. The
 * lists hold slot numbers in table order. The lookups see only the first num_alimentos slots, so a
 * food counts only once that number covers it. Categories and exact names compare by bytes, while
 * the search folds case and accents.
 */
#include "food/navegador.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace comedal;

namespace {

using Indices = std::vector<std::uint16_t>;

struct CasoIcono {
    std::int32_t grasas;
    std::int32_t porcion;
    int icono;
};

class IconoGrasa : public testing::TestWithParam<CasoIcono> {};

TEST_P(IconoGrasa, SegunLaMitadDeLaPorcion)
{
    TAlimento alimento;
    alimento.grasas = GetParam().grasas;
    alimento.porcion = GetParam().porcion;
    EXPECT_EQ(icono_grasa(alimento), GetParam().icono)
        << "grasas " << alimento.grasas << ", porcion " << alimento.porcion;
}

// Four times maximo wraps to -4 in 32 bits and four times minimo wraps to 0, so both extremes
// would fall on the wrong side of the first test if the product were not made in a wider type.
constexpr std::int32_t maximo = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t minimo = std::numeric_limits<std::int32_t>::min();

// The rows fix the tests and their order, with h as half the portion, truncated: four times the
// fat below h gives 0, then fat below h gives 1, equal to h gives 0 and more gives 2. For 9 of 20,
// h is 10, 36 is not below it and 9 is, so 1. The order shows in -3 of -20: -3 exceeds h = -10,
// yet the result is 0 because -12 is below -10 and is tested first.
INSTANTIATE_TEST_SUITE_P(Tabla, IconoGrasa, testing::Values(
    CasoIcono{10, 20, 0},   // exactly half: low, not moderate or high
    CasoIcono{11, 20, 2},
    CasoIcono{9, 20, 1},
    CasoIcono{2, 20, 0},    // 4 x 2 = 8 < 10
    CasoIcono{3, 20, 1},    // 4 x 3 = 12 reaches 10
    CasoIcono{0, 20, 0},
    CasoIcono{10, 21, 0},   // half of 21 truncates to 10
    CasoIcono{11, 21, 2},
    CasoIcono{0, 3, 0},     // h = 1: 4 x 0 < 1
    CasoIcono{1, 0, 2},
    CasoIcono{1, 1, 2},
    CasoIcono{500, 1, 2},
    CasoIcono{0, 0, 0},
    CasoIcono{0, 1, 0},
    // Negative values follow the same three tests.
    CasoIcono{-1, 20, 0},
    CasoIcono{-1, 0, 0},
    CasoIcono{0, -20, 2},
    CasoIcono{-2, -20, 2},  // 4 x -2 = -8 is not below -10
    CasoIcono{-3, -20, 0},
    CasoIcono{-10, -20, 0},
    CasoIcono{-11, -20, 0},
    CasoIcono{0, -1, 0},    // -1 div 2 truncates to 0, not -1
    // Four times the fat must not wrap around.
    CasoIcono{600000000, 2000000000, 1},
    CasoIcono{maximo, maximo, 2},
    CasoIcono{minimo, 0, 0}));

class Navegador : public testing::Test {
protected:
    // The number beside each call is the slot the food lands in. The expected lists below are made
    // of those numbers, so a food inserted in the middle shifts them.
    void SetUp() override
    {
        agregar("Pan", "cereales b\xE1sicos");                // 0
        agregar("Aceite de oliva", "aceites y grasas");       // 1
        agregar("Pan integral", "Cereales b\xE1sicos");       // 2: capital C
        agregar("Arroz", "cereales basicos");                 // 3: no accent
        agregar("Pasta", "cereales b\xE1sicos ");             // 4: trailing blank
        agregar("Mantequilla", "aceites y grasas");           // 5
        agregar("Pan", "dulces");                             // 6: same name as 0
        agregar("Papa", "vegetales");                         // 7
        agregar("Empanada gallega", "platos espa\xF1oles");   // 8
        agregar("Lim\xF3n", "frutas");                        // 9
        agregar("aaab", "preparados");                        // 10
        agregar("Galleta", "cereales b\xE1sicos");            // 11
        // Stale slot past the count: never part of the list.
        modelo->alimentos[modelo->num_alimentos].nombre = "Pan";
        modelo->alimentos[modelo->num_alimentos].categoria = "cereales b\xE1sicos";
    }

    void agregar(const std::string& nombre, const std::string& categoria)
    {
        TAlimento& alimento = modelo->alimentos[modelo->num_alimentos++];
        alimento.nombre = nombre;
        alimento.categoria = categoria;
    }

    std::unique_ptr<Modelo> modelo = std::make_unique<Modelo>();
};

TEST_F(Navegador, CategoriaExactaEnOrdenDeTabla)
{
    // Slots 2, 3 and 4 stay out for a capital letter, a missing accent and a trailing blank.
    EXPECT_EQ(alimentos_de_categoria(*modelo, "cereales b\xE1sicos"), (Indices{0, 11}));
    EXPECT_EQ(alimentos_de_categoria(*modelo, "aceites y grasas"), (Indices{1, 5}));
    EXPECT_EQ(alimentos_de_categoria(*modelo, "dulces"), (Indices{6}));
    // Each of these differs from a stored category only in case, accent or
    // a blank, so nothing is listed under it.
    EXPECT_EQ(alimentos_de_categoria(*modelo, "CEREALES B\xC1SICOS"), Indices{});
    EXPECT_EQ(alimentos_de_categoria(*modelo, "cereales basicos "), Indices{});
    EXPECT_EQ(alimentos_de_categoria(*modelo, "platos espa\xD1oles"), Indices{});
    EXPECT_EQ(alimentos_de_categoria(*modelo, "frutas "), Indices{});
    EXPECT_EQ(alimentos_de_categoria(*modelo, "frutos secos"), Indices{});
    EXPECT_EQ(alimentos_de_categoria(*modelo, ""), Indices{});
}

TEST_F(Navegador, BusquedaPorLaReglaDeNombres)
{
    // "Papa" breaks the match at its second P, which is not tried again.
    EXPECT_EQ(buscar_alimentos(*modelo, "pan"), (Indices{0, 2, 6, 8}));
    EXPECT_EQ(buscar_alimentos(*modelo, "PAN"), (Indices{0, 2, 6, 8}));
    EXPECT_EQ(buscar_alimentos(*modelo, "limon"), (Indices{9}));
    EXPECT_EQ(buscar_alimentos(*modelo, "LIM\xD3N"), (Indices{9}));
    // In AAAB the first two letters match, the third breaks the match against B and is used up,
    // and the last B cannot start a new one.
    EXPECT_EQ(buscar_alimentos(*modelo, "aab"), Indices{});
    // The second A breaks the match, the third starts it again and B completes it.
    EXPECT_EQ(buscar_alimentos(*modelo, "ab"), (Indices{10}));
    EXPECT_EQ(buscar_alimentos(*modelo, "aaab"), (Indices{10}));
    EXPECT_EQ(buscar_alimentos(*modelo, "ga"), (Indices{8, 11}));
    EXPECT_EQ(buscar_alimentos(*modelo, "a"), (Indices{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
    EXPECT_EQ(buscar_alimentos(*modelo, "Pan integral y mas"), Indices{});
    EXPECT_EQ(buscar_alimentos(*modelo, "pescado"), Indices{});
}

// An empty pattern counts as contained in a name, so without a case of its own the search would
// list the whole table.
TEST_F(Navegador, BusquedaVaciaNoListaNada)
{
    EXPECT_EQ(buscar_alimentos(*modelo, ""), Indices{});
}

// Slots 0 and 6 share a name and the later one wins. Since 0 is also the answer for no match, a
// caller that must tell the two apart has to compare the name in slot 0.
TEST_F(Navegador, UltimoConElMismoNombreExacto)
{
    EXPECT_EQ(ultimo_con_nombre(*modelo, "Pan"), 6);
    EXPECT_EQ(ultimo_con_nombre(*modelo, "Aceite de oliva"), 1);
    EXPECT_EQ(ultimo_con_nombre(*modelo, "Galleta"), 11);
    EXPECT_EQ(ultimo_con_nombre(*modelo, "Lim\xF3n"), 9);
    // Case, accents and length are significant; no match means slot 0.
    EXPECT_EQ(ultimo_con_nombre(*modelo, "Limon"), 0);
    EXPECT_EQ(ultimo_con_nombre(*modelo, "LIM\xD3N"), 0);
    EXPECT_EQ(ultimo_con_nombre(*modelo, "galleta"), 0);
    EXPECT_EQ(ultimo_con_nombre(*modelo, "Galleta "), 0);
    EXPECT_EQ(ultimo_con_nombre(*modelo, "Gallet"), 0);
    EXPECT_EQ(ultimo_con_nombre(*modelo, ""), 0);
}

TEST(NavegadorVacio, NadaQueListarNiBuscar)
{
    auto modelo = std::make_unique<Modelo>();
    // Slot 0 is filled but the count is left as a new Modelo has it, so the food must stay unseen.
    modelo->alimentos[0].nombre = "Pan";
    modelo->alimentos[0].categoria = "dulces";
    EXPECT_EQ(alimentos_de_categoria(*modelo, "dulces"), Indices{});
    EXPECT_EQ(buscar_alimentos(*modelo, "pan"), Indices{});
    EXPECT_EQ(ultimo_con_nombre(*modelo, "Pan"), 0);
}

TEST(NavegadorLleno, TodaLaTablaYSoloElla)
{
    auto modelo = std::make_unique<Modelo>();
    for (auto& alimento : modelo->alimentos) {
        alimento.nombre = "Pan";
        alimento.categoria = "dulces";
    }
    modelo->num_alimentos = capacidad_alimentos;
    EXPECT_EQ(alimentos_de_categoria(*modelo, "dulces").size(), capacidad_alimentos);
    EXPECT_EQ(buscar_alimentos(*modelo, "pan").size(), capacidad_alimentos);
    EXPECT_EQ(ultimo_con_nombre(*modelo, "Pan"), capacidad_alimentos - 1);
    // A count past the slots must not read outside the table.
    modelo->num_alimentos = capacidad_alimentos + 5;
    EXPECT_EQ(buscar_alimentos(*modelo, "pan").size(), capacidad_alimentos);
    EXPECT_EQ(ultimo_con_nombre(*modelo, "Pan"), capacidad_alimentos - 1);
}

} // namespace
