#include "core/nombres.h"

#include <array>
#include <cstddef>

namespace comedal {

namespace {

constexpr std::array<std::uint8_t, 256> tabla_plegado = [] {
    std::array<std::uint8_t, 256> tabla{};
    for (std::size_t c = 0; c < tabla.size(); ++c)
        tabla[c] = static_cast<std::uint8_t>(c);
    for (std::size_t c = 'a'; c <= 'z'; ++c)
        tabla[c] = static_cast<std::uint8_t>(c - 'a' + 'A');
    // Only the Spanish vowel accents and the small n-tilde; the capital
    // N-tilde, u-diaeresis, c-cedilla and grave accents stay as they are.
    tabla[0xF1] = 0xD1;
    tabla[0xE1] = 'A';
    tabla[0xC1] = 'A';
    tabla[0xE9] = 'E';
    tabla[0xC9] = 'E';
    tabla[0xED] = 'I';
    tabla[0xCD] = 'I';
    tabla[0xF3] = 'O';
    tabla[0xD3] = 'O';
    tabla[0xFA] = 'U';
    tabla[0xDA] = 'U';
    return tabla;
}();

inline std::uint8_t plegado(char c)
{
    return tabla_plegado[static_cast<std::uint8_t>(c)];
}

} // namespace

std::uint8_t plegar_byte(std::uint8_t c)
{
    return tabla_plegado[c];
}

std::string plegar_nombre(std::string_view nombre)
{
    std::string resultado(nombre.size(), '\0');
    for (std::size_t i = 0; i < nombre.size(); ++i)
        resultado[i] = static_cast<char>(plegado(nombre[i]));
    return resultado;
}

namespace {

// The scan of contiene_nombre, with `pliegue` applied to every byte compared.
template <class Pliegue>
bool escanear(std::string_view patron, std::string_view texto, Pliegue pliegue)
{
    const std::size_t largo = patron.size();
    if (texto.empty() || texto.size() < largo)
        return largo == 0;
    // A mismatch restarts at the pattern's first byte with the next byte of
    // the text, never retrying the breaking byte, so some overlapping
    // occurrences are missed; every caller shares exactly this rule.
    std::size_t a = 0;
    for (std::size_t k = 0; k < texto.size() && a < largo; ++k) {
        if (pliegue(texto[k]) == pliegue(patron[a]))
            ++a;
        else
            a = 0;
    }
    return a == largo;
}

} // namespace

bool contiene_nombre(std::string_view patron, std::string_view texto)
{
    return escanear(patron, texto, plegado);
}

bool contiene_plegado(std::string_view patron, std::string_view texto)
{
    return escanear(patron, texto, [](char c) { return c; });
}

bool mismo_nombre(std::string_view patron, std::string_view texto)
{
    return patron.size() == texto.size() && contiene_nombre(patron, texto);
}

} // namespace comedal
