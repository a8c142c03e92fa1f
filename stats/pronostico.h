// The day-by-day weight forecast and the equilibrium-weight search.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace comedal {

constexpr std::int32_t horizonte_minimo = 7;
constexpr std::int32_t horizonte_maximo = 720;

struct EntradaPronostico {
    std::int32_t peso_actual = 0;
    std::int32_t peso_ideal = 0;
    std::int32_t media_energia = 0;
    std::int32_t gasto_ejercicio = 0;
    std::int32_t energia_reposo = 0;   // starting value of the working copy
    std::int32_t gasto_actividad = 0;  // starting value of the working copy
    std::string sexo;
    std::int32_t edad = 0;
    std::string nivel;
    std::int32_t horas_semana = 0;
    std::int32_t horizonte = horizonte_minimo;
    std::int32_t dia_pronostico = 1;
};

struct Modelo;

// The input from the model and what the window's fields hold besides.
EntradaPronostico entrada_de_modelo(const Modelo& modelo, std::string sexo, std::int32_t edad,
                                    std::string nivel, std::int32_t horas_semana,
                                    std::int32_t horizonte, std::int32_t dia_pronostico);

struct Pronostico {
    // Weights of days 0 to horizonte; no allocation on every repaint.
    std::array<std::int32_t, horizonte_maximo + 1> pesos{};
    std::int32_t horizonte = 0;
    std::int32_t peso_final = 0;
    std::int32_t peso_pronostico = 0;
    std::int32_t dia_ideal = 0;
};

// 7000 kcal of surplus or deficit make one kilogram, at most one a day each
// way; the resting and activity energy follow the simulated weight.
Pronostico pronostico_peso(const EntradaPronostico& entrada);

struct Equilibrio {
    bool hallado = false;
    std::int32_t peso = 0;       // the equilibrium weight when found
    std::int32_t horizonte = 0;  // where the search ended
};

// From 7 days in steps of 30 up to 720: found once the final weight has not
// changed at 13 steps, counted whether consecutive or not. `peso_final` is
// the last forecast's, used as it is when the horizon already is 7.
Equilibrio buscar_equilibrio(EntradaPronostico entrada, std::int32_t horizonte_actual,
                             std::int32_t peso_final);

// Day asked for by a click at `x` in a box `ancho` pixels wide.
std::int32_t dia_de_pulsacion(std::int32_t horizonte, int ancho, int x);

} // namespace comedal
