// pesos.dat: any bytes load without a crash and save back with every line as
// it was (only the line ends become CR LF); registering a day keeps every
// undated line and at most the capacity of dated ones.
#include "comun.h"

#include "user/pesos.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace comedal;
using fuzz::exigir;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    const std::string_view bytes = fuzz::como_texto(datos, largo);
    HistorialPesos historial = leer_pesos(bytes);
    const std::string escrito = texto_pesos(historial);
    exigir(texto_pesos(leer_pesos(escrito)) == escrito);
    std::string sin_cr(bytes);
    std::string escrito_sin_cr = escrito;
    std::erase(sin_cr, '\r');
    std::erase(escrito_sin_cr, '\r');
    if (!bytes.empty() && bytes.back() != '\n')
        sin_cr += '\n';
    exigir(sin_cr == escrito_sin_cr);

    const auto sin_fecha = [](const HistorialPesos& h) {
        return std::count_if(h.entradas.begin(), h.entradas.end(),
                             [](const EntradaPeso& e) { return !e.dia; });
    };
    const auto antes = sin_fecha(historial);
    registrar_peso(historial, *dia_de_fecha("2026-12-16"), 70000);
    exigir(sin_fecha(historial) == antes);
    const auto puntos = puntos_pesos(historial);
    exigir(!puntos.empty() && puntos.size() <= capacidad_pesos);
    for (const PuntoPeso& punto : puntos)
        exigir(punto.media_gramos > 0);
    return 0;
}
