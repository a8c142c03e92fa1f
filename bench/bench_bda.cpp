// Loading and saving a full bda.dat against the floor of merely reading or
// writing the same bytes line by line.
#include "core/modelo.h"
#include "food/fichero_bda.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace comedal;
namespace fs = std::filesystem;

namespace {

// 10001 foods with names of 20 to 50 bytes, the same on every run.
const std::string& bytes_bda()
{
    // Built on the first call and kept until the process ends; later calls only hand out a
    // reference, so the benchmarks share the same bytes.
    static const std::string bytes = [] {
        std::string salida;
        std::uint32_t semilla = 777;
        // A linear congruential step modulo 2^32. The high half is used because the low bits of
        // such a sequence repeat after short periods; the result lies in 0 to tope - 1.
        auto siguiente = [&semilla](std::uint32_t tope) {
            semilla = semilla * 1103515245u + 12345u;
            return (semilla >> 16) % tope;
        };
        for (std::size_t i = 0; i < capacidad_alimentos; ++i) {
            std::string nombre = "Alimento n\xFAmero " + std::to_string(i) + " con jam\xF3n";
            // Cuts or pads the name to 20 to 50 bytes. The first draw is 41700, and 41700 % 31 is
            // 5, so food 0 keeps 25 bytes and ends in "con jam". Even 20 bytes hold the 16 of the
            // prefix and a four-digit number.
            nombre.resize(20 + siguiente(31), 'a');
            // A slash closes each of the seven fields, the last one included, before the CR LF.
            // The last number starts at 1, so it is never zero.
            salida += nombre + "/" + std::string(categorias[i % categorias.size()]) + "/"
                + std::to_string(siguiente(900)) + "/" + std::to_string(siguiente(60)) + "/"
                + std::to_string(siguiente(80)) + "/" + std::to_string(siguiente(120)) + "/"
                + std::to_string(1 + siguiente(400)) + "/\r\n";
        }
        return salida;
    }();
    return bytes;
}

// An ostream that only counts, so that writing measures formatting alone.
class Contador : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    // The class sets no put area, so characters written one at a time land here. Returning eof
    // would mark the write as failed, so the character itself goes back.
    int_type overflow(int_type c) override
    {
        ++bytes;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        bytes += static_cast<std::size_t>(n);
        // Anything less than n would make the ostream set badbit and skip its later writes.
        return n;
    }
};

std::vector<std::string> lineas_bda()
{
    std::vector<std::string> lineas;
    std::istringstream entrada(bytes_bda());
    // getline drops the LF but keeps the CR, so adding the LF back restores the exact bytes of
    // each line.
    for (std::string linea; std::getline(entrada, linea);)
        lineas.push_back(linea + "\n");
    return lineas;
}

void leer_lineas_suelo(benchmark::State& estado)
{
    for (auto _ : estado) {
        // Copying the bytes into the stream is timed here and in leer_alimentos_completo alike, so
        // it weighs on both.
        std::istringstream entrada(bytes_bda());
        std::size_t total = 0;
        for (std::string linea; std::getline(entrada, linea);)
            total += linea.size();
        benchmark::DoNotOptimize(total);
    }
    estado.SetBytesProcessed(estado.iterations() * static_cast<std::int64_t>(bytes_bda().size()));
}
BENCHMARK(leer_lineas_suelo)->Unit(benchmark::kMillisecond);

void leer_alimentos_completo(benchmark::State& estado)
{
    auto modelo = std::make_unique<Modelo>();
    for (auto _ : estado) {
        std::istringstream entrada(bytes_bda());
        benchmark::DoNotOptimize(leer_alimentos(entrada, *modelo));
    }
    // With a table that didn't fill, the time would stand for less work than intended, so the run
    // is reported as an error.
    if (modelo->num_alimentos != capacidad_alimentos)
        estado.SkipWithError("la tabla no se llenó");
    estado.SetBytesProcessed(estado.iterations() * static_cast<std::int64_t>(bytes_bda().size()));
}
BENCHMARK(leer_alimentos_completo)->Unit(benchmark::kMillisecond);

void escribir_lineas_suelo(benchmark::State& estado)
{
    const std::vector<std::string> lineas = lineas_bda();
    for (auto _ : estado) {
        Contador contador;
        std::ostream salida(&contador);
        for (const std::string& linea : lineas)
            salida << linea;
        benchmark::DoNotOptimize(contador.bytes);
    }
}
BENCHMARK(escribir_lineas_suelo)->Unit(benchmark::kMillisecond);

void escribir_alimentos_completo(benchmark::State& estado)
{
    auto modelo = std::make_unique<Modelo>();
    std::istringstream entrada(bytes_bda());
    // Loaded once outside the loop, so the passes time formatting and not reading.
    leer_alimentos(entrada, *modelo);
    for (auto _ : estado) {
        Contador contador;
        std::ostream salida(&contador);
        escribir_alimentos(salida, *modelo);
        benchmark::DoNotOptimize(contador.bytes);
    }
}
BENCHMARK(escribir_alimentos_completo)->Unit(benchmark::kMillisecond);

// The same on disk: the program's file routines against plain line I/O.
const fs::path& carpeta()
{
    static const fs::path ruta = [] {
        fs::path r = fs::temp_directory_path() / "comedal_bench_bda";
        fs::create_directories(r);
        // The temporary stream closes at the end of this statement, so the file is written out
        // before the path is returned. The fixed folder name makes a later run overwrite the file.
        std::ofstream(r / "bda.dat", std::ios::binary) << bytes_bda();
        return r;
    }();
    return ruta;
}

void disco_leer_lineas_suelo(benchmark::State& estado)
{
    for (auto _ : estado) {
        std::ifstream entrada(carpeta() / "bda.dat", std::ios::binary);
        std::size_t total = 0;
        for (std::string linea; std::getline(entrada, linea);)
            total += linea.size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(disco_leer_lineas_suelo)->Unit(benchmark::kMillisecond);

void disco_cargar_alimentos(benchmark::State& estado)
{
    auto modelo = std::make_unique<Modelo>();
    for (auto _ : estado)
        benchmark::DoNotOptimize(cargar_alimentos(carpeta(), *modelo));
}
BENCHMARK(disco_cargar_alimentos)->Unit(benchmark::kMillisecond);

void disco_escribir_lineas_suelo(benchmark::State& estado)
{
    const std::vector<std::string> lineas = lineas_bda();
    for (auto _ : estado) {
        // A separate name leaves bda.dat intact for the loading benchmarks. The stream is
        // destroyed in each pass, so its flush and close are timed too.
        std::ofstream salida(carpeta() / "suelo.dat", std::ios::binary);
        for (const std::string& linea : lineas)
            salida << linea;
    }
}
BENCHMARK(disco_escribir_lineas_suelo)->Unit(benchmark::kMillisecond);

// Includes the temporary file, fsync and rename that make the save safe.
void disco_guardar_alimentos(benchmark::State& estado)
{
    auto modelo = std::make_unique<Modelo>();
    cargar_alimentos(carpeta(), *modelo);
    for (auto _ : estado)
        benchmark::DoNotOptimize(guardar_alimentos(carpeta(), *modelo));
}
BENCHMARK(disco_guardar_alimentos)->Unit(benchmark::kMillisecond);

} // namespace
