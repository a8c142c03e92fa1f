/*
 * Checks the seven-slot ring of saved days in a Modelo: which slot a save fills, how a deletion
 * closes the gap, which dates are refused, and the averages and balance worked out from the slots.
 * The ring tables are lists of Paso that ejecutar plays in order on one fresh model, so each
 * expected row builds on the rows above it. The last tests set model fields directly to reach
 * states the tables cannot, such as no energy or an index outside the ring.
 */
#include "stats/semana.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace comedal;

namespace {

// One operation on the ring and what it must leave: the dates of slots 0..6
// ("" for an empty slot) and siguiente_dia.
struct Paso {
    enum Tipo { guardar, borrar } tipo;
    std::string fecha_o_fila;  // the date to save, or the row to delete
    std::vector<std::string> slots;
    std::int32_t siguiente;
    // Compared on guardar steps only; a borrar step ignores it.
    GuardarDia resultado = GuardarDia::guardado;
};

// A mismatch does not stop the run, and state carries over, so one wrong step can make later ones
// fail too: look at the lowest paso number first.
void ejecutar(const std::vector<Paso>& pasos)
{
    auto m = std::make_unique<Modelo>();
    // An untouched Modelo answers insuficiente to a save; with energy set, the date alone decides
    // the result.
    m->total_energia = 2000;
    int n = 0;
    for (const Paso& paso : pasos) {
        SCOPED_TRACE("paso " + std::to_string(++n));
        if (paso.tipo == Paso::guardar)
            EXPECT_EQ(guardar_dia(*m, paso.fecha_o_fila), paso.resultado);
        else
            borrar_dia(*m, std::stoul(paso.fecha_o_fila));
        std::vector<std::string> slots;
        for (const TDiaSemana& dia : m->base_semanal)
            slots.push_back(dia.fecha);
        // Vector equality includes the length, so a Paso must list all seven slots, the empty ones
        // too.
        EXPECT_EQ(slots, paso.slots);
        EXPECT_EQ(m->siguiente_dia, paso.siguiente);
    }
}

} // namespace

TEST(BaseSemanal, LlenandoseGuardarYBorrar)
{
    // While the ring fills, siguiente_dia equals the number of stored days. A repeated date
    // changes nothing, nor does deleting from an empty ring.
    ejecutar({
        {Paso::guardar, "1", {"1", "", "", "", "", "", ""}, 1},
        {Paso::guardar, "2", {"1", "2", "", "", "", "", ""}, 2},
        {Paso::guardar, "2", {"1", "2", "", "", "", "", ""}, 2, GuardarDia::repetido},
        {Paso::guardar, "3", {"1", "2", "3", "", "", "", ""}, 3},
        // The first of three: the others move down keeping their order.
        {Paso::borrar, "0", {"2", "3", "", "", "", "", ""}, 2},
        {Paso::borrar, "1", {"2", "", "", "", "", "", ""}, 1},
        {Paso::borrar, "0", {"", "", "", "", "", "", ""}, 0},
        {Paso::borrar, "0", {"", "", "", "", "", "", ""}, 0},
    });
}

TEST(BaseSemanal, LlenaLaOctavaSobrescribeLaMasAntigua)
{
    std::vector<Paso> pasos;
    std::vector<std::string> slots(7);
    for (int i = 0; i < 7; ++i) {
        slots[static_cast<std::size_t>(i)] = "d" + std::to_string(i + 1);
        // The step copies slots as it stands now. The index wraps: after the seventh save, i = 6,
        // it is 7 % 7 = 0, the slot of the oldest day.
        pasos.push_back({Paso::guardar, "d" + std::to_string(i + 1), slots, (i + 1) % 7});
    }
    pasos.push_back({Paso::guardar, "d8", {"d8", "d2", "d3", "d4", "d5", "d6", "d7"}, 1});
    pasos.push_back({Paso::guardar, "d9", {"d8", "d9", "d3", "d4", "d5", "d6", "d7"}, 2});
    // Full, siguiente_dia 2: slot order is no longer saving order. Deleting
    // d5 keeps the other six from oldest to newest and frees the next slot.
    pasos.push_back({Paso::borrar, "4", {"d3", "d4", "d6", "d7", "d8", "d9", ""}, 6});
    // d10 takes the freed slot 6, which fills the ring and wraps siguiente_dia to 0, where d3 is
    // the oldest.
    pasos.push_back({Paso::guardar, "d10", {"d3", "d4", "d6", "d7", "d8", "d9", "d10"}, 0});
    // Full with siguiente_dia 0, deleting the newest.
    pasos.push_back({Paso::borrar, "6", {"d3", "d4", "d6", "d7", "d8", "d9", ""}, 6});
    ejecutar(pasos);
}

