// A second, deliberately literal computation of the body metrics and of the
// activity and recommendation formulas, kept apart from the program's own
// code so that the two can be compared case by case.
#pragma once

#include "core/modelo.h"

#include <cstdint>
#include <string>

namespace referencia {

// The values the body metrics read back and write.
struct Cuerpo {
    std::int32_t peso_deseado = 0;
    std::int32_t peso_actual = 0;
    std::int32_t energia_reposo = 0;
    std::int32_t imc = 0;
    std::int32_t peso_ideal = 0;
    std::int32_t ajuste_objetivo = 0;
};

enum class Final { completo, parado, peso_deseado_erroneo, peso_erroneo };

struct Resultado {
    Final final = Final::parado;
    bool edit8_rellenado = false;
    std::int32_t edit8_valor = 0;
};

// A weight text in the given decimal separator; false when it is not a number.
bool leer_peso(const std::string& texto, char separador, double& valor);

// False when the resting energy keeps its previous value.
bool reposo(const std::string& sexo, std::int32_t edad, std::int32_t peso,
            std::int32_t& energia);
std::int32_t imc(std::int32_t peso, std::int32_t altura);
std::int32_t peso_ideal(std::int32_t altura);
std::string clase(std::int32_t imc);
std::int32_t ajuste(std::int32_t peso_actual, std::int32_t peso_deseado);

Resultado metricas(const std::string& peso, const std::string& peso_deseado,
                   const std::string& altura_texto, std::int32_t altura,
                   const std::string& sexo, std::int32_t edad, char separador,
                   Cuerpo& cuerpo);

struct Actividad {
    std::int32_t gasto_ejercicio = 0;
    std::int32_t gasto_actividad = 0;
    std::int32_t energia_recomendada = 0;
    std::int32_t grasas = 0;
    std::int32_t carbohidratos = 0;
    std::int32_t proteinas = 0;
};

// Reads ejercicios, num_ejercicios and peso_actual.
std::int32_t ejercicio(const comedal::Modelo& modelo);
// False for a level outside the five.
bool actividad_normal(const std::string& nivel, std::int32_t reposo, std::int32_t horas,
                      std::int32_t& gasto);
// Reads the exercises, peso_actual, energia_reposo and ajuste_objetivo of the
// model; `salida` comes in with the previous gasto_actividad.
void actividad(const comedal::Modelo& modelo, const std::string& nivel, std::int32_t horas,
               Actividad& salida);

} // namespace referencia
