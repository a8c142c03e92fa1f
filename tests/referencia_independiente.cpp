/*
 * Computes the body metrics and the daily energy and nutrient figures with plain 32-bit integers
 * and doubles, rounding at each intermediate point that affects the result. metricas parses the
 * two weights with leer_peso and feeds them through reposo, imc, peso_ideal and ajuste, in a fixed
 * step order. actividad combines ejercicio and actividad_normal with the resting energy and
 * adjustment held in a Modelo. State lives in the caller's Cuerpo and Actividad, whose earlier
 * values survive wherever a step stops or finds no matching case.
 */
#include "referencia_independiente.h"

#include <cmath>
#include <cstdlib>

namespace referencia {

namespace {

// Nearest integer, ties to even: the default rounding mode.
std::int32_t redondeo(double x)
{
    // nearbyint follows the current floating-point rounding mode, so ties go to even as long as
    // that mode is left at its default: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(x));
}

bool cifra(char c)
{
    return c >= '0' && c <= '9';
}

struct Ejercicio {
    const char* nombre;
    double coeficiente;
};

// Names are Windows-1252 bytes and are compared byte by byte in ejercicio. A hex escape runs on
// while hex digits follow, so these work because the next letters, p and t, are not hex digits.
const Ejercicio ejercicios[16] = {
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
};

} // namespace

// Scans by hand so that just the given separator counts as the decimal mark, and leaves valor
// untouched when it returns false. With ',' as separator, " -7,5e1 " is copied as "-7.5e1" and
// gives -75, while "7.5" stops at the point and is rejected.
bool leer_peso(const std::string& texto, char separador, double& valor)
{
    // Blanks, sign, digits, separator, digits, exponent, blanks; at least one
    // digit in the mantissa. The C-locale copy then goes to strtod.
    std::string copia;
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ')
        i = i + 1;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) {
        copia += texto[i];
        i = i + 1;
    }
    // Counts digits on both sides of the separator together, so "5," and ",5" pass but a lone ","
    // does not.
    int cifras = 0;
    while (i < texto.size() && cifra(texto[i])) {
        copia += texto[i];
        i = i + 1;
        cifras = cifras + 1;
    }
    if (i < texto.size() && texto[i] == separador) {
        copia += '.';
        i = i + 1;
        while (i < texto.size() && cifra(texto[i])) {
            copia += texto[i];
            i = i + 1;
            cifras = cifras + 1;
        }
    }
    if (cifras == 0)
        return false;
    if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
        copia += 'e';
        i = i + 1;
        if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) {
            copia += texto[i];
            i = i + 1;
        }
        int cifras_exponente = 0;
        while (i < texto.size() && cifra(texto[i])) {
            copia += texto[i];
            i = i + 1;
            cifras_exponente = cifras_exponente + 1;
        }
        // strtod would accept "1e" by reading just the 1, so the missing exponent digits have to
        // be caught here.
        if (cifras_exponente == 0)
            return false;
    }
    while (i < texto.size() && texto[i] == ' ')
        i = i + 1;
    // Leftover characters mean the text was not one number, as in "70 kg" or "7 0".
    if (i != texto.size())
        return false;
    valor = std::strtod(copia.c_str(), nullptr);
    return true;
}

// Picks one linear formula by sex and age band. The bands are disjoint and meet without gaps from
// age 1 upwards, so at most one assignment runs; a man of 35 weighing 70 gets 12 * 70 + 879 =
// 1719. An age below 1 or another sex text leaves energia as it came in.
bool reposo(const std::string& sexo, std::int32_t edad, std::int32_t peso,
            std::int32_t& energia)
{
    const std::int32_t A = edad;
    const std::int32_t W = peso;
    bool escrito = false;
    if (sexo == "hombre") {
        if (A > 0 && A < 4) {
            energia = 61 * W - 54;
            escrito = true;
        }
        if (A > 3 && A < 10) {
            energia = 23 * W + 495;
            escrito = true;
        }
        if (A > 9 && A < 18) {
            energia = 18 * W + 651;
            escrito = true;
        }
        if (A > 17 && A < 30) {
            energia = 15 * W + 679;
            escrito = true;
        }
        if (A > 29 && A < 60) {
            energia = 12 * W + 879;
            escrito = true;
        }
        if (A > 59) {
            energia = 14 * W + 487;
            escrito = true;
        }
    }
    if (sexo == "mujer") {
        if (A > 0 && A < 4) {
            energia = 61 * W - 51;
            escrito = true;
        }
        if (A > 3 && A < 10) {
            energia = 23 * W + 499;
            escrito = true;
        }
        if (A > 9 && A < 18) {
            energia = 12 * W + 746;
            escrito = true;
        }
        if (A > 17 && A < 30) {
            energia = 15 * W + 496;
            escrito = true;
        }
        if (A > 29 && A < 60) {
            energia = 9 * W + 829;
            escrito = true;
        }
        if (A > 59) {
            energia = 11 * W + 596;
            escrito = true;
        }
    }
    return escrito;
}

