// bda.dat reader: any bytes must load without a crash, never fill past the
// table, and come back out with every byte that was not loaded.
#include "food/fichero_bda.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    static const auto modelo = std::make_unique<comedal::Modelo>();
    const std::string bytes(reinterpret_cast<const char*>(datos), largo);
    std::istringstream entrada(bytes);
    const comedal::ResultadoCarga resultado = comedal::leer_alimentos(entrada, *modelo);

    if (modelo->num_alimentos > comedal::capacidad_alimentos)
        std::abort();
    if ((resultado.estado == comedal::ResultadoCarga::Estado::correcto)
        != modelo->alimentos_sin_cargar.empty())
        std::abort();
    if (!bytes.ends_with(modelo->alimentos_sin_cargar))
        std::abort();
    for (std::size_t i = 0; i < modelo->num_alimentos; ++i) {
        if (modelo->alimentos[i].nombre.size() > comedal::max_nombre
            || modelo->alimentos[i].categoria.size() > comedal::max_categoria)
            std::abort();
    }

    std::ostringstream salida;
    comedal::escribir_alimentos(salida, *modelo);
    if (!salida.str().ends_with(modelo->alimentos_sin_cargar))
        std::abort();
    return 0;
}
