// diario.dat: any bytes load without a crash and save back byte for byte;
// recording a day keeps every block that does not read, and the day then
// reads back from the saved bytes.
#include "comun.h"

#include "user/diario.h"
#include "user/pesos.h"

#include <cstdint>
#include <memory>
#include <string>

using namespace comedal;
using fuzz::exigir;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    const std::string_view bytes = fuzz::como_texto(datos, largo);
    Diario diario = leer_diario(bytes);
    exigir(texto_diario(diario) == bytes);
    const std::size_t ilegibles = dias_ilegibles(diario);

    auto modelo = std::make_unique<Modelo>();
    modelo->dieta[0] = {"Pan", 100};
    modelo->num_dieta = 1;
    modelo->total_energia = 250;
    const std::int32_t hoy = *dia_de_fecha("2026-12-16");
    registrar_dia(diario, dia_de_dieta(hoy, *modelo, {}));
    exigir(dias_ilegibles(diario) == ilegibles);
    const Diario releido = leer_diario(texto_diario(diario));
    const DiaDiario* dia = buscar_dia(releido, hoy);
    exigir(dia != nullptr && dia->totales[0] == 250);
    const auto recientes = dias_recientes(releido);
    exigir(!recientes.empty() && recientes.size() <= capacidad_diario);
    return 0;
}
