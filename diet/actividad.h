// Activity and exercise expenditure and the recommended daily intake.
#pragma once

#include "core/modelo.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace comedal {

struct EjercicioConocido {
    std::string_view nombre;  // Windows-1252
    double coeficiente;       // kcal per minute and kg
};
extern const std::array<EjercicioConocido, 16> tabla_ejercicios;

// "ninguna", "muy ligera", "ligera", "moderada", "pesada", in list order.
extern const std::array<std::string_view, 5> niveles_actividad;

// Coefficient of an exercise named exactly as in the table.
std::optional<double> coeficiente_ejercicio(std::string_view nombre);

// Daily expenditure at an activity level, resting energy included; nullopt for
// a level text outside the list. Also used by the weight forecast.
std::optional<std::int32_t> gasto_por_actividad(std::string_view nivel,
                                                std::int32_t energia_reposo,
                                                std::int32_t horas_semana);

// Weekly exercise energy divided by 7, from the exercise list.
std::int32_t gasto_de_ejercicios(const Modelo& modelo);

// gasto_ejercicio, gasto_actividad (kept when the level is unknown), then the
// four recommendations.
void calcular_actividad(Modelo& modelo, std::string_view nivel, std::int32_t horas_semana);

} // namespace comedal
