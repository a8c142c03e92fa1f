// recetas.dat reader: any bytes must read without a crash, every block that
// does not read must come back out byte for byte, and what is written must
// read back to the same text.
#include "food/recetas.h"

#include "comun.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    using comedal::fuzz::exigir;
    const std::string_view bytes = comedal::fuzz::como_texto(datos, largo);
    const comedal::Recetario recetario = comedal::leer_recetas(bytes);
    const std::string escrito = comedal::texto_recetas(recetario);
    for (const auto& bloque : recetario.bloques) {
        if (const auto* crudo = std::get_if<std::string>(&bloque)) {
            exigir(!crudo->empty() && bytes.find(*crudo) != std::string_view::npos);
            exigir(escrito.find(*crudo) != std::string::npos);
        } else {
            const auto& receta = std::get<comedal::Receta>(bloque);
            exigir(!receta.nombre.empty() && receta.nombre.size() <= comedal::max_nombre);
            exigir(receta.categoria.size() <= comedal::max_categoria);
        }
    }
    const comedal::Recetario releido = comedal::leer_recetas(escrito);
    exigir(releido.bloques.size() == recetario.bloques.size());
    exigir(comedal::texto_recetas(releido) == escrito);
    return 0;
}