TEST(BaseSemanal, LlenaConSiguienteCeroBorrandoElPrimero)
{
    std::vector<Paso> pasos;
    std::vector<std::string> slots(7);
    for (int i = 0; i < 7; ++i) {
        slots[static_cast<std::size_t>(i)] = std::to_string(i + 1);
        pasos.push_back({Paso::guardar, std::to_string(i + 1), slots, (i + 1) % 7});
    }
    // With siguiente_dia 0 slot order is already age order, so the six left just shift down and
    // slot 6 is next.
    pasos.push_back({Paso::borrar, "0", {"2", "3", "4", "5", "6", "7", ""}, 6});
    ejecutar(pasos);
}

// Letter case does not make a new day, and the spelling stored first stays. The empty date answers
// repetido even with four slots free.
TEST(BaseSemanal, FechasEnterasNoContenidas)
{
    // "5/12/26" is inside "15/12/26" but is another day; an empty date is
    // never a day to store.
    ejecutar({
        {Paso::guardar, "15/12/26", {"15/12/26", "", "", "", "", "", ""}, 1},
        {Paso::guardar, "5/12/26", {"15/12/26", "5/12/26", "", "", "", "", ""}, 2},
        {Paso::guardar, "5 Dec 2026", {"15/12/26", "5/12/26", "5 Dec 2026", "", "", "", ""}, 3},
        {Paso::guardar, "5 DEC 2026", {"15/12/26", "5/12/26", "5 Dec 2026", "", "", "", ""}, 3,
         GuardarDia::repetido},
        {Paso::guardar, "", {"15/12/26", "5/12/26", "5 Dec 2026", "", "", "", ""}, 3,
         GuardarDia::repetido},
    });
}

TEST(BaseSemanal, SinEnergiaNoSeGuardaYLaFechaSeCorta)
{
    auto m = std::make_unique<Modelo>();
    EXPECT_EQ(guardar_dia(*m, "16/12/2026"), GuardarDia::insuficiente);
    EXPECT_TRUE(m->base_semanal[0].fecha.empty());
    m->total_energia = 1;
    m->total_grasas = 2;
    m->total_proteinas = 3;
    m->total_carbohidratos = 4;
    // Ten characters over the forty a slot keeps, so the repeat below is found only if the
    // comparison allows for the cut.
    const std::string larga(50, 'x');
    ASSERT_EQ(guardar_dia(*m, larga), GuardarDia::guardado);
    EXPECT_EQ(m->base_semanal[0].fecha, std::string(40, 'x'));
    EXPECT_EQ(m->base_semanal[0].grasas, 2);
    EXPECT_EQ(m->base_semanal[0].proteinas, 3);
    EXPECT_EQ(m->base_semanal[0].carbohidratos, 4);
    // The same long date again is the same day.
    EXPECT_EQ(guardar_dia(*m, larga), GuardarDia::repetido);
}

TEST(BaseSemanal, SiguienteFueraDelAnilloNoEscribeFuera)
{
    auto m = std::make_unique<Modelo>();
    m->total_energia = 5;
    // The last slot is 6. The save is expected to start over at slot 0, not at 9 % 7 = 2.
    m->siguiente_dia = 9;
    EXPECT_EQ(guardar_dia(*m, "a"), GuardarDia::guardado);
    EXPECT_EQ(m->base_semanal[0].fecha, "a");
    EXPECT_EQ(m->siguiente_dia, 1);
}

TEST(MediasYBalance, DivisionEnteraSobreLosDiasGuardados)
{
    auto m = std::make_unique<Modelo>();
    // With no stored days the averages are 0, not a division by zero.
    calcular_medias(*m);
    EXPECT_EQ(m->media_energia, 0);
    m->gasto_actividad = 1898;
    m->gasto_ejercicio = 121;
    EXPECT_EQ(balance_energetico(*m), -2019);

    // Gaps between the used slots: the divisor is the 3 dated slots, not 7, and the count must not
    // stop at the first empty one.
    m->base_semanal[0] = {"a", 2000, 10, 20, 30};
    m->base_semanal[2] = {"b", 2001, 11, 21, -31};
    m->base_semanal[5] = {"c", 2001, 11, 22, -30};
    calcular_medias(*m);
    EXPECT_EQ(m->media_energia, 2000);      // 6002 / 3
    EXPECT_EQ(m->media_grasas, 10);         // 32 / 3
    EXPECT_EQ(m->media_proteinas, 21);      // 63 / 3
    EXPECT_EQ(m->media_carbohidratos, -10); // -31 / 3, toward zero
    EXPECT_EQ(balance_energetico(*m), 2000 - 1898 - 121);
}
