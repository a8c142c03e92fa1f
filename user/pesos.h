// pesos.dat, the weight history: one line per day, "AAAA-MM-DD;peso", the
// date in ISO form (it sorts as text and reads back the same in any locale)
// and the weight in kilograms with a decimal comma. Windows-1252, CR LF; a
// lone LF also ends a line when reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace comedal {

// Ten years of daily entries.
constexpr std::size_t capacidad_pesos = 3660;

struct EntradaPeso {
    // As read, written back unchanged; a line that does not parse is kept so.
    std::string linea;
    std::optional<std::int32_t> dia;  // days since 1970-01-01 when the line parses
    std::int32_t gramos = 0;
};

struct HistorialPesos {
    std::vector<EntradaPeso> entradas;
};

// Day number of an ISO date "AAAA-MM-DD", nullopt for any other text or an
// impossible date; and back.
std::optional<std::int32_t> dia_de_fecha(std::string_view fecha);
std::string fecha_de_dia(std::int32_t dia);

// A weight text with the given decimal separator, in grams; nullopt unless it
// is a number above 0 and below 10000 kg.
std::optional<std::int32_t> gramos_de_texto(std::string_view peso, char separador);
// "70,5": kilograms with a decimal comma and no trailing zeros.
std::string texto_de_gramos(std::int32_t gramos);

HistorialPesos leer_pesos(std::string_view bytes);
std::string texto_pesos(const HistorialPesos& historial);

// Records the weight of a day: a day already there is replaced, a new one
// goes in date order. Past the capacity the oldest days go; returns how many.
std::size_t registrar_peso(HistorialPesos& historial, std::int32_t dia, std::int32_t gramos);

// The dated entries in date order (the last of a repeated day), each with the
// mean of the entries of its own and the six days before.
struct PuntoPeso {
    std::int32_t dia = 0;
    std::int32_t gramos = 0;
    double media_gramos = 0;
};
std::vector<PuntoPeso> puntos_pesos(const HistorialPesos& historial);

} // namespace comedal
