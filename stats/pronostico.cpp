/*
 * Simulates body weight day by day from an energy surplus or deficit, and looks for the weight at
 * which that simulation settles. entrada_de_modelo gathers the input, pronostico_peso runs it and
 * buscar_equilibrio repeats the run with growing horizons. Nothing is kept between calls.
 */
#include "stats/pronostico.h"

#include "core/modelo.h"
#include "core/texto.h"
#include "diet/actividad.h"
#include "user/metricas.h"

#include <algorithm>

namespace comedal {

Pronostico pronostico_peso(const EntradaPronostico& entrada)
{
    Pronostico resultado;
    const std::int32_t horizonte =
        std::clamp(entrada.horizonte, horizonte_minimo, horizonte_maximo);
    resultado.horizonte = horizonte;
    std::int32_t peso = entrada.peso_actual;
    std::int64_t acumulado = 0;
    std::int32_t reposo = entrada.energia_reposo;
    std::int32_t actividad = entrada.gasto_actividad;
    for (std::int32_t dia = 0; dia <= horizonte; ++dia) {
        // When either function gives no value, the last known one stays in use, at first the value
        // from the input. The activity figure is worked out from the resting one, so the order
        // matters.
        if (const auto r = energia_en_reposo(entrada.sexo, entrada.edad, peso))
            reposo = *r;
        if (const auto a = gasto_por_actividad(entrada.nivel, reposo, entrada.horas_semana))
            actividad = *a;
        acumulado += std::int64_t{entrada.media_energia}
            - (std::int64_t{actividad} + entrada.gasto_ejercicio);
        // With a steady surplus of 500 the sum is 7000 on day 13, which is not enough, and 7500 on
        // day 14: one kilogram is added and 500 carried over. A larger rest waits for the
        // following days.
        if (acumulado > 7000) {
            peso = saturar(std::int64_t{peso} + 1);
            acumulado -= 7000;
        }
        if (acumulado < -7000) {
            peso = saturar(std::int64_t{peso} - 1);
            acumulado += 7000;
        }
        resultado.pesos[static_cast<std::size_t>(dia)] = peso;
        if (dia == entrada.dia_pronostico)
            resultado.peso_pronostico = peso;
        // Later matches overwrite earlier ones, so the last day at the ideal weight remains.
        if (peso == entrada.peso_ideal)
            resultado.dia_ideal = dia;
    }
    resultado.peso_final = peso;
    return resultado;
}

Equilibrio buscar_equilibrio(EntradaPronostico entrada, std::int32_t horizonte_actual,
                             std::int32_t peso_final)
{
    entrada.horizonte = horizonte_minimo;
    if (horizonte_actual != horizonte_minimo)
        peso_final = pronostico_peso(entrada).peso_final;
    std::int32_t estables = 0;
    std::int32_t anterior = peso_final;
    for (;;) {
        anterior = peso_final;
        // The horizons run 7, 37, 67 and so on to 697 and then 720, where the loop ends at the
        // latest.
        entrada.horizonte = std::min(entrada.horizonte + 30, horizonte_maximo);
        peso_final = pronostico_peso(entrada).peso_final;
        if (anterior == peso_final || entrada.horizonte == horizonte_maximo) {
            ++estables;
            if (estables > 12 || entrada.horizonte == horizonte_maximo)
                break;
        }
    }
    Equilibrio resultado;
    resultado.horizonte = entrada.horizonte;
    // Reaching 720 counts as not found, even if the thirteenth match falls there.
    resultado.hallado = entrada.horizonte < horizonte_maximo;
    resultado.peso = anterior;
    return resultado;
}

std::int32_t dia_de_pulsacion(std::int32_t horizonte, int ancho, int x)
{
    if (ancho <= 0)
        return 0;
    // The inverse of the chart's x scale: 300 days over 489 pixels put x = 163 at day 100.
    return redondear(static_cast<double>(horizonte) / ancho * x);
}

EntradaPronostico entrada_de_modelo(const Modelo& modelo, std::string sexo, std::int32_t edad,
                                    std::string nivel, std::int32_t horas_semana,
                                    std::int32_t horizonte, std::int32_t dia_pronostico)
{
    EntradaPronostico entrada;
    entrada.peso_actual = modelo.peso_actual;
    entrada.peso_ideal = modelo.peso_ideal;
    entrada.media_energia = modelo.media_energia;
    entrada.gasto_ejercicio = modelo.gasto_ejercicio;
    entrada.energia_reposo = modelo.energia_reposo;
    entrada.gasto_actividad = modelo.gasto_actividad;
    entrada.sexo = std::move(sexo);
    entrada.edad = edad;
    entrada.nivel = std::move(nivel);
    entrada.horas_semana = horas_semana;
    entrada.horizonte = horizonte;
    entrada.dia_pronostico = dia_pronostico;
    return entrada;
}

} // namespace comedal
