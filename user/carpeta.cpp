#include "user/carpeta.h"

#include <array>
#include <cstdint>

namespace comedal {

namespace {

// Windows-1252 0x80..0x9F; the five bytes it leaves undefined keep their C1
// code points so that every byte still has a character of its own.
constexpr std::array<char32_t, 32> tabla_80_9f = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t punto_de_codigo(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return tabla_80_9f[byte - 0x80];
    return byte;
}

void anadir_utf8(std::string& salida, char32_t punto)
{
    if (punto < 0x80) {
        salida += static_cast<char>(punto);
    } else if (punto < 0x800) {
        salida += static_cast<char>(0xC0 | (punto >> 6));
        salida += static_cast<char>(0x80 | (punto & 0x3F));
    } else {
        // Windows-1252 reaches no code point beyond the basic plane.
        salida += static_cast<char>(0xE0 | (punto >> 12));
        salida += static_cast<char>(0x80 | ((punto >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (punto & 0x3F));
    }
}

} // namespace

std::string utf8_de_windows1252(std::string_view texto)
{
    std::string salida;
    salida.reserve(texto.size() * 3);
    for (char c : texto)
        anadir_utf8(salida, punto_de_codigo(static_cast<unsigned char>(c)));
    return salida;
}

char tecla_usuario(char caracter)
{
    return caracteres_reservados.find(caracter) == std::string_view::npos ? caracter : '_';
}

std::string limpiar_usuario(std::string_view nombre)
{
    std::string limpio(nombre);
    for (char& c : limpio)
        c = tecla_usuario(c);
    return limpio;
}

std::filesystem::path carpeta_de(const std::filesystem::path& trabajo, std::string_view usuario)
{
    return trabajo / utf8_de_windows1252(usuario);
}

} // namespace comedal
