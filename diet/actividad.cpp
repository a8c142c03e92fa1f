/*
 * Turns the exercise list and an activity level into daily expenditures, then splits the resulting
 * energy into recommended amounts of fat, carbohydrate and protein. calcular_actividad drives the
 * rest and keeps the results in the model. It reads the resting energy, weight, target adjustment
 * and exercise list from there, so these must be up to date before it runs.
 */
#include "diet/actividad.h"

#include "core/texto.h"

#include <algorithm>

namespace comedal {

// Windows-1252 bytes: \xE1 is a-acute, \xFA is u-acute.
const std::array<EjercicioConocido, 16> tabla_ejercicios = {{
    {"caminar lento", 0.079},
    {"caminar r\xE1pido", 0.1},
    {"caminar muy r\xE1pido", 0.135},
    {"correr", 0.202},
    {"bailar suave", 0.091},
    {"nadar libre", 0.125},
    {"nadar a braza", 0.159},
    {"tenis", 0.107},
    {"golf", 0.083},
    {"bicicleta en llano", 0.098},
    {"baloncesto o f\xFAtbol", 0.135},
    {"aerobic", 0.103},
    {"esquiar", 0.149},
    {"bajar escaleras", 0.093},
    {"subir escaleras", 0.21},
    {"circuito con pesas", 0.131},
}};

const std::array<std::string_view, 5> niveles_actividad = {
    "ninguna", "muy ligera", "ligera", "moderada", "pesada",
};

std::optional<double> coeficiente_ejercicio(std::string_view nombre)
{
    // The comparison is exact, so a different capital or accent finds nothing.
    for (const EjercicioConocido& ejercicio : tabla_ejercicios) {
        if (ejercicio.nombre == nombre)
            return ejercicio.coeficiente;
    }
    return std::nullopt;
}

std::optional<std::int32_t> gasto_por_actividad(std::string_view nivel,
                                                std::int32_t energia_reposo,
                                                std::int32_t horas_semana)
{
    if (nivel == "ninguna")
        return energia_reposo;
    const double reposo = energia_reposo;
    // Whole hours only: 20 a week count as 2 a day, and fewer than 7 count as none. With 2400 at
    // rest, "ligera" and 14 hours, the active part is 6000 / 24 * 2 = 500, the resting part 2400 /
    // 24 * 22 = 2200, and the result 2700.
    const std::int32_t horas_dia = horas_semana / 7;
    double activo = 0;
    if (nivel == "muy ligera")
        activo = reposo * 1.5;
    else if (nivel == "ligera")
        activo = reposo * 2.5;
    // These two take the integer product first, so it is held to 32 bits.
    else if (nivel == "moderada")
        activo = saturar(std::int64_t{energia_reposo} * 5);
    else if (nivel == "pesada")
        activo = saturar(std::int64_t{energia_reposo} * 7);
    else
        return std::nullopt;
    // The active and the resting hours are rounded apart, then added.
    const std::int64_t parte_activa = redondear(activo / 24 * horas_dia);
    const std::int64_t parte_reposo = redondear(reposo / 24 * (24 - horas_dia));
    return saturar(parte_activa + parte_reposo);
}

std::int32_t gasto_de_ejercicios(const Modelo& modelo)
{
    // A count beyond the table can only come from a damaged file; never read past it.
    const std::size_t cuantos =
        std::min<std::size_t>(modelo.num_ejercicios, modelo.ejercicios.size());
    std::int64_t suma = 0;
    for (std::size_t i = 0; i < cuantos; ++i) {
        const TEjercicio& ejercicio = modelo.ejercicios[i];
        const std::optional<double> coeficiente = coeficiente_ejercicio(ejercicio.nombre);
        if (!coeficiente)
            continue;
        // Widened first, as minutes times weight can pass 32 bits. For "correr", 210 minutes at a
        // weight of 70 give 14700 * 0.202, rounded to 2969; the final division by 7 drops the
        // fraction and leaves 424.
        const std::int64_t producto = std::int64_t{ejercicio.minutos} * modelo.peso_actual;
        suma += redondear(static_cast<double>(producto) * *coeficiente);
    }
    return saturar(suma / 7);
}

void calcular_actividad(Modelo& modelo, std::string_view nivel, std::int32_t horas_semana)
{
    modelo.gasto_ejercicio = gasto_de_ejercicios(modelo);
    // The sum below uses whatever gasto_actividad holds after this, including an earlier figure
    // when the level is unknown.
    if (const auto gasto = gasto_por_actividad(nivel, modelo.energia_reposo, horas_semana))
        modelo.gasto_actividad = *gasto;

    const std::int32_t energia = saturar(std::int64_t{modelo.gasto_ejercicio}
                                         + modelo.gasto_actividad - modelo.ajuste_objetivo);
    modelo.energia_recomendada = energia;
    const double e = energia;
    // Shares of 25, 60 and 15 percent of the energy, at 9 kcal per gram of fat and 4 for the
    // others: 2000 kcal give 56, 300 and 75 grams.
    modelo.grasas_recomendadas = redondear(e / 100 * 25 / 9);
    modelo.carbohidratos_recomendados = redondear(e / 100 * 60 / 4);
    modelo.proteinas_recomendadas = redondear(e / 100 * 15 / 4);
}

} // namespace comedal
