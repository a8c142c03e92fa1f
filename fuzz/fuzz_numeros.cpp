// Number texts: the whole-number reader must agree with strtoll on what it
// accepts, and the decimal reader must never accept a text without a digit.
#include "core/texto.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    const auto entero = comedal::entero_de_texto(texto);
    if (entero) {
        if (texto.find('\0') != std::string::npos)
            std::abort();
        errno = 0;
        char* fin = nullptr;
        const long long valor = std::strtoll(texto.c_str(), &fin, 10);
        if (errno != 0 || *fin != '\0' || valor != *entero)
            std::abort();
    }
    for (char separador : {',', '.'}) {
        const auto decimal = comedal::decimal_de_texto(texto, separador);
        if (decimal && texto.find_first_of("0123456789") == std::string::npos)
            std::abort();
    }
    (void)comedal::redondear(static_cast<double>(largo) * 1e300);
    return 0;
}
