/*
 * Checks how foods are validated, added, replaced and deleted in the in-memory Modelo. The model
 * tests fill alimentos through tabla or by setting num_alimentos directly, call an editing
 * function and compare rows with esperar_igual. Slots from num_alimentos on do not count as foods,
 * whatever they hold, and several tests rest on that rule. The parametrised table needs no model:
 * it checks which texts rechazo_alimento refuses. The last test follows the extra bytes kept in
 * resto through a change and a deletion.
 */
#include "food/editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace comedal;

namespace {

struct CasoRechazo {
    std::string nombre;
    std::string categoria;
    Rechazo rechazo;
};

class RechazoAlimento : public testing::TestWithParam<CasoRechazo> {};

TEST_P(RechazoAlimento, SoloTextosQueSeLeenIgualDeBdaDat)
{
    const CasoRechazo& caso = GetParam();
    EXPECT_EQ(rechazo_alimento(caso.nombre, caso.categoria), caso.rechazo)
        << '"' << caso.nombre << "\" / \"" << caso.categoria << '"';
}

// In these rows an empty text, a slash at any position or a line-break character gets a text
// refused. A slash also separates the fields of a food line, as in Z/x/1/1/1/1/1/ further down, so
// a name holding one would be read back as two fields.
INSTANTIATE_TEST_SUITE_P(Tabla, RechazoAlimento, testing::Values(
    CasoRechazo{"Pan", "cereales b\xE1sicos", Rechazo::ninguno},
    CasoRechazo{"a", "b", Rechazo::ninguno},
    CasoRechazo{" ", " ", Rechazo::ninguno},
    CasoRechazo{"Caf\xE9 con leche (taza)", "bebidas no alcoholicas", Rechazo::ninguno},
    CasoRechazo{"", "frutas", Rechazo::nombre},
    CasoRechazo{"/", "frutas", Rechazo::nombre},
    CasoRechazo{"/Pan", "frutas", Rechazo::nombre},
    CasoRechazo{"Pan/integral", "frutas", Rechazo::nombre},
    CasoRechazo{"Pan/", "frutas", Rechazo::nombre},
    CasoRechazo{"Pan\r\nQueso", "frutas", Rechazo::nombre},
    CasoRechazo{"Pan\n", "frutas", Rechazo::nombre},
    CasoRechazo{"Pan", "", Rechazo::categoria},
    CasoRechazo{"Pan", "frutas/verduras", Rechazo::categoria},
    CasoRechazo{"Pan", "/", Rechazo::categoria},
    CasoRechazo{"Pan", "frutas\r", Rechazo::categoria},
    // The name is told first when both are wrong.
    CasoRechazo{"", "", Rechazo::nombre},
    CasoRechazo{"a/b", "c/d", Rechazo::nombre}));

// A table on the heap: the model is too large for a test's stack.
std::unique_ptr<Modelo> tabla(const std::vector<TAlimento>& alimentos)
{
    // The foods go straight into the array, without anadir_alimento, so the change and delete
    // tests do not depend on it. The list must fit in the array.
    auto modelo = std::make_unique<Modelo>();
    for (const TAlimento& a : alimentos)
        modelo->alimentos[modelo->num_alimentos++] = a;
    return modelo;
}

// Five consecutive numbers from base, so a value stored in the wrong field shows up: base 1 gives
// 1, 2, 3, 4, 5, with energia first.
TAlimento alimento(const std::string& nombre, const std::string& categoria, std::int32_t base)
{
    return {nombre, categoria, base, base + 1, base + 2, base + 3, base + 4};
}

std::vector<std::string> nombres(const Modelo& modelo)
{
    std::vector<std::string> lista;
    for (std::size_t i = 0; i < modelo.num_alimentos; ++i)
        lista.push_back(modelo.alimentos[i].nombre.str());
    return lista;
}

// resto is not compared, so a test that cares about it has to check it by itself.
void esperar_igual(const TAlimento& a, const TAlimento& b)
{
    EXPECT_EQ(a.nombre, b.nombre);
    EXPECT_EQ(a.categoria, b.categoria);
    EXPECT_EQ(a.energia, b.energia);
    EXPECT_EQ(a.proteinas, b.proteinas);
    EXPECT_EQ(a.grasas, b.grasas);
    EXPECT_EQ(a.carbohidratos, b.carbohidratos);
    EXPECT_EQ(a.porcion, b.porcion);
}

TEST(AnadirAlimento, AlFinalConLosTextosCortados)
{
    auto modelo = tabla({alimento("Pan", "dulces", 1)});
    // The name has 62 characters and the category 45, against limits of 60 and 40. Base -7 gives
    // -7 to -3: negative numbers are stored as they come.
    const TAlimento largo = alimento(std::string(61, 'n') + "X", std::string(45, 'c'), -7);
    ASSERT_TRUE(anadir_alimento(*modelo, largo));
    ASSERT_EQ(modelo->num_alimentos, 2);
    TAlimento esperado = largo;
    esperado.nombre = std::string(60, 'n');
    esperado.categoria = std::string(40, 'c');
    esperar_igual(modelo->alimentos[1], esperado);
}

TEST(AnadirAlimento, HastaDiezMilAlimentosYNiUnoMas)
{
    auto modelo = std::make_unique<Modelo>();
    modelo->num_alimentos = 9999;
    EXPECT_TRUE(cabe_otro_alimento(*modelo));
    ASSERT_TRUE(anadir_alimento(*modelo, alimento("Ultimo", "frutas", 3)));
    EXPECT_EQ(modelo->num_alimentos, 10000);
    EXPECT_EQ(modelo->alimentos[9999].nombre, "Ultimo");

    EXPECT_FALSE(cabe_otro_alimento(*modelo));
    EXPECT_FALSE(anadir_alimento(*modelo, alimento("Sobra", "frutas", 4)));
    EXPECT_EQ(modelo->num_alimentos, 10000);
    // The array goes on past the editor's limit, so slot 10000 can be read to show that the
    // refused food was not stored there.
    EXPECT_EQ(modelo->alimentos[10000].nombre, "");

    // A file can fill every slot; the editor still adds nothing.
    modelo->num_alimentos = capacidad_alimentos;
    EXPECT_FALSE(anadir_alimento(*modelo, alimento("Sobra", "frutas", 4)));
    EXPECT_EQ(modelo->num_alimentos, capacidad_alimentos);
}

TEST(ModificarAlimento, ElPrimeroDeEseNombreExacto)
{
    auto modelo = tabla({alimento("queso", "dulces", 1), alimento("Queso", "dulces", 10),
                         alimento("Queso", "preparados", 20)});
    const TAlimento nuevo = alimento("Queso", "", 100);
    // Slot 0 differs in case and slot 2 is a duplicate, so the match is slot 1. The empty category
    // is stored although rechazo_alimento refuses one: judging the texts is not done here.
    ASSERT_EQ(modificar_alimento(*modelo, "Queso", nuevo), std::optional<std::uint16_t>(1));
    esperar_igual(modelo->alimentos[1], nuevo);
    esperar_igual(modelo->alimentos[0], alimento("queso", "dulces", 1));
    esperar_igual(modelo->alimentos[2], alimento("Queso", "preparados", 20));
    EXPECT_EQ(modelo->num_alimentos, 3);
}

TEST(ModificarAlimento, SinEseNombreNoCambiaNada)
{
    auto modelo = tabla({alimento("Pan", "dulces", 1)});
    for (const std::string& nombre :
         std::vector<std::string>{"pan", "Pan ", "", std::string(61, 'P')}) {
        EXPECT_FALSE(modificar_alimento(*modelo, nombre, alimento(nombre, "frutas", 5)))
            << nombre;
        esperar_igual(modelo->alimentos[0], alimento("Pan", "dulces", 1));
    }
    // Names past the count are no foods.
    modelo->alimentos[1] = alimento("Fantasma", "frutas", 9);
    EXPECT_FALSE(modificar_alimento(*modelo, "Fantasma", alimento("Fantasma", "frutas", 0)));
    EXPECT_EQ(modelo->alimentos[1].energia, 9);
}

TEST(EliminarAlimento, LosSiguientesBajanYElHuecoQuedaVacio)
{
    auto modelo = tabla({alimento("A", "x", 1), alimento("B", "x", 2), alimento("C", "x", 3),
                         alimento("D", "x", 4)});
    // B leaves slot 1, C and D move down to slots 1 and 2, and slot 3 is reset to a blank
    // TAlimento instead of keeping a second copy of D.
    ASSERT_TRUE(eliminar_alimento(*modelo, 1));
    EXPECT_EQ(nombres(*modelo), (std::vector<std::string>{"A", "C", "D"}));
    esperar_igual(modelo->alimentos[1], alimento("C", "x", 3));
    esperar_igual(modelo->alimentos[3], TAlimento{});

    ASSERT_TRUE(eliminar_alimento(*modelo, 2));
    EXPECT_EQ(nombres(*modelo), (std::vector<std::string>{"A", "C"}));
    esperar_igual(modelo->alimentos[2], TAlimento{});

    // Index 0 works twice because C has moved down to it once A is gone.
    ASSERT_TRUE(eliminar_alimento(*modelo, 0));
    ASSERT_TRUE(eliminar_alimento(*modelo, 0));
    EXPECT_EQ(modelo->num_alimentos, 0);
    esperar_igual(modelo->alimentos[0], TAlimento{});
    EXPECT_FALSE(eliminar_alimento(*modelo, 0));
    EXPECT_EQ(modelo->num_alimentos, 0);
}

TEST(EliminarAlimento, FueraDeLaTablaNoHaceNada)
{
    auto modelo = tabla({alimento("A", "x", 1)});
    EXPECT_FALSE(eliminar_alimento(*modelo, 1));
    EXPECT_FALSE(eliminar_alimento(*modelo, 65535));
    EXPECT_EQ(nombres(*modelo), std::vector<std::string>{"A"});
}

TEST(EliminarAlimento, EnUnaTablaConTodasSusPlazasOcupadas)
{
    auto modelo = std::make_unique<Modelo>();
    modelo->num_alimentos = capacidad_alimentos;
    modelo->alimentos[capacidad_alimentos - 1] = alimento("Ultimo", "x", 7);
    // With every slot in use there is no blank slot after the last food, so the shift has to stop
    // at capacidad_alimentos - 1; one step further would read beyond the array.
    ASSERT_TRUE(eliminar_alimento(*modelo, capacidad_alimentos - 2));
    EXPECT_EQ(modelo->num_alimentos, capacidad_alimentos - 1);
    esperar_igual(modelo->alimentos[capacidad_alimentos - 2], alimento("Ultimo", "x", 7));
    esperar_igual(modelo->alimentos[capacidad_alimentos - 1], TAlimento{});
}

} // namespace

TEST(EditarAlimento, LoQueLaLineaTraiaDeMasSigueEnDisco)
{
    // A line whose tail holds a second food joined by a lone CR.
    auto modelo = tabla({alimento("A", "x", 1), alimento("B", "x", 2)});
    modelo->alimentos[0].resto = "\rZ/x/1/1/1/1/1/";
    // The result is an optional index, so changing slot 0 still counts as true.
    ASSERT_TRUE(modificar_alimento(*modelo, "A", alimento("A", "y", 9)));
    EXPECT_EQ(modelo->alimentos[0].resto, "\rZ/x/1/1/1/1/1/");
    EXPECT_EQ(modelo->alimentos[0].energia, 9);

    modelo->alimentos_sin_cargar = "malo";
    ASSERT_TRUE(eliminar_alimento(*modelo, 0));
    EXPECT_EQ(modelo->alimentos[0].nombre, "B");
    // Deleting the food does not drop its tail: the tail joins alimentos_sin_cargar as a line of
    // its own, after a CRLF that closes malo and with another CRLF at its end.
    EXPECT_EQ(modelo->alimentos_sin_cargar, "malo\r\n\rZ/x/1/1/1/1/1/\r\n");
}
