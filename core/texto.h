// Number texts of the program, on Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace comedal {

// Optionally signed decimal integer with leading blanks; nullopt when empty,
// with trailing characters or outside 32 bits.
std::optional<std::int32_t> entero_de_texto(std::string_view texto);

// Decimal number with the given separator (no thousands grouping), optional
// sign, exponent and surrounding blanks.
std::optional<double> decimal_de_texto(std::string_view texto, char separador);

// Nearest integer, ties to even; saturates at the 32-bit limits.
std::int32_t redondear(double valor);

// A 64-bit intermediate brought back into 32 bits, saturating.
std::int32_t saturar(std::int64_t valor);

std::string entero_a_texto(std::int64_t valor);

// One line of a text file: a line ends at LF, with or without a CR before it
// (a lone CR does not end a line). `siguiente` is where the next one starts.
struct Linea {
    std::string_view texto;
    std::size_t siguiente = 0;
};
// The line starting at `inicio` (< bytes.size()).
Linea linea_en(std::string_view bytes, std::size_t inicio);

// A text of the C library (in the locale's encoding) as Windows-1252;
// characters without a byte there are spelt in plain letters where possible,
// else become '?'.
std::string texto_del_sistema(const char* texto);

} // namespace comedal
