// The whole-number parse of files and spin fields against strtoll with the
// same rules: leading blanks only, an optional sign, digits to the end, 32 bits.
#include "core/texto.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

std::optional<std::int32_t> referencia(std::string texto)
{
    const std::size_t inicio = texto.find_first_not_of(' ');
    if (inicio == std::string::npos || texto.find('\0') != std::string::npos)
        return std::nullopt;
    // strtoll would also skip tabs and line ends, and a blank after the sign.
    std::size_t digito = inicio;
    if (texto[digito] == '+' || texto[digito] == '-')
        ++digito;
    if (digito >= texto.size() || texto[digito] < '0' || texto[digito] > '9')
        return std::nullopt;
    errno = 0;
    char* fin = nullptr;
    const long long valor = std::strtoll(texto.c_str() + inicio, &fin, 10);
    if (errno != 0 || fin != texto.c_str() + texto.size()
        || valor < std::numeric_limits<std::int32_t>::min()
        || valor > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(valor);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    if (comedal::entero_de_texto(texto) != referencia(texto))
        std::abort();
    return 0;
}