// Divides by the squared height in metres, so altura must not be 0; metricas returns before this
// call in that case. For 70 and 175, 70 / 3.0625 = 22.86 gives 23.
std::int32_t imc(std::int32_t peso, std::int32_t altura)
{
    const double metros_1 = altura / 100.0;
    const double metros_2 = altura / 100.0;
    return redondeo(peso / (metros_1 * metros_2));
}

// The weight at which the index is 22: for 175, 1.75 * 22 = 38.5, times 1.75 = 67.375, gives 67.
std::int32_t peso_ideal(std::int32_t altura)
{
    const double paso_1 = (altura / 100.0) * 22;
    const double paso_2 = paso_1 * (altura / 100.0);
    return redondeo(paso_2);
}

std::string clase(std::int32_t imc)
{
    std::string texto;
    if (imc < 19)
        texto = " (delgada)";
    if (imc >= 19 && imc <= 25)
        texto = " (normal)";
    // Has to come after the normal band, which also contains 22 and would otherwise overwrite this
    // text.
    if (imc == 22)
        texto = " (ideal)";
    if (imc >= 26 && imc <= 30)
        texto = " (sobrepeso)";
    if (imc > 30)
        texto = " (obesidad)";
    return texto;
}

// Each unit of weight above the target counts 250, held at 500 either way, so a difference of 2
// already reaches the limit. The sign is positive when weight is to be lost, because actividad
// subtracts it.
std::int32_t ajuste(std::int32_t peso_actual, std::int32_t peso_deseado)
{
    std::int32_t resultado = (peso_actual - peso_deseado) * 250;
    if (resultado > 500)
        resultado = 500;
    if (resultado < -500)
        resultado = -500;
    return resultado;
}

// Each early return keeps whatever earlier steps already wrote to cuerpo and resultado.
Resultado metricas(const std::string& peso, const std::string& peso_deseado,
                   const std::string& altura_texto, std::int32_t altura,
                   const std::string& sexo, std::int32_t edad, char separador,
                   Cuerpo& cuerpo)
{
    Resultado resultado;
    resultado.final = Final::parado;

    // Step 1.
    if (peso.empty())
        return resultado;

    // Step 2.
    std::string texto_edit8 = peso_deseado;
    if (texto_edit8.empty()) {
        // This is the ideal weight left by a previous call, since step 8 comes later; below 1
        // there is nothing to fill in.
        if (cuerpo.peso_ideal < 1)
            return resultado;
        texto_edit8 = std::to_string(cuerpo.peso_ideal);
        resultado.edit8_rellenado = true;
        resultado.edit8_valor = cuerpo.peso_ideal;
    }

    // Step 3.
    if (altura_texto.empty())
        return resultado;
    if (altura == 0)
        return resultado;
    const std::int32_t H = altura;

    // Step 4.
    double numero = 0;
    // The desired weight is checked first, so when both texts are bad the result is
    // peso_deseado_erroneo.
    if (!leer_peso(texto_edit8, separador, numero)) {
        resultado.final = Final::peso_deseado_erroneo;
        return resultado;
    }
    // Stored before the current weight is parsed, so it stays changed even if step 5 ends in
    // peso_erroneo.
    cuerpo.peso_deseado = redondeo(numero);

    // Step 5.
    if (!leer_peso(peso, separador, numero)) {
        resultado.final = Final::peso_erroneo;
        return resultado;
    }
    cuerpo.peso_actual = redondeo(numero);
    const std::int32_t W = cuerpo.peso_actual;

    // Step 6.
    std::int32_t energia = cuerpo.energia_reposo;
    if (reposo(sexo, edad, W, energia))
        cuerpo.energia_reposo = energia;

    // Steps 7 and 8.
    cuerpo.imc = imc(W, H);
    cuerpo.peso_ideal = peso_ideal(H);

    // Step 10 (step 9 is only the caption's text).
    cuerpo.ajuste_objetivo = ajuste(cuerpo.peso_actual, cuerpo.peso_deseado);

    resultado.final = Final::completo;
    return resultado;
}

