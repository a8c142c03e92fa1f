// nutrientes.dat reader: any bytes must read without a crash; an unreadable
// header leaves nothing to write; otherwise what is written reads back to the
// same text, keeps every line that did not read byte for byte, gives the
// values of every line that read, and a food's line set afterwards reads back
// with the values given.
#include "food/nutrientes.h"

#include "comun.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    using comedal::fuzz::exigir;
    const std::string_view bytes = comedal::fuzz::como_texto(datos, largo);
    comedal::TablaNutrientes tabla;
    const comedal::LecturaNutrientes lectura = comedal::leer_nutrientes(bytes, tabla);
    if (lectura.estado != comedal::LecturaNutrientes::Estado::leido) {
        exigir(!lectura.mensaje.empty() && tabla.lineas.empty());
        return 0;
    }
    const std::string escrito = comedal::texto_nutrientes(tabla);
    for (const auto& linea : tabla.lineas) {
        exigir(bytes.find(linea.bytes) != std::string_view::npos);
        exigir(escrito.find(linea.bytes) != std::string::npos);
        // Its values are read when asked for: a line that read must give them.
        if (linea.leida)
            exigir(comedal::nutrientes_de(tabla, linea.bytes.substr(0, linea.bytes.find('/')))
                       .has_value());
    }
    comedal::TablaNutrientes releida;
    exigir(comedal::leer_nutrientes(escrito, releida).estado
           == comedal::LecturaNutrientes::Estado::leido);
    exigir(releida.lineas.size() == tabla.lineas.size());
    exigir(comedal::texto_nutrientes(releida) == escrito);

    comedal::ValoresNutrientes valores;
    valores.valor[0] = 1.5;
    valores.valor[11] = 200;
    valores.conocidos = 1u | (1u << 11);
    comedal::poner_nutrientes(releida, "Nuevo", valores);
    comedal::TablaNutrientes con_nuevo;
    comedal::leer_nutrientes(comedal::texto_nutrientes(releida), con_nuevo);
    const auto leidos = comedal::nutrientes_de(con_nuevo, "Nuevo");
    exigir(leidos.has_value());
    for (std::size_t n = 0; n < comedal::num_nutrientes; ++n) {
        if (con_nuevo.columna[n] >= 0)
            exigir(leidos->conocido(n) == valores.conocido(n)
                   && (!leidos->conocido(n) || leidos->valor[n] == valores.valor[n]));
    }
    return 0;
}
