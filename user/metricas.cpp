/*
 * Works out resting energy, body mass index, ideal weight and the energy adjustment towards the
 * desired weight. calcular_metricas drives the other functions and writes to the model as it goes,
 * so an early return keeps what was already stored and leaves the later fields at their former
 * values; `fin` tells the caller how far it got. clase_imc only puts a label on an index.
 */
#include "user/metricas.h"

#include "core/texto.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace comedal {

namespace {

struct FilaReposo {
    std::int32_t edad_desde;  // inclusive; the last row has no upper bound
    std::int32_t factor_hombre;
    std::int32_t suma_hombre;
    std::int32_t factor_mujer;
    std::int32_t suma_mujer;
};

// Rows must stay in ascending age, because the search runs from the last one back.
constexpr std::array<FilaReposo, 6> tabla_reposo = {{
    {1, 61, -54, 61, -51},
    {4, 23, 495, 23, 499},
    {10, 18, 651, 12, 746},
    {18, 15, 679, 15, 496},
    {30, 12, 879, 9, 829},
    {60, 14, 487, 11, 596},
}};

// A weight whose rounded value leaves 32 bits is treated as unreadable
// rather than clamped, so the person sees the message.
std::optional<std::int32_t> peso_de_texto(std::string_view texto, char separador)
{
    const std::optional<double> valor = decimal_de_texto(texto, separador);
    if (!valor || !std::isfinite(*valor))
        return std::nullopt;
    const double redondo = std::nearbyint(*valor);
    // Tested on the rounded value, before redondear: 2147483647.6 rounds to 2147483648 and is
    // refused.
    if (redondo < -2147483648.0 || redondo > 2147483647.0)
        return std::nullopt;
    return redondear(*valor);
}

} // namespace

std::optional<std::int32_t> energia_en_reposo(std::string_view sexo, std::int32_t edad,
                                              std::int32_t peso)
{
    const bool hombre = sexo == "hombre";
    if ((!hombre && sexo != "mujer") || edad < 1)
        return std::nullopt;
    // The first match from the end is the highest starting age reached. Ages below 1 have already
    // returned, so a row is always found. A man of 45 weighing 70 gets the row for 30: 12 * 70 +
    // 879 = 1719.
    const auto fila = std::find_if(tabla_reposo.rbegin(), tabla_reposo.rend(),
                                   [edad](const FilaReposo& f) { return edad >= f.edad_desde; });
    const std::int64_t factor = hombre ? fila->factor_hombre : fila->factor_mujer;
    const std::int64_t suma = hombre ? fila->suma_hombre : fila->suma_mujer;
    return saturar(factor * peso + suma);
}

std::int32_t calcular_imc(std::int32_t peso, std::int32_t altura_cm)
{
    // The run stops before a zero height; this keeps the function total.
    if (altura_cm == 0)
        return 0;
    const double metros = altura_cm / 100.0;
    return redondear(peso / (metros * metros));
}

std::int32_t calcular_peso_ideal(std::int32_t altura_cm)
{
    // The weight that gives an index of 22: for 170 cm, 1.7 * 22 * 1.7 = 63.58, so 64.
    const double metros = altura_cm / 100.0;
    return redondear(metros * 22 * metros);
}

std::string_view clase_imc(std::int32_t imc)
{
    if (imc < 19)
        return " (delgada)";
    // Must come before the test for 25, which would take 22 as normal.
    if (imc == 22)
        return " (ideal)";
    if (imc <= 25)
        return " (normal)";
    if (imc <= 30)
        return " (sobrepeso)";
    return " (obesidad)";
}

std::int32_t calcular_ajuste_objetivo(std::int32_t peso_actual, std::int32_t peso_deseado)
{
    // 250 per kilo, positive when weight is to be lost: 71 against 70 gives 250, and from two
    // kilos on the limit of 500 holds. 64 bits keep the product from overflowing.
    const std::int64_t ajuste =
        (std::int64_t{peso_actual} - std::int64_t{peso_deseado}) * 250;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(ajuste, -500, 500));
}

ResultadoMetricas calcular_metricas(const EntradaMetricas& entrada, Modelo& modelo)
{
    ResultadoMetricas resultado;
    if (entrada.peso.empty())
        return resultado;

    std::string rellenado;
    std::string_view texto_deseado = entrada.peso_deseado;
    if (texto_deseado.empty()) {
        // This is the ideal weight already in the model, not that of the height given now, which
        // is computed at the end.
        if (modelo.peso_ideal < 1)
            return resultado;
        // Declared outside this block because texto_deseado is a view into it.
        rellenado = entero_a_texto(modelo.peso_ideal);
        texto_deseado = rellenado;
        // Edit8 is filled before the height test, so report it even if we stop.
        resultado.peso_deseado_rellenado = modelo.peso_ideal;
    }

    if (entrada.altura_texto.empty() || entrada.altura == 0)
        return resultado;
    const std::int32_t altura = entrada.altura;

    const std::optional<std::int32_t> deseado =
        peso_de_texto(texto_deseado, entrada.separador_decimal);
    if (!deseado) {
        resultado.fin = FinMetricas::peso_deseado_erroneo;
        return resultado;
    }
    // Stored before the current weight is read, so it stays even if that one is wrong.
    modelo.peso_deseado = *deseado;

    const std::optional<std::int32_t> peso =
        peso_de_texto(entrada.peso, entrada.separador_decimal);
    if (!peso) {
        resultado.fin = FinMetricas::peso_erroneo;
        return resultado;
    }
    modelo.peso_actual = *peso;

    if (const auto reposo = energia_en_reposo(entrada.sexo, entrada.edad, modelo.peso_actual))
        modelo.energia_reposo = *reposo;
    modelo.imc = calcular_imc(modelo.peso_actual, altura);
    modelo.peso_ideal = calcular_peso_ideal(altura);
    modelo.ajuste_objetivo = calcular_ajuste_objetivo(modelo.peso_actual, modelo.peso_deseado);

    resultado.fin = FinMetricas::completo;
    return resultado;
}

} // namespace comedal