// Rounds each entry before adding, then turns the weekly sum into a daily one, truncating towards
// zero. Two entries of 30 minutes of "tenis" at 70 give 2100 * 0.107 = 224.7, so 225 each, and 450
// / 7 = 64.
std::int32_t ejercicio(const comedal::Modelo& modelo)
{
    std::int32_t suma = 0;
    for (std::size_t i = 0; i < modelo.num_ejercicios; i = i + 1) {
        const comedal::TEjercicio& entrada = modelo.ejercicios[i];
        for (const Ejercicio& conocido : ejercicios) {
            if (entrada.nombre == conocido.nombre) {
                const std::int32_t producto = entrada.minutos * modelo.peso_actual;
                suma = suma + redondeo(producto * conocido.coeficiente);
            }
        }
    }
    return suma / 7;
}

// Splits the day into h active hours at a multiple of the hourly rate R / 24 and 24 - h hours at
// that rate, rounding the parts separately. "ligera" with R 1200 and 14 weekly hours has h = 2:
// 250 + 1100 = 1350.
bool actividad_normal(const std::string& nivel, std::int32_t reposo, std::int32_t horas,
                      std::int32_t& gasto)
{
    const std::int32_t R = reposo;
    // Integer division drops the spare hours, so 13 a week count as 1 a day.
    const std::int32_t h = horas / 7;
    if (nivel == "ninguna") {
        gasto = R;
        return true;
    }
    if (nivel == "muy ligera") {
        const std::int32_t a = redondeo(R * 1.5 / 24 * h);
        const std::int32_t b = redondeo(R / 24.0 * (24 - h));
        gasto = a + b;
        return true;
    }
    if (nivel == "ligera") {
        const std::int32_t a = redondeo(R * 2.5 / 24 * h);
        const std::int32_t b = redondeo(R / 24.0 * (24 - h));
        gasto = a + b;
        return true;
    }
    if (nivel == "moderada") {
        // The whole-number factor is applied in integers before the division; the fractional
        // factors above are applied in double.
        const std::int32_t producto = R * 5;
        const std::int32_t a = redondeo(producto / 24.0 * h);
        const std::int32_t b = redondeo(R / 24.0 * (24 - h));
        gasto = a + b;
        return true;
    }
    if (nivel == "pesada") {
        const std::int32_t producto = R * 7;
        const std::int32_t a = redondeo(producto / 24.0 * h);
        const std::int32_t b = redondeo(R / 24.0 * (24 - h));
        gasto = a + b;
        return true;
    }
    return false;
}

void actividad(const comedal::Modelo& modelo, const std::string& nivel, std::int32_t horas,
               Actividad& salida)
{
    salida.gasto_ejercicio = ejercicio(modelo);
    std::int32_t gasto = salida.gasto_actividad;
    // With an unknown level the previous gasto_actividad stays and still enters the sum below.
    if (actividad_normal(nivel, modelo.energia_reposo, horas, gasto))
        salida.gasto_actividad = gasto;
    const std::int32_t E =
        salida.gasto_ejercicio + salida.gasto_actividad - modelo.ajuste_objetivo;
    salida.energia_recomendada = E;
    // The shares 25, 60 and 15 add up to 100. The operations run left to right in double, and that
    // order can decide a near tie. E = 1800 gives 50, 270 and 67.5, which rounds to 68.
    salida.grasas = redondeo(E / 100.0 * 25 / 9);
    salida.carbohidratos = redondeo(E / 100.0 * 60 / 4);
    salida.proteinas = redondeo(E / 100.0 * 15 / 4);
}

} // namespace referencia
