/*
 * Turns number texts into values and back without using the locale, brings wide results into 32
 * bits, and converts or splits byte strings. The two parsers consume the whole text or return
 * nullopt, so a partly read number never gets out. The functions share no state of their own and
 * can be called in any order; the C library text conversion alone depends on the current locale.
 */
#include "core/texto.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <limits>

namespace comedal {

namespace {

bool es_digito(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view sin_blancos_iniciales(std::string_view texto)
{
    while (!texto.empty() && texto.front() == ' ')
        texto.remove_prefix(1);
    return texto;
}

} // namespace

std::optional<std::int32_t> entero_de_texto(std::string_view texto)
{
    texto = sin_blancos_iniciales(texto);
    bool negativo = false;
    if (!texto.empty() && (texto.front() == '+' || texto.front() == '-')) {
        negativo = texto.front() == '-';
        texto.remove_prefix(1);
    }
    if (texto.empty())
        return std::nullopt;
    std::int64_t valor = 0;
    for (char c : texto) {
        if (!es_digito(c))
            return std::nullopt;
        valor = valor * 10 + (c - '0');
        // The limit is one above the 32-bit maximum because the sign is applied later: 2147483648
        // must survive here for "-2147483648" to be read. Stopping at once also keeps a long digit
        // string from overflowing the 64-bit value.
        if (valor > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return std::nullopt;
    }
    if (negativo)
        valor = -valor;
    // Without a minus sign, 2147483648 passed the loop and is refused here.
    if (valor > std::numeric_limits<std::int32_t>::max()
        || valor < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(valor);
}

std::optional<double> decimal_de_texto(std::string_view texto, char separador)
{
    // Checked by hand so that only this grammar passes; from_chars then does
    // the exact conversion on a C-locale copy.
    std::string limpio;
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ')
        ++i;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        if (texto[i] == '-')
            limpio += '-';
        ++i;
    }
    // Counts digits on both sides of the separator, so "5," and ",5" pass but a lone separator or
    // sign does not.
    std::size_t digitos = 0;
    while (i < texto.size() && es_digito(texto[i])) {
        limpio += texto[i++];
        ++digitos;
    }
    if (i < texto.size() && texto[i] == separador) {
        limpio += '.';
        ++i;
        while (i < texto.size() && es_digito(texto[i])) {
            limpio += texto[i++];
            ++digitos;
        }
    }
    if (digitos == 0)
        return std::nullopt;
    if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
        limpio += 'e';
        ++i;
        if (i < texto.size() && (texto[i] == '+' || texto[i] == '-'))
            limpio += texto[i++];
        std::size_t exponente = 0;
        while (i < texto.size() && es_digito(texto[i])) {
            limpio += texto[i++];
            ++exponente;
        }
        if (exponente == 0)
            return std::nullopt;
    }
    while (i < texto.size() && texto[i] == ' ')
        ++i;
    if (i != texto.size())
        return std::nullopt;
    // from_chars wants a digit before the point: ",5" reads as "0.5".
    const bool negativo = limpio.front() == '-';
    // With a comma as separator, "-,5" has become "-.5" by now and turns into "-0.5". At least one
    // digit was copied, so the index is within the string.
    if (limpio[negativo ? 1 : 0] == '.')
        limpio = (negativo ? "-0" : "0") + limpio.substr(negativo ? 1 : 0);
    double valor = 0;
    auto [fin, error] = std::from_chars(limpio.data(), limpio.data() + limpio.size(), valor);
    // An exponent too large for a double, as in "1e999", passes the grammar but gives an error
    // here, hence nullopt.
    if (error != std::errc{} || fin != limpio.data() + limpio.size() || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

std::int32_t redondear(double valor)
{
    if (std::isnan(valor))
        return 0;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The limits are compared while
    // still a double, because casting an out-of-range double to an integer is undefined.
    const double r = std::nearbyint(valor);
    if (r >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

std::int32_t saturar(std::int64_t valor)
{
    if (valor > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (valor < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(valor);
}

std::string entero_a_texto(std::int64_t valor)
{
    // The longest 64-bit value, the minimum, takes 20 characters with its sign. to_chars writes no
    // terminator, so the end pointer sets the length.
    char buffer[24];
    auto [fin, error] = std::to_chars(buffer, buffer + sizeof buffer, valor);
    (void)error;
    return std::string(buffer, fin);
}

std::string texto_del_sistema(const char* texto)
{
    std::string salida;
    if (!texto)
        return salida;
    const iconv_t conversor = ::iconv_open("WINDOWS-1252//TRANSLIT", ::nl_langinfo(CODESET));
    if (conversor == reinterpret_cast<iconv_t>(-1)) {
        // Without a converter only plain ASCII is safe to keep.
        for (const char* c = texto; *c; ++c)
            salida += static_cast<unsigned char>(*c) < 0x80 ? *c : '?';
        return salida;
    }
    std::string entrada(texto);
    char* origen = entrada.data();
    std::size_t quedan = entrada.size();
    char bloque[256];
    while (quedan > 0) {
        char* destino = bloque;
        std::size_t libre = sizeof bloque;
        const std::size_t r = ::iconv(conversor, &origen, &quedan, &destino, &libre);
        // Bytes converted before a failure are already in the block, so they are added before the
        // error is looked at. E2BIG only means the block is full, and the next round goes on with
        // an empty one.
        salida.append(bloque, static_cast<std::size_t>(destino - bloque));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character the target lacks, or a broken sequence.
            salida += '?';
            // iconv stops at the input it could not convert; stepping over one byte keeps the loop
            // moving.
            ++origen;
            --quedan;
        }
    }
    ::iconv_close(conversor);
    return salida;
}

Linea linea_en(std::string_view bytes, std::size_t inicio)
{
    std::size_t fin = bytes.find('\n', inicio);
    Linea linea;
    if (fin == std::string_view::npos) {
        fin = bytes.size();
        linea.siguiente = fin;
    } else {
        linea.siguiente = fin + 1;
        // For "ab\r\ncd" from 0, the LF is at 3, so the next line starts at 4 and the text is
        // "ab". The first test keeps an empty line from looking at a byte before its own start.
        if (fin > inicio && bytes[fin - 1] == '\r')
            --fin;
    }
    // The text is a view into the caller's bytes, which must outlive it.
    linea.texto = bytes.substr(inicio, fin - inicio);
    return linea;
}

} // namespace comedal
