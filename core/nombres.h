// The one rule by which food names are compared: fold case and Spanish
// vowel accents, then scan forward without backtracking.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace comedal {

// Folded copy of a Windows-1252 byte; the whole table lives in nombres.cpp.
std::uint8_t plegar_byte(std::uint8_t c);

std::string plegar_nombre(std::string_view nombre);

// True when the folded `patron` is found in the folded `texto` by the forward
// scan that restarts after a broken partial match (so it misses some
// overlapping occurrences on purpose).
bool contiene_nombre(std::string_view patron, std::string_view texto);

// contiene_nombre for a pattern and a text folded already; folding twice
// changes nothing, so the answer is the same.
bool contiene_plegado(std::string_view patron, std::string_view texto);

// Equality after folding.
bool mismo_nombre(std::string_view patron, std::string_view texto);

} // namespace comedal
