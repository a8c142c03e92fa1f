// The day's totals at full capacity, 10001 foods and 1025 diet entries,
// against the literal lookup: every entry scans the whole table, folding both
// names at each comparison, and four more scans for every matching row.
#include "comun/dieta_literal.h"
#include "diet/dieta.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace comedal;

namespace {

std::unique_ptr<Modelo> modelo_lleno()
{
    auto m = std::make_unique<Modelo>();
    for (std::size_t i = 0; i < capacidad_alimentos; ++i) {
        TAlimento& a = m->alimentos[i];
        a = {"Alimento preparado n\xFAmero " + std::to_string(i) + " con pollo", "preparados",
             static_cast<std::int32_t>(100 + i % 700), static_cast<std::int32_t>(i % 40),
             static_cast<std::int32_t>(i % 60), static_cast<std::int32_t>(i % 90), 100};
    }
    m->num_alimentos = capacidad_alimentos;
    for (std::size_t e = 0; e < capacidad_dieta; ++e) {
        // Spread over the table, typed in capitals and without the accent,
        // and some entries whose food is gone.
        const std::size_t i = (e * 9973) % capacidad_alimentos;
        m->dieta[e] = {e % 50 == 0 ? "Borrado " + std::to_string(e)
                                   : "ALIMENTO PREPARADO NUMERO " + std::to_string(i) + " CON POLLO",
                       static_cast<std::int32_t>(50 + e % 300)};
    }
    m->num_dieta = capacidad_dieta;
    return m;
}

void totales_literales(Modelo& m)
{
    const prueba::TotalesLiteral t = prueba::totales_literales(m);
    m.total_energia = static_cast<std::int32_t>(t.energia);
    m.total_grasas = static_cast<std::int32_t>(t.grasas);
    m.total_proteinas = static_cast<std::int32_t>(t.proteinas);
    m.total_carbohidratos = static_cast<std::int32_t>(t.carbohidratos);
}

bool mismos_totales(const Modelo& a, const Modelo& b)
{
    return a.total_energia == b.total_energia && a.total_grasas == b.total_grasas
        && a.total_proteinas == b.total_proteinas
        && a.total_carbohidratos == b.total_carbohidratos;
}

void referencia_literal(benchmark::State& estado)
{
    auto m = modelo_lleno();
    for (auto _ : estado) {
        totales_literales(*m);
        benchmark::DoNotOptimize(m->total_energia);
    }
}
BENCHMARK(referencia_literal)->Unit(benchmark::kMillisecond)->Iterations(3);

void con_indice(benchmark::State& estado)
{
    auto m = modelo_lleno();
    auto literal = modelo_lleno();
    totales_literales(*literal);
    IndiceNombres indice;
    indice.reconstruir(*m);
    for (auto _ : estado) {
        auto filas = calcular_totales(*m, indice);
        benchmark::DoNotOptimize(filas.data());
    }
    if (!mismos_totales(*m, *literal))
        estado.SkipWithError("los totales no coinciden con la referencia literal");
    estado.counters["energia"] = m->total_energia;
}
BENCHMARK(con_indice)->Unit(benchmark::kMicrosecond);

// What every change of the food table costs.
void reconstruir_indice(benchmark::State& estado)
{
    auto m = modelo_lleno();
    IndiceNombres indice;
    for (auto _ : estado)
        indice.reconstruir(*m);
}
BENCHMARK(reconstruir_indice)->Unit(benchmark::kMillisecond);

} // namespace
