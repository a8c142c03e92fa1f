/*
 * Checks how a Windows-1252 user name becomes the name of its folder. tecla_usuario and
 * limpiar_usuario put an underscore in place of each reserved character, byte for byte, while
 * carpeta_de turns the bytes it is given into UTF-8 and replaces none. The folder tests read the
 * result back with decodificar_utf8 and compare the code point with the one iconv gives, so the
 * conversion is measured against a second source.
 */
#include "user/carpeta.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <set>
#include <string>

using namespace comedal;

namespace {

// The empty base leaves the converted name alone in the path, so that its bytes can be compared
// directly.
std::string nombre_de_carpeta(std::string_view usuario)
{
    return carpeta_de("", usuario).native();
}

// One UTF-8 character, or -1 when the bytes are not valid shortest UTF-8.
long decodificar_utf8(const std::string& bytes)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto continua = [&](std::size_t i) { return (b(i) & 0xC0) == 0x80; };
    if (bytes.size() == 1 && b(0) < 0x80)
        return b(0);
    // A lead byte of 0xC0 or 0xC1 would spell a character below 0x80 in two bytes, so the range
    // starts at 0xC2. C3 B1 gives 3 << 6 | 0x31 = 0xF1.
    if (bytes.size() == 2 && b(0) >= 0xC2 && b(0) < 0xE0 && continua(1))
        return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (bytes.size() == 3 && (b(0) & 0xF0) == 0xE0 && continua(1) && continua(2)) {
        const long punto = (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        // Below 0x800 two bytes are enough, and 0xD800 to 0xDFFF are surrogates, which UTF-8
        // excludes. E2 82 AC gives 0x20AC and passes.
        return punto >= 0x800 && (punto < 0xD800 || punto > 0xDFFF) ? punto : -1;
    }
    return -1;
}

// The code point the C library gives a Windows-1252 byte, or -1 when it has none.
long segun_iconv(unsigned char byte)
{
    const iconv_t conversor = ::iconv_open("UTF-32LE", "WINDOWS-1252");
    // A missing converter gets a value of its own, so that the caller does not take it for a byte
    // without a character.
    if (conversor == reinterpret_cast<iconv_t>(-1))
        return -2;
    char entrada = static_cast<char>(byte);
    char* origen = &entrada;
    std::size_t quedan = 1;
    unsigned char salida[4] = {};
    char* destino = reinterpret_cast<char*>(salida);
    std::size_t libre = sizeof salida;
    const std::size_t r = ::iconv(conversor, &origen, &quedan, &destino, &libre);
    ::iconv_close(conversor);
    if (r == static_cast<std::size_t>(-1))
        return -1;
    // UTF-32LE puts the low byte first, and the fourth byte is zero for every code point, so three
    // are enough.
    return salida[0] | salida[1] << 8 | salida[2] << 16;
}

} // namespace

TEST(TeclaUsuario, LosDoceReservadosSonGuionBajo)
{
    const std::string reservados = "?./\\ \xBF:*|\"<>";
    ASSERT_EQ(reservados.size(), 12u);
    for (int c = 0; c < 256; ++c) {
        const char caracter = static_cast<char>(c);
        const bool reservado = reservados.find(caracter) != std::string::npos;
        EXPECT_EQ(tecla_usuario(caracter), reservado ? '_' : caracter) << c;
    }
}

TEST(LimpiarUsuario, CambiaCadaReservadoDelNombre)
{
    EXPECT_EQ(limpiar_usuario("Ana/Mar\xED" "a P\xE9rez"), "Ana_Mar\xED" "a_P\xE9rez");
    // Four reserved bytes, a letter and seven more: twelve in, twelve out, since runs are not
    // merged.
    EXPECT_EQ(limpiar_usuario("..\\\xBF" "a?:*|\"<>"), "____a_______");
    EXPECT_EQ(limpiar_usuario("Bego\xF1" "a_1"), "Bego\xF1" "a_1");
    EXPECT_EQ(limpiar_usuario(""), "");
}

TEST(CarpetaDe, LosNombresAcentuadosSonUtf8)
{
    EXPECT_EQ(nombre_de_carpeta("Bego\xF1" "a"), "Bego\xC3\xB1" "a");
    EXPECT_EQ(nombre_de_carpeta("Jos\xE9"), "Jos\xC3\xA9");
    EXPECT_EQ(nombre_de_carpeta("\x80uro"), "\xE2\x82\xAC" "uro");
    EXPECT_EQ(carpeta_de("/trabajo", "Jos\xE9"), std::filesystem::path("/trabajo/Jos\xC3\xA9"));

    // 40 characters, accented ones included, give 40 characters of UTF-8.
    const std::string cuarenta = std::string(20, '\xF1') + std::string(20, 'n');
    const std::string carpeta = nombre_de_carpeta(cuarenta);
    EXPECT_EQ(carpeta, [] {
        std::string s;
        for (int i = 0; i < 20; ++i)
            s += "\xC3\xB1";
        return s + std::string(20, 'n');
    }());
    EXPECT_EQ(nombre_de_carpeta(cuarenta), carpeta);
}

TEST(CarpetaDe, CadaByteEsUnCaracterUtf8Distinto)
{
    std::set<long> vistos;
    for (int c = 0; c < 256; ++c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Framed by letters so that "/" and "." stay inside one name.
        const std::string nombre = nombre_de_carpeta(std::string("a") + char(byte) + "b");
        ASSERT_GE(nombre.size(), 3u);
        ASSERT_EQ(nombre.front(), 'a');
        ASSERT_EQ(nombre.back(), 'b');
        const long punto = decodificar_utf8(nombre.substr(1, nombre.size() - 2));
        ASSERT_GE(punto, 0) << c;
        // insert gives false for a code point already seen, which would mean two user names
        // sharing one folder.
        EXPECT_TRUE(vistos.insert(punto).second) << c;
        const long esperado = segun_iconv(byte);
        ASSERT_NE(esperado, -2);
        // The bytes Windows-1252 leaves undefined keep their own code point.
        EXPECT_EQ(punto, esperado == -1 ? c : esperado) << c;
        if (esperado == -1) {
            EXPECT_TRUE(c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) << c;
        }
    }
    EXPECT_EQ(vistos.size(), 256u);
}
