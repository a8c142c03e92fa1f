// Cost of the food search against the cost of folding every name once.
#include "core/modelo.h"
#include "core/nombres.h"
#include "food/navegador.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using namespace comedal;

namespace {

// Accented letters are single Latin-1 bytes. Where a hex digit follows an escape the literal is
// split in two, as in "jud\xED" "as"; unsplit, the a would be read as part of the escape.
constexpr std::array<std::string_view, 48> palabras = {
    "pechuga", "pollo", "lim\xF3n", "jam\xF3n", "ib\xE9rico", "caf\xE9", "pl\xE1tano",
    "ma\xEDz", "tortilla", "espa\xF1ola", "queso", "manchego", "leche", "desnatada",
    "arroz", "integral", "con", "de", "al", "horno", "a la plancha", "salm\xF3n",
    "at\xFAn", "aceite", "oliva", "virgen", "pan", "tostado", "galleta", "chocolate",
    "almendras", "cebolla", "pimiento", "tomate", "lentejas", "garbanzos", "jud\xED" "as",
    "verdes", "merluza", "calamares", "ternera", "yogur", "az\xFA" "car", "sand\xED" "a",
    "mel\xF3n", "pi\xF1" "a", "zumo", "naranja",
};

// The same table on every run: a fixed linear congruential sequence.
std::unique_ptr<Modelo> modelo_de_prueba()
{
    auto modelo = std::make_unique<Modelo>();
    std::uint32_t semilla = 12345;
    auto siguiente = [&semilla](std::uint32_t tope) {
        semilla = semilla * 1103515245u + 12345u;
        return (semilla >> 16) % tope;
    };
    for (auto& alimento : modelo->alimentos) {
        // The first draw after the seed is 54236, so the first name gets 20 + 54236 % 31 = 37
        // bytes.
        const std::size_t largo = 20 + siguiente(31);
        std::string nombre;
        while (nombre.size() < largo) {
            if (!nombre.empty())
                nombre += ' ';
            nombre += palabras[siguiente(palabras.size())];
        }
        // The loop ends at or past largo, so this only ever cuts, possibly in the middle of a
        // word.
        nombre.resize(largo);
        // About half of the names get their first byte folded. The draw is taken for every food,
        // whichever way it falls.
        if (siguiente(2) == 0)
            nombre[0] = static_cast<char>(plegar_byte(static_cast<std::uint8_t>(nombre[0])));
        alimento.nombre = nombre;
        alimento.categoria = "preparados";
    }
    // The benchmarks below take their loop bounds and item counts from this number.
    modelo->num_alimentos = capacidad_alimentos;
    return modelo;
}

const Modelo& modelo()
{
    // Made once and handed out as const, so the benchmarks all measure the same table.
    static const std::unique_ptr<Modelo> unico = modelo_de_prueba();
    return *unico;
}

void BM_plegar_cada_nombre(benchmark::State& estado)
{
    const Modelo& tabla = modelo();
    for (auto _ : estado) {
        for (std::size_t i = 0; i < tabla.num_alimentos; ++i) {
            std::string plegado = plegar_nombre(tabla.alimentos[i].nombre);
            benchmark::DoNotOptimize(plegado.data());
        }
        benchmark::ClobberMemory();
    }
    estado.SetItemsProcessed(estado.iterations() * tabla.num_alimentos);
}
BENCHMARK(BM_plegar_cada_nombre);

// The bare floor: one table look-up and one store per byte, no allocation.
void BM_plegar_cada_nombre_en_un_bufer(benchmark::State& estado)
{
    const Modelo& tabla = modelo();
    std::array<char, 256> plegado{};
    // Filled before the timing starts, with an entry for each of the 256 byte values. The look-up
    // below goes through uint8_t because a signed char holding \xF3 would index at -13.
    for (std::size_t c = 0; c < plegado.size(); ++c)
        plegado[c] = static_cast<char>(plegar_byte(static_cast<std::uint8_t>(c)));
    std::string bufer;
    bufer.reserve(max_nombre);
    for (auto _ : estado) {
        for (std::size_t i = 0; i < tabla.num_alimentos; ++i) {
            const std::string_view nombre = tabla.alimentos[i].nombre;
            bufer.resize(nombre.size());
            for (std::size_t k = 0; k < nombre.size(); ++k)
                bufer[k] = plegado[static_cast<std::uint8_t>(nombre[k])];
            benchmark::DoNotOptimize(bufer.data());
        }
        benchmark::ClobberMemory();
    }
    estado.SetItemsProcessed(estado.iterations() * tabla.num_alimentos);
}
BENCHMARK(BM_plegar_cada_nombre_en_un_bufer);

void buscar(benchmark::State& estado, std::string_view patron)
{
    const Modelo& tabla = modelo();
    // Lives outside the loop so that the last pass's count can be shown beside the time.
    std::size_t encontrados = 0;
    for (auto _ : estado) {
        auto indices = buscar_alimentos(tabla, patron);
        encontrados = indices.size();
        benchmark::DoNotOptimize(indices.data());
    }
    estado.counters["encontrados"] = static_cast<double>(encontrados);
    // Counts the foods in the table, not the matches, so the rate compares directly with the
    // folding benchmarks.
    estado.SetItemsProcessed(estado.iterations() * tabla.num_alimentos);
}

void BM_buscar_patron_frecuente(benchmark::State& estado)
{
    // One of the 48 words the names are drawn from, so many foods contain it.
    buscar(estado, "pollo");
}
BENCHMARK(BM_buscar_patron_frecuente);

void BM_buscar_patron_ausente(benchmark::State& estado)
{
    // No entry of palabras contains this text, and names are built from those words and spaces, so
    // no food has it.
    buscar(estado, "quinoa");
}
BENCHMARK(BM_buscar_patron_ausente);

void BM_alimentos_de_una_categoria(benchmark::State& estado)
{
    const Modelo& tabla = modelo();
    for (auto _ : estado) {
        // Every food was given this category, which makes this the case with the most matches.
        auto indices = alimentos_de_categoria(tabla, "preparados");
        benchmark::DoNotOptimize(indices.data());
    }
    estado.SetItemsProcessed(estado.iterations() * tabla.num_alimentos);
}
BENCHMARK(BM_alimentos_de_una_categoria);

} // namespace
