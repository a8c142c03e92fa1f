// ud.dat: any bytes load without a crash or a write past the diet table, and
// a file that loads whole saves to bytes that load to the same diet and save
// to the same bytes.
#include "comun.h"

#include <cstdint>
#include <string>

using namespace comedal;
using fuzz::exigir;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    auto [modelo, otro] = fuzz::modelos();
    const std::string_view bytes = fuzz::como_texto(datos, largo);
    const ResultadoUsuario resultado = leer_dieta(bytes, modelo);
    fuzz::resultado_coherente(resultado, bytes, "ud.dat");
    exigir(modelo.num_dieta <= capacidad_dieta);
    exigir(fuzz::nombres_recortados(modelo.dieta, max_nombre));
    const std::string escrito = texto_dieta(modelo);
    if (resultado.estado != ResultadoUsuario::Estado::correcto)
        return 0;

    exigir(leer_dieta(escrito, otro).estado == ResultadoUsuario::Estado::correcto);
    exigir(otro.num_dieta == modelo.num_dieta);
    exigir(fuzz::mismos_pares(modelo.dieta, otro.dieta, modelo.num_dieta,
                              &TEntradaDieta::peso));
    exigir(texto_dieta(otro) == escrito);
    return 0;
}
