#include "core/modelo.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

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
    *modelo = Modelo{};
    EXPECT_EQ(copia->alimentos[600].nombre, "Leche");
}
