// The password line check: any stored line and typed password give an answer
// without a crash. The shape test is compared with one written from the rule;
// a plain line accepts exactly itself. Lines of the hashed shape cost a real
// Argon2id run, so only some of them are hashed.
#include "comun.h"
#include "user/clave.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz = comedal::fuzz;
using fuzz::exigir;

namespace {

bool forma_cifrada(std::string_view linea)
{
    if (linea.size() != 101 || linea.substr(0, 4) != "cs1$" || linea[36] != '$')
        return false;
    for (std::size_t i = 4; i < linea.size(); ++i) {
        if (i != 36 && std::string_view("0123456789abcdef").find(linea[i])
                           == std::string_view::npos)
            return false;
    }
    return true;
}

// One real line, checked once, so the hashed path is known to work.
std::string linea_clave_comprobada()
{
    const std::string linea = comedal::linea_clave("clave");
    exigir(forma_cifrada(linea) && comedal::comprobar_clave(linea, "clave")
           && !comedal::comprobar_clave(linea, "Clave"));
    return linea;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    const std::string_view bytes = fuzz::como_texto(datos, largo);
    const auto [linea, clave] = fuzz::partir(bytes);

    static const std::string conocida = linea_clave_comprobada();
    const bool cifrada = comedal::es_linea_cifrada(linea);
    exigir(cifrada == forma_cifrada(linea));
    if (!cifrada) {
        exigir(comedal::comprobar_clave(linea, clave) == (linea == clave));
        exigir(comedal::comprobar_clave(linea, linea));
        return 0;
    }
    static unsigned long cifradas = 0;
    if (cifradas++ % 256 == 0) {
        // A line not made by linea_clave matches no password but by chance.
        exigir(!comedal::comprobar_clave(linea, clave) || linea == conocida);
    }
    return 0;
}
