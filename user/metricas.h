// Body metrics: resting energy, body mass index, ideal weight, goal adjustment.
#pragma once

#include "core/modelo.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace comedal {

// Resting energy for the sex text ("hombre" / "mujer", compared exactly), the
// age in years and the weight in whole kg; nullopt keeps the previous value.
std::optional<std::int32_t> energia_en_reposo(std::string_view sexo, std::int32_t edad,
                                              std::int32_t peso);

std::int32_t calcular_imc(std::int32_t peso, std::int32_t altura_cm);
std::int32_t calcular_peso_ideal(std::int32_t altura_cm);
// " (delgada)", " (normal)", " (ideal)", " (sobrepeso)" or " (obesidad)".
std::string_view clase_imc(std::int32_t imc);
std::int32_t calcular_ajuste_objetivo(std::int32_t peso_actual, std::int32_t peso_deseado);

// What the window reads from the personal data tab.
struct EntradaMetricas {
    std::string_view peso;          // Edit1
    std::string_view peso_deseado;  // Edit8
    std::string_view altura_texto;  // SpinEdit2's text
    std::int32_t altura = 0;        // SpinEdit2's value
    std::string_view sexo;          // ComboBox1
    std::int32_t edad = 0;          // SpinEdit1's value
    char separador_decimal = ',';
};

enum class FinMetricas {
    completo,              // every value and caption is fresh
    parado,                // stopped silently; nothing after the stop changed
    peso_deseado_erroneo,  // Edit8 does not parse: message, then empty it
    peso_erroneo,          // Edit1 does not parse: message, then empty it
};

struct ResultadoMetricas {
    FinMetricas fin = FinMetricas::parado;
    // Set when an empty Edit8 was filled with the ideal weight.
    std::optional<std::int32_t> peso_deseado_rellenado;
};

// The whole body-metrics run: writes peso_deseado, peso_actual,
// energia_reposo, imc, peso_ideal and ajuste_objetivo as far as it gets.
ResultadoMetricas calcular_metricas(const EntradaMetricas& entrada, Modelo& modelo);

} // namespace comedal
