// lactiv.dat: any bytes load without a crash or a write past the exercise
// table, and a file that loads whole saves to bytes that load to the same
// level, hours and exercises and save to the same bytes.
#include "comun.h"

#include <cstdint>
#include <string>

using namespace comedal;
using fuzz::exigir;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    auto [modelo, otro] = fuzz::modelos();
    const std::string_view bytes = fuzz::como_texto(datos, largo);
    Actividad actividad;
    std::size_t leidas = 99;
    const ResultadoUsuario resultado = leer_actividad(bytes, actividad, leidas, modelo);
    fuzz::resultado_coherente(resultado, bytes, "lactiv.dat");
    exigir(leidas <= 2);
    exigir(resultado.estado != ResultadoUsuario::Estado::numero_malo
           || leidas == std::min<std::size_t>(resultado.linea - 1, 2));
    exigir(modelo.num_ejercicios <= capacidad_ejercicios);
    exigir(fuzz::nombres_recortados(modelo.ejercicios, max_nombre));
    const std::string escrito = texto_actividad(actividad, modelo);
    if (resultado.estado != ResultadoUsuario::Estado::correcto)
        return 0;

    Actividad otra;
    exigir(leer_actividad(escrito, otra, leidas, otro).estado
           == ResultadoUsuario::Estado::correcto);
    exigir(otra.nivel == actividad.nivel && otra.horas == actividad.horas);
    exigir(otro.num_ejercicios == modelo.num_ejercicios);
    exigir(fuzz::mismos_pares(modelo.ejercicios, otro.ejercicios, modelo.num_ejercicios,
                              &TEjercicio::minutos));
    exigir(texto_actividad(otra, otro) == escrito);
    return 0;
}
