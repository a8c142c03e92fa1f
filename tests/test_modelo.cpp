#include "core/modelo.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace comedal;

namespace {

TAlimento alimento(const char* nombre, std::int32_t energia)
{
    TAlimento a;
    a.nombre = nombre;
    a.categoria = "dulces";
    a.energia = energia;
    a.resto = "/extra";
    return a;
}

} // namespace

// The table stores its slots in blocks made on first write; it must still read
// as capacidad_alimentos slots, each on its own, wherever a block starts.
TEST(TablaAlimentos, CadaHuecoEsSuyoEnTodosLosBloques)
{
    auto modelo = std::make_unique<Modelo>();
    const Modelo& leido = *modelo;
    const std::size_t huecos[] = {0, TablaAlimentos::por_bloque - 1, TablaAlimentos::por_bloque,
                                  capacidad_alimentos - 1};
    // Never written: empty, whether read or not.
    for (std::size_t i : huecos)
        EXPECT_TRUE(leido.alimentos[i].nombre.empty()) << i;
    for (std::size_t i : huecos)
        modelo->alimentos[i] = alimento("Pan", static_cast<std::int32_t>(i) + 1);
    for (std::size_t i : huecos) {
        EXPECT_EQ(leido.alimentos[i].energia, static_cast<std::int32_t>(i) + 1) << i;
        EXPECT_EQ(&leido.alimentos[i], &modelo->alimentos[i]) << i;
    }
    EXPECT_TRUE(leido.alimentos[1].nombre.empty());
    EXPECT_EQ(leido.alimentos[1].energia, 0);
}

TEST(TablaAlimentos, SeRecorreEnteraYEnOrden)
{
    auto modelo = std::make_unique<Modelo>();
    modelo->alimentos[capacidad_alimentos - 1] = alimento("Queso", 7);
    std::size_t vistos = 0;
    std::int32_t energia = 0;
    for (const TAlimento& a : std::as_const(*modelo).alimentos) {
        ++vistos;
        energia = a.energia;
    }
    EXPECT_EQ(vistos, capacidad_alimentos);
    EXPECT_EQ(energia, 7);
    // Written through the loop, every slot holds what it was given.
    std::int32_t n = 0;
    for (TAlimento& a : modelo->alimentos)
        a.energia = n++;
    EXPECT_EQ(modelo->alimentos[TablaAlimentos::por_bloque + 3].energia,
              static_cast<std::int32_t>(TablaAlimentos::por_bloque) + 3);
}

// A copy of the model (a report, a test's "before") owns its foods.
TEST(TablaAlimentos, LaCopiaEsIndependiente)
{
    auto modelo = std::make_unique<Modelo>();
    modelo->alimentos[3] = alimento("Pan", 250);
    auto copia = std::make_unique<Modelo>(*modelo);
    modelo->alimentos[3].nombre = "Queso";
    modelo->alimentos[600] = alimento("Leche", 60);
    EXPECT_EQ(copia->alimentos[3].nombre, "Pan");
    EXPECT_EQ(copia->alimentos[3].resto, "/extra");
    EXPECT_TRUE(std::as_const(*copia).alimentos[600].nombre.empty());
    *copia = *modelo;
    EXPECT_EQ(copia->alimentos[3].nombre, "Queso");
    EXPECT_EQ(copia->alimentos[600].energia, 60);
    // The copy shares its blocks until one side writes.
    copia->alimentos[601].energia = 61;
    copia->alimentos[600].energia = 62;
    EXPECT_EQ(std::as_const(*modelo).alimentos[600].energia, 60);
    EXPECT_EQ(std::as_const(*modelo).alimentos[601].energia, 0);
    *modelo = Modelo{};
    EXPECT_EQ(copia->alimentos[600].nombre, "Leche");
}

// A food's texts are kept compactly (the name inside the record, the category
// shared, the line's tail only when there is one); each must still hold any
// bytes it is given, up to its limit, and belong to its own food.
TEST(TAlimento, LosTextosGuardanSusBytesYSonDeCadaAlimento)
{
    struct Caso {
        std::string dado;
        std::string guardado;  // what the name keeps
    };
    const Caso casos[] = {
        {"", ""},
        {"Pan", "Pan"},
        {std::string("Caf\xE9\0con leche", 14), std::string("Caf\xE9\0con leche", 14)},
        {std::string(max_nombre, 'n'), std::string(max_nombre, 'n')},
        {"\xD1" + std::string(max_nombre, 'a'), "\xD1" + std::string(max_nombre - 1, 'a')},
    };
    for (const Caso& caso : casos) {
        TAlimento a;
        a.nombre = caso.dado;
        a.categoria = caso.dado;
        a.resto = caso.dado;
        EXPECT_EQ(a.nombre, caso.guardado) << caso.dado;
        EXPECT_EQ(a.nombre.size(), caso.guardado.size());
        // A category or a tail is kept whole: the reader and the editor cut
        // categories to their own limit.
        EXPECT_EQ(a.categoria, caso.dado);
        EXPECT_EQ(a.resto, caso.dado);
        EXPECT_EQ(a.resto.empty(), caso.dado.empty());
    }

    TAlimento a;
    a.nombre = "Pan";
    a.categoria = "dulces";
    a.resto = "\rQueso/lacteos/1/1/1/1/1/";
    TAlimento b = a;
    b.nombre = "Bollo";
    b.categoria = "frutas";
    b.resto = "/extra";
    EXPECT_EQ(a.nombre, "Pan");
    EXPECT_EQ(a.categoria, "dulces");
    EXPECT_EQ(a.resto, "\rQueso/lacteos/1/1/1/1/1/");
    b = a;
    EXPECT_EQ(b.resto, a.resto);
    a.resto = "";
    EXPECT_EQ(b.resto, "\rQueso/lacteos/1/1/1/1/1/");
    // Moved from, a tail leaves nothing behind to write twice.
    TAlimento c = std::move(b);
    EXPECT_EQ(c.resto, "\rQueso/lacteos/1/1/1/1/1/");
}

// Foods on two threads (the start-up thread and the window) name the same
// categories at once; each must read back exactly what it was given.
TEST(TAlimento, LasCategoriasSeCompartenEntreHilos)
{
    constexpr int vueltas = 2000;
    const auto categoria = [](int hilo, int i) {
        return "cat " + std::to_string((i * 7 + hilo) % 37);
    };
    std::array<std::vector<TAlimento>, 2> hechos;
    {
        std::array<std::thread, 2> hilos;
        for (int h = 0; h < 2; ++h) {
            hilos[h] = std::thread([&, h] {
                hechos[h].resize(vueltas);
                for (int i = 0; i < vueltas; ++i)
                    hechos[h][i].categoria = categoria(h, i);
            });
        }
        for (auto& hilo : hilos)
            hilo.join();
    }
    for (int h = 0; h < 2; ++h) {
        for (int i = 0; i < vueltas; ++i)
            ASSERT_EQ(hechos[h][i].categoria, categoria(h, i)) << h << " " << i;
    }
    EXPECT_EQ(hechos[0][0].categoria, hechos[1][21].categoria);
}
