// The day's sixteen nutrients against the label's references: the four of the
// food table and the twelve of nutrientes.dat, with how many foods lack each.
#pragma once

#include "core/modelo.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace comedal {

class IndiceNombres;
struct FilaDieta;

// One row of the references table (a UTF-8 TSV a person can open in a
// spreadsheet): the nutrient's key, its name, unit, reference for a day,
// whether the reference is a maximum, and where it comes from.
struct ReferenciaNutriente {
    std::string clave;
    std::string nombre;
    std::string unidad;
    double referencia = 0;
    bool maximo = false;
    std::string fuente;
    // Which value it is: 0-3 energy, fat, protein, carbohydrates (the food
    // table's four), 4 + n the nth of nutrientes.dat.
    std::size_t valor = 0;
};

constexpr std::size_t num_valores_dia = 4 + num_nutrientes;

// The rows in the table's order; an empty list and the reason (UTF-8) when a
// row does not read, a key is unknown or repeated, or one is missing.
std::vector<ReferenciaNutriente> leer_referencias(std::string_view tsv, std::string& error);

// The twelve extra totals of a day and how many foods lacked each.
struct TotalesNutrientes {
    std::array<double, num_nutrientes> total{};
    std::array<std::uint16_t, num_nutrientes> sin_valor{};
    bool operator==(const TotalesNutrientes&) const = default;
};

// The day's twelve: each entry adds the values of the last food of its name,
// as many times as foods have that name, as the four totals do. A food
// without a value (no line, or an empty field) counts as lacking it; an
// entry of 0 g brings nothing and lacks nothing.
TotalesNutrientes totales_nutrientes(const Modelo& modelo, const IndiceNombres& indice);
// The same for any list of entries. With `ausente_sin_valor`, an entry whose
// food the table no longer has counts once as lacking all twelve (a diary
// day); without it, it brings nothing, as in the diet's totals.
TotalesNutrientes totales_nutrientes(const Modelo& modelo, const IndiceNombres& indice,
                                     std::span<const TEntradaDieta> entradas,
                                     bool ausente_sin_valor);

// What one diet row brings of each of the twelve: nullopt where unknown.
std::array<std::optional<double>, num_nutrientes>
nutrientes_de_fila(const Modelo& modelo, const FilaDieta& fila);
// The same for an entry by the last food of its name (a diary day's, with
// the table as it is now); all unknown when the table has no such food.
std::array<std::optional<double>, num_nutrientes>
nutrientes_de_entrada(const Modelo& modelo, const IndiceNombres& indice,
                      const TEntradaDieta& entrada);

// A day's sixteen values as recorded or computed.
struct ValoresDia {
    std::array<std::int32_t, 4> cuatro{};  // energy, fat, protein, carbohydrates
    TotalesNutrientes extra;
    bool con_extra = true;  // false for a day recorded before the twelve
};

struct FiguraNutriente {
    const ReferenciaNutriente* referencia = nullptr;
    double total = 0;
    // Foods that lacked it: the total is then at least this. For a day
    // recorded without the twelve, every extra one is unknown.
    std::uint16_t sin_valor = 0;
    bool desconocido = false;
    // total / reference: the share reached of a minimum, or how far a
    // maximum is used; above 1 a maximum is exceeded.
    double parte = 0;
    bool excedido = false;
    // The person's own recommendation, for the four the program computes.
    std::optional<std::int32_t> propia;
};

// The sixteen rows in the references' order. `propias`: energy, fat, protein
// and carbohydrates recommended for the person, or nullopt for none.
std::vector<FiguraNutriente> figuras_nutrientes(
    const std::vector<ReferenciaNutriente>& referencias, const ValoresDia& dia,
    const std::optional<std::array<std::int32_t, 4>>& propias);

// Averages of several days: each value's mean over the days, with the days
// that lacked it (a food without a value, or recorded before the twelve).
struct MediaNutrientes {
    std::array<double, num_valores_dia> media{};
    std::array<std::uint16_t, num_valores_dia> dias_incompletos{};
    std::size_t dias = 0;
};
MediaNutrientes media_nutrientes(const std::vector<ValoresDia>& dias);

} // namespace comedal
