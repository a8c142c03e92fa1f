// personal.dat: any bytes load without a crash, and a file that loads whole
// saves to bytes that load to the same fields and save to the same bytes.
#include "comun.h"

#include <cstdint>
#include <string>

using namespace comedal;
using fuzz::exigir;

namespace {

bool iguales(const DatosPersonales& a, const DatosPersonales& b)
{
    return a.sexo == b.sexo && a.edad == b.edad && a.altura == b.altura && a.peso == b.peso
        && a.usuario == b.usuario && a.linea_clave == b.linea_clave
        && a.peso_deseado == b.peso_deseado;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    const std::string_view bytes = fuzz::como_texto(datos, largo);
    DatosPersonales leidos;
    std::size_t leidas = 99;
    const ResultadoUsuario resultado = leer_personal(bytes, leidos, leidas);
    fuzz::resultado_coherente(resultado, bytes, "personal.dat");
    exigir(resultado.estado != ResultadoUsuario::Estado::incompleto);
    if (resultado.estado == ResultadoUsuario::Estado::numero_malo) {
        exigir(resultado.linea == 2 || resultado.linea == 3);
        exigir(leidas == resultado.linea - 1);
        return 0;
    }
    exigir(leidas == 7);

    const std::string escrito = texto_personal(leidos);
    DatosPersonales releidos;
    exigir(leer_personal(escrito, releidos, leidas).estado == ResultadoUsuario::Estado::correcto);
    exigir(iguales(leidos, releidos));
    exigir(texto_personal(releidos) == escrito);
    return 0;
}
