// bsem.dat: any bytes load without a crash, a write past the seven slots or a
// next slot outside them, and a file that loads whole saves to 36 lines that
// load to the same week and save to the same bytes.
#include "comun.h"

#include <cstdint>
#include <string>

using namespace comedal;
using fuzz::exigir;

namespace {

bool mismo_dia(const TDiaSemana& a, const TDiaSemana& b)
{
    return a.fecha == b.fecha && a.energia == b.energia && a.grasas == b.grasas
        && a.proteinas == b.proteinas && a.carbohidratos == b.carbohidratos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    auto [modelo, otro] = fuzz::modelos();
    const std::string_view bytes = fuzz::como_texto(datos, largo);
    const ResultadoUsuario resultado = leer_semana(bytes, modelo);
    fuzz::resultado_coherente(resultado, bytes, "bsem.dat");
    exigir(modelo.siguiente_dia >= 0 && modelo.siguiente_dia < 7);
    for (const TDiaSemana& dia : modelo.base_semanal)
        exigir(dia.fecha.size() <= max_fecha);
    const std::string escrito = texto_semana(modelo);
    exigir(std::count(escrito.begin(), escrito.end(), '\n') == 36);
    if (resultado.estado != ResultadoUsuario::Estado::correcto)
        return 0;

    exigir(leer_semana(escrito, otro).estado == ResultadoUsuario::Estado::correcto);
    exigir(otro.siguiente_dia == modelo.siguiente_dia);
    for (std::size_t k = 0; k < dias_semana; ++k)
        exigir(mismo_dia(modelo.base_semanal[k], otro.base_semanal[k]));
    exigir(texto_semana(otro) == escrito);
    return 0;
}
