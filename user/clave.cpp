/*
 * Turns a password into a salted Argon2id line and checks a password against a stored line.
 * linea_clave draws a salt and hands it to linea_clave_con_sal; verificar_clave takes the salt
 * back out of the line and hashes again with it. Both hash through calcular_resumen, which
 * initialises libsodium when first needed, so callers have no setup step.
 */
#include "user/clave.h"

#include <sodium.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace comedal {

namespace {

// The cs1 form is these exact costs: libsodium's interactive limits written
// out, so that a newer libsodium raising its macros cannot make stored lines
// unverifiable. A stronger cost needs a new prefix.
constexpr std::string_view prefijo_cs1 = "cs1$";
constexpr unsigned long long operaciones_cs1 = 2;
constexpr std::size_t memoria_cs1 = 67108864;
constexpr std::size_t bytes_sal = 16;
constexpr std::size_t bytes_resumen = 32;
constexpr std::size_t largo_linea = prefijo_cs1.size() + 2 * bytes_sal + 1 + 2 * bytes_resumen;

// crypto_pwhash reads this many bytes from the salt pointer, whatever the array's real size.
static_assert(bytes_sal == crypto_pwhash_SALTBYTES);

using Sal = std::array<unsigned char, bytes_sal>;
using Resumen = std::array<unsigned char, bytes_resumen>;

bool fallo_simulado = false;

// sodium_init gives 0 the first time, 1 when already done and -1 on failure. The static keeps the
// first answer, so a failure lasts for the whole run.
bool sodio_listo()
{
    static const bool listo = ::sodium_init() >= 0;
    return listo;
}

bool hexadecimal_minuscula(std::string_view texto)
{
    for (char c : texto) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool calcular_resumen(std::string_view clave, const Sal& sal, Resumen& resumen)
{
    // Argon2 refuses a null password pointer, even with length 0.
    static const char vacia = '\0';
    const char* datos = clave.empty() ? &vacia : clave.data();
    return !fallo_simulado && sodio_listo()
        && ::crypto_pwhash(resumen.data(), resumen.size(), datos, clave.size(), sal.data(),
                           operaciones_cs1, memoria_cs1, crypto_pwhash_ALG_ARGON2ID13)
        == 0;
}

std::string hexadecimal(const unsigned char* bytes, std::size_t largo)
{
    // sodium_bin2hex also writes a terminating null: 16 bytes need 33 characters, and pop_back
    // leaves 32.
    std::string texto(2 * largo + 1, '\0');
    ::sodium_bin2hex(texto.data(), texto.size(), bytes, largo);
    texto.pop_back();
    return texto;
}

// The decoding result is not looked at, so the text must already have passed es_linea_cifrada.
void binario(std::string_view hexadecimal, unsigned char* bytes, std::size_t largo)
{
    ::sodium_hex2bin(bytes, largo, hexadecimal.data(), hexadecimal.size(), nullptr, nullptr,
                     nullptr);
}

} // namespace

std::string linea_clave(std::string_view clave)
{
    if (!sodio_listo())
        return {};
    Sal sal;
    ::randombytes_buf(sal.data(), sal.size());
    return linea_clave_con_sal(clave, sal);
}

std::string linea_clave_con_sal(std::string_view clave, const Sal& sal)
{
    Resumen resumen;
    std::string linea;
    if (calcular_resumen(clave, sal, resumen)) {
        linea = std::string(prefijo_cs1) + hexadecimal(sal.data(), sal.size()) + '$'
            + hexadecimal(resumen.data(), resumen.size());
    }
    ::sodium_memzero(resumen.data(), resumen.size());
    return linea;
}

bool comprobar_clave(std::string_view linea, std::string_view clave)
{
    // sin_recursos gives false here too; a caller that must tell it from a wrong password uses
    // verificar_clave.
    return verificar_clave(linea, clave) == Verificacion::coincide;
}

void simular_fallo_resumen(bool fallar)
{
    fallo_simulado = fallar;
}

Verificacion verificar_clave(std::string_view linea, std::string_view clave)
{
    // The shape alone decides the form: a line with a single uppercase hex digit is compared as
    // plain text.
    if (!es_linea_cifrada(linea))
        return linea == clave ? Verificacion::coincide : Verificacion::no_coincide;
    Sal sal;
    Resumen guardado;
    Resumen calculado;
    // 4 + 32 + 1 = 37: the salt fills positions 4 to 35, '$' is at 36 and the digest runs to the
    // end.
    const std::size_t inicio_resumen = prefijo_cs1.size() + 2 * bytes_sal + 1;
    binario(linea.substr(prefijo_cs1.size(), 2 * bytes_sal), sal.data(), sal.size());
    binario(linea.substr(inicio_resumen), guardado.data(), guardado.size());
    if (!calcular_resumen(clave, sal, calculado))
        return Verificacion::sin_recursos;
    const bool igual = ::sodium_memcmp(calculado.data(), guardado.data(), bytes_resumen) == 0;
    ::sodium_memzero(calculado.data(), calculado.size());
    return igual ? Verificacion::coincide : Verificacion::no_coincide;
}

bool es_linea_cifrada(std::string_view linea)
{
    const std::size_t separador = prefijo_cs1.size() + 2 * bytes_sal;
    // The length is tested first, so that the index and both substr calls stay inside the line.
    return linea.size() == largo_linea && linea.starts_with(prefijo_cs1)
        && linea[separador] == '$'
        && hexadecimal_minuscula(linea.substr(prefijo_cs1.size(), 2 * bytes_sal))
        && hexadecimal_minuscula(linea.substr(separador + 1));
}

} // namespace comedal
