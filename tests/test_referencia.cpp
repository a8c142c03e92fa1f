// The program's body metrics and activity formulas against a second,
// literal computation over a grid of inputs, plus the worked examples.
#include "diet/actividad.h"
#include "referencia_independiente.h"
#include "user/metricas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace comedal;

namespace {

// Two plain spellings stand beside near misses: a capital, a trailing blank, a plural and a prompt
// text. If one side trimmed, folded case or matched by prefix and the other did not, these rows
// would show it.
const std::vector<std::string> sexos = {"hombre", "mujer",   "Seleccionar", "",
                                        "Hombre", "hombre ", "mujeres"};

// The last four differ from a listed level by a capital, a doubled blank, a trailing blank or by
// being empty. An unknown level yields no value, which is a different answer from "ninguna".
const std::vector<std::string> niveles = {"ninguna",     "muy ligera", "ligera",
                                          "moderada",    "pesada",     "Ninguna",
                                          "muy  ligera", "pesada ",    ""};

// Accented letters are written as single bytes through hex escapes, so the names do not depend on
// the encoding this source is saved in. An escape runs on while hex digits follow: a name with a
// letter from a to f, or a digit, right after the accent would need its literal split in two.
const std::vector<std::string> nombres_ejercicio = {
    "caminar lento", "caminar r\xE1pido", "caminar muy r\xE1pido", "correr", "bailar suave",
    "nadar libre", "nadar a braza", "tenis", "golf", "bicicleta en llano",
    "baloncesto o f\xFAtbol", "aerobic", "esquiar", "bajar escaleras", "subir escaleras",
    "circuito con pesas",
    // Unknown: case, blanks, a missing or capital accent, empty.
    "Correr", "correr ", " correr", "caminar rapido", "caminar r\xC1pido", "golf.", ""};

// Translates the program's ending into the reference's own enum so the two can be compared. The
// switch has no default, which lets a compiler warn about an enumerator added later; a value
// outside the list falls through to parado.
referencia::Final final_de(FinMetricas fin)
{
    switch (fin) {
    case FinMetricas::completo:
        return referencia::Final::completo;
    case FinMetricas::parado:
        return referencia::Final::parado;
    case FinMetricas::peso_deseado_erroneo:
        return referencia::Final::peso_deseado_erroneo;
    case FinMetricas::peso_erroneo:
        return referencia::Final::peso_erroneo;
    }
    return referencia::Final::parado;
}

// Gives the program's model the same six starting values as the reference body. A field added to
// Cuerpo has to be copied here and also compared in CalcularMetricas, or it goes unchecked.
void poner_cuerpo(Modelo& modelo, const referencia::Cuerpo& cuerpo)
{
    modelo.peso_deseado = cuerpo.peso_deseado;
    modelo.peso_actual = cuerpo.peso_actual;
    modelo.energia_reposo = cuerpo.energia_reposo;
    modelo.imc = cuerpo.imc;
    modelo.peso_ideal = cuerpo.peso_ideal;
    modelo.ajuste_objetivo = cuerpo.ajuste_objetivo;
}

// Stops at the first few differences so that a fault does not flood the log.
class Diferencias {
public:
    // `caso` builds the description only when it is needed.
    template <typename Descripcion>
    void anotar(bool igual, Descripcion&& caso)
    {
        // The description is a callable, run only for a difference that will be printed. The grids
        // make millions of calls, and matching cases therefore build no strings.
        if (!igual) {
            // Counts differences past the tenth too, so the destructor reports the full number
            // even though only ten are described.
            ++total;
            if (total <= 10)
                ADD_FAILURE() << caso();
        }
    }
    // Each grid test holds its object as a local, so this runs when the body ends and the summary
    // belongs to that test. It has to be an EXPECT: the ASSERT macros return from the function,
    // which googletest does not support in a destructor.
    ~Diferencias()
    {
        EXPECT_EQ(total, 0) << "differences in the grid";
    }

private:
    int total = 0;
};

// The reference says whether it wrote a value; the program answers nullopt
// where the previous value is kept.
bool misma_salida(bool escrito, std::int32_t valor, const std::optional<std::int32_t>& obtenido)
{
    // An empty optional never equals a number, so a missing result fails when the reference wrote
    // one. When it wrote nothing, valor is ignored and only an empty optional passes.
    return escrito ? obtenido == valor : !obtenido.has_value();
}

// The quotes make empty texts and leading or trailing blanks visible in the log.
std::string describir(const std::string& texto)
{
    return "\"" + texto + "\"";
}

// Walks 7 texts, 131 ages and 421 weights, 386,057 cases in all. Negative ages and weights are
// included so that both sides must also agree on when no value is given.
TEST(Referencia, EnergiaEnReposo)
{
    Diferencias diferencias;
    for (const auto& sexo : sexos) {
        for (std::int32_t edad = -5; edad <= 125; ++edad) {
            for (std::int32_t peso = -20; peso <= 400; ++peso) {
                std::int32_t esperada = 0;
                const bool escrita = referencia::reposo(sexo, edad, peso, esperada);
                const bool igual =
                    misma_salida(escrita, esperada, energia_en_reposo(sexo, edad, peso));
                // Capturing by reference is sound because anotar calls the lambda at once, if at
                // all, and never stores it.
                diferencias.anotar(igual, [&] {
                    return describir(sexo) + " edad " + std::to_string(edad) + " peso "
                           + std::to_string(peso);
                });
            }
        }
    }
}

// Compares four independent calculations, each over whole numbers running well past ordinary body
// sizes and below zero.
TEST(Referencia, ImcPesoIdealClaseYAjuste)
{
    Diferencias diferencias;
    for (std::int32_t altura = -250; altura <= 300; ++altura) {
        // The ideal weight is compared before the zero check below, so height 0 is covered here.
        diferencias.anotar(calcular_peso_ideal(altura) == referencia::peso_ideal(altura),
                           [&] { return "peso ideal, altura " + std::to_string(altura); });
        // Body mass index divides by the height squared, so height 0 has no index to compare.
        if (altura == 0)
            continue;
        for (std::int32_t peso = -10; peso <= 400; ++peso)
            diferencias.anotar(calcular_imc(peso, altura) == referencia::imc(peso, altura), [&] {
                return "imc, peso " + std::to_string(peso) + " altura " + std::to_string(altura);
            });
    }
    for (std::int32_t valor = -100; valor <= 200; ++valor)
        diferencias.anotar(clase_imc(valor) == referencia::clase(valor),
                           [&] { return "clase, imc " + std::to_string(valor); });
    // Every pair from -10 to 400 is tried, 168,921 in all, so both signs of the difference and
    // both limits of the adjustment are reached many times.
    for (std::int32_t actual = -10; actual <= 400; ++actual) {
        for (std::int32_t deseado = -10; deseado <= 400; ++deseado)
            diferencias.anotar(
                calcular_ajuste_objetivo(actual, deseado) == referencia::ajuste(actual, deseado),
                [&] {
                    return "ajuste, " + std::to_string(actual) + " - " + std::to_string(deseado);
                });
    }
}

// Combines all the inputs below, about 3.2 million cases, because a run may end early and leave
// only part of its results written. Adding one entry to any list multiplies through the other six
// loops.
TEST(Referencia, CalcularMetricas)
{
    // Neighbours such as 17 and 18, 29 and 30, 59 and 60 or 120 and 121 are listed together, so a
    // limit that is off by one year on either side shows up.
    const std::vector<std::int32_t> edades = {-1, 0,  1,  2,  3,  4,   9,   10,  17,
                                              18, 29, 30, 59, 60, 119, 120, 121, 125};
    // Text and number are set separately, since the calculation receives both. A pair like "" with
    // 175 shows whether the two sides agree on which of them decides.
    struct Altura {
        std::string texto;
        std::int32_t valor;
    };
    const std::vector<Altura> alturas = {{"", 0},      {"", 175},    {"abc", 0},   {"0", 0},
                                         {"1", 1},     {"100", 100}, {"149", 149}, {"150", 150},
                                         {"151", 151}, {"175", 175}, {"183", 183}, {"200", 200},
                                         {"250", 250}, {"300", 300}, {"-50", -50}};
    // Halves come with even and odd whole parts because ties round to even: "72,5" gives 72 but
    // "73,5" gives 74. The rest covers the other separator, blanks, signs, exponents, repeated
    // commas and a separator alone.
    const std::vector<std::string> pesos = {
        "",    "0",   "70",  "70,5",   "70.5", "72,6", "72,5", "73,5", "71,5",
        "0,5", "1,5", "-3",  "-2,5",   "abc",  " 70",  "70 ",  "150",  "300,49",
        "70,", ",5",  "7e1", "70,5,3", "+70",  "7 0",  ",",    "-"};
    const std::vector<std::string> deseados = {"",   "0",  "65", "65,5", "65.5", "66,5",
                                               "90", "88", "69", "abc",  "70"};
    // One model serves the whole grid. That works because comparar resets all six body fields
    // before each case.
    auto modelo = std::make_unique<Modelo>();
    Diferencias diferencias;
    auto comparar = [&](const std::string& peso, const std::string& deseado, const Altura& altura,
                        const std::string& sexo, std::int32_t edad, char separador,
                        std::int32_t ideal_previo) {
        // Distinct previous values show any write that should not have happened.
        referencia::Cuerpo cuerpo{11, 12, 1313, 14, ideal_previo, 15};
        // This copy must come before the reference call, which updates cuerpo in place: until then
        // it holds the starting values, afterwards the expected ones. Copying later would hand the
        // program the answers.
        poner_cuerpo(*modelo, cuerpo);
        const auto esperado = referencia::metricas(peso, deseado, altura.texto, altura.valor, sexo,
                                                   edad, separador, cuerpo);
        EntradaMetricas entrada;
        entrada.peso = peso;
        entrada.peso_deseado = deseado;
        entrada.altura_texto = altura.texto;
        entrada.altura = altura.valor;
        entrada.sexo = sexo;
        entrada.edad = edad;
        entrada.separador_decimal = separador;
        const auto obtenido = calcular_metricas(entrada, *modelo);
        // All six fields are compared whatever the ending, so a write made before an early stop is
        // checked as well. The has_value comparison comes first: by the time the optional is
        // dereferenced, both sides are known to have filled it.
        const bool igual =
            final_de(obtenido.fin) == esperado.final
            && obtenido.peso_deseado_rellenado.has_value() == esperado.edit8_rellenado
            && (!esperado.edit8_rellenado
                || *obtenido.peso_deseado_rellenado == esperado.edit8_valor)
            && modelo->peso_deseado == cuerpo.peso_deseado
            && modelo->peso_actual == cuerpo.peso_actual
            && modelo->energia_reposo == cuerpo.energia_reposo && modelo->imc == cuerpo.imc
            && modelo->peso_ideal == cuerpo.peso_ideal
            && modelo->ajuste_objetivo == cuerpo.ajuste_objetivo;
        diferencias.anotar(igual, [&] {
            return "peso " + describir(peso) + " deseado " + describir(deseado) + " altura "
                   + describir(altura.texto) + "/" + std::to_string(altura.valor) + " sexo "
                   + describir(sexo) + " edad " + std::to_string(edad) + " separador '" + separador
                   + "' ideal previo " + std::to_string(ideal_previo);
        });
    };
    // The previous ideal weight matters because an empty desired weight is filled from it. With 0
    // the run stops, 1 is the smallest positive value, and 67 is the result for 175 cm.
    for (std::int32_t ideal_previo : {0, 1, 67})
        for (char separador : {',', '.'})
            for (const auto& sexo : sexos)
                for (std::int32_t edad : edades)
                    for (const auto& altura : alturas)
                        for (const auto& peso : pesos)
                            for (const auto& deseado : deseados)
                                comparar(peso, deseado, altura, sexo, edad, separador,
                                         ideal_previo);
}

// Covers 9 levels, 2,661 resting energies and 201 hour values, about 4.8 million cases. Hours go
// beyond the 168 in a week, where the hours left over in the day turn negative.
TEST(Referencia, GastoPorActividad)
{
    Diferencias diferencias;
    for (const auto& nivel : niveles) {
        for (std::int32_t reposo = -60; reposo <= 2600; ++reposo) {
            for (std::int32_t horas = 0; horas <= 200; ++horas) {
                std::int32_t esperado = 0;
                const bool conocido = referencia::actividad_normal(nivel, reposo, horas, esperado);
                const bool igual =
                    misma_salida(conocido, esperado, gasto_por_actividad(nivel, reposo, horas));
                diferencias.anotar(igual, [&] {
                    return describir(nivel) + " reposo " + std::to_string(reposo) + " horas "
                           + std::to_string(horas);
                });
            }
        }
    }
}

// Tests each name and duration alone first, then long mixed lists, so a wrong single entry is told
// apart from a fault in the summing.
TEST(Referencia, GastoDeEjercicios)
{
    const std::vector<std::int32_t> minutos = {-600, -120, -60, -1, 0,   1,   5,   7,
                                               30,   60,   61,  90, 300, 600, 1000};
    auto modelo = std::make_unique<Modelo>();
    Diferencias diferencias;
    for (std::int32_t peso = -5; peso <= 160; ++peso) {
        modelo->peso_actual = peso;
        modelo->num_ejercicios = 0;
        // From the second weight on, the array still holds the previous pass's entries. A result
        // of 0 therefore shows that num_ejercicios, not the contents, decides what is summed.
        diferencias.anotar(gasto_de_ejercicios(*modelo) == 0, [&] { return "empty list"; });
        for (const auto& nombre : nombres_ejercicio) {
            for (std::int32_t minuto : minutos) {
                modelo->num_ejercicios = 1;
                modelo->ejercicios[0] = TEjercicio{nombre, minuto};
                diferencias.anotar(gasto_de_ejercicios(*modelo) == referencia::ejercicio(*modelo),
                                   [&] {
                                       return describir(nombre) + " " + std::to_string(minuto)
                                              + " min, peso " + std::to_string(peso);
                                   });
            }
        }
        // Every name at once, several times over, minutes varying.
        modelo->num_ejercicios = 0;
        // Names repeat every 23 entries and minutes every 15. As those numbers share no factor,
        // the same pairing returns only after 345 entries.
        for (std::size_t i = 0; i < capacidad_ejercicios; ++i) {
            modelo->ejercicios[i] = TEjercicio{nombres_ejercicio[i % nombres_ejercicio.size()],
                                               minutos[i % minutos.size()]};
            // The count rises with each slot filled, so every prefix checked is a complete list
            // with no stale entries inside the counted part.
            modelo->num_ejercicios = static_cast<std::uint16_t>(i + 1);
            // Each check sums the whole list, so only lengths 1, 38, 75 and so on are compared.
            // The second condition makes sure the completely full list is among them.
            if (i % 37 == 0 || i + 1 == capacidad_ejercicios)
                diferencias.anotar(
                    gasto_de_ejercicios(*modelo) == referencia::ejercicio(*modelo), [&] {
                        return std::to_string(i + 1) + " entries, peso " + std::to_string(peso);
                    });
        }
    }
}

// Runs the full chain from exercise and activity to recommended energy and nutrients, 67,500 cases
// over the five lists.
TEST(Referencia, CalcularActividad)
{
    auto modelo = std::make_unique<Modelo>();
    // Lists: empty, one known, one unknown, a mixed one with negatives.
    const std::vector<std::vector<TEjercicio>> listas = {
        {},
        {{"correr", 60}},
        {{"Correr", 60}},
        {{"nadar a braza", 45}, {"golf", -30}, {"caminar r\xE1pido", 200}, {"xx", 5}},
        {{"correr", -60}},
    };
    Diferencias diferencias;
    for (const auto& lista : listas) {
        modelo->num_ejercicios = 0;
        // The count serves as index and then grows, so it ends equal to the length of the list
        // just copied.
        for (const auto& entrada : lista)
            modelo->ejercicios[modelo->num_ejercicios++] = entrada;
        for (std::int32_t peso : {0, 55, 70, 71, 98}) {
            for (std::int32_t reposo : {-100, 0, 1, 1000, 1719, 2345}) {
                for (std::int32_t ajuste : {-500, -250, 0, 250, 500}) {
                    for (const auto& nivel : niveles) {
                        // The weekly hours become whole hours a day by dividing by 7 and dropping
                        // the remainder, so the values sit on both sides of a step: 6 gives 0 and
                        // 7 gives 1, 167 gives 23 and 168 gives 24, 174 gives 24 and 175 gives 25.
                        for (std::int32_t horas : {0, 6, 7, 40, 100, 167, 168, 174, 175, 200}) {
                            modelo->peso_actual = peso;
                            modelo->energia_reposo = reposo;
                            modelo->ajuste_objetivo = ajuste;
                            referencia::Actividad esperado;
                            esperado.gasto_actividad = 4321; // previous value
                            // Both sides start from the same odd figure, so a level that is not
                            // recognised must leave 4321 in place on both.
                            modelo->gasto_actividad = 4321;
                            // The reference reads its inputs from modelo, so it runs first, before
                            // calcular_actividad stores its results in that same object.
                            referencia::actividad(*modelo, nivel, horas, esperado);
                            calcular_actividad(*modelo, nivel, horas);
                            // The last three comparisons confirm that the inputs themselves come
                            // out unchanged.
                            const bool igual =
                                modelo->gasto_ejercicio == esperado.gasto_ejercicio
                                && modelo->gasto_actividad == esperado.gasto_actividad
                                && modelo->energia_recomendada == esperado.energia_recomendada
                                && modelo->grasas_recomendadas == esperado.grasas
                                && modelo->carbohidratos_recomendados == esperado.carbohidratos
                                && modelo->proteinas_recomendadas == esperado.proteinas
                                && modelo->peso_actual == peso && modelo->energia_reposo == reposo
                                && modelo->ajuste_objetivo == ajuste;
                            diferencias.anotar(igual, [&] {
                                return describir(nivel) + " horas " + std::to_string(horas)
                                       + " reposo " + std::to_string(reposo) + " peso "
                                       + std::to_string(peso) + " ajuste " + std::to_string(ajuste)
                                       + " lista de " + std::to_string(lista.size());
                            });
                        }
                    }
                }
            }
        }
    }
}

TEST(Referencia, RecomendacionesDeCadaEnergia)
{
    // "ninguna", no exercises and no adjustment: the recommended energy is
    // the resting energy, so every energy in the range is tried.
    auto modelo = std::make_unique<Modelo>();
    Diferencias diferencias;
    for (std::int32_t energia = -3000; energia <= 8000; ++energia) {
        modelo->energia_reposo = energia;
        referencia::Actividad esperado;
        referencia::actividad(*modelo, "ninguna", 0, esperado);
        calcular_actividad(*modelo, "ninguna", 0);
        // The recommended energy is compared with the loop value rather than with the reference.
        // This proves the premise above, that nothing is added or taken away, and so that the
        // nutrients really are tried at each energy.
        diferencias.anotar(modelo->energia_recomendada == energia
                               && modelo->grasas_recomendadas == esperado.grasas
                               && modelo->carbohidratos_recomendados == esperado.carbohidratos
                               && modelo->proteinas_recomendadas == esperado.proteinas,
                           [&] { return "energia " + std::to_string(energia); });
    }
}

// The numbers the text works out by hand, checked against both computations.
TEST(EjemploResuelto, MetricasHombre30Anos175cm)
{
    // The decimal separator keeps its default here while the reference is given a comma. Both
    // weights are whole numbers, so the separator plays no part.
    EntradaMetricas entrada;
    entrada.peso = "70";
    entrada.peso_deseado = "65";
    entrada.altura_texto = "175";
    entrada.altura = 175;
    entrada.sexo = "hombre";
    entrada.edad = 30;
    auto modelo = std::make_unique<Modelo>();
    EXPECT_EQ(calcular_metricas(entrada, *modelo).fin, FinMetricas::completo);
    referencia::Cuerpo cuerpo;
    EXPECT_EQ(referencia::metricas("70", "65", "175", 175, "hombre", 30, ',', cuerpo).final,
              referencia::Final::completo);
    // Each row holds a name, the program's value, the reference's value and the hand figure, so an
    // error shared by both computations still fails. The index is 70 / 1.75 / 1.75 = 22.86, giving
    // 23; the ideal weight is 22 x 1.75 x 1.75 = 67.4, giving 67; the adjustment is 5 x 250 =
    // 1250, held at 500.
    for (const auto& [nombre, programa, literal, esperado] :
         std::array<std::tuple<const char*, std::int32_t, std::int32_t, std::int32_t>, 6>{
             {{"energia_reposo", modelo->energia_reposo, cuerpo.energia_reposo, 1719},
              {"imc", modelo->imc, cuerpo.imc, 23},
              {"peso_ideal", modelo->peso_ideal, cuerpo.peso_ideal, 67},
              {"ajuste_objetivo", modelo->ajuste_objetivo, cuerpo.ajuste_objetivo, 500},
              {"peso_actual", modelo->peso_actual, cuerpo.peso_actual, 70},
              {"peso_deseado", modelo->peso_deseado, cuerpo.peso_deseado, 65}}}) {
        EXPECT_EQ(programa, esperado) << nombre;
        EXPECT_EQ(literal, esperado) << nombre << " (reference)";
    }
    EXPECT_EQ(clase_imc(23), " (normal)");
    EXPECT_EQ(referencia::clase(23), " (normal)");
    // 1.5 x 22 x 1.5 = 49.5 exactly: tie to even.
    EXPECT_EQ(calcular_peso_ideal(150), 50);
    EXPECT_EQ(referencia::peso_ideal(150), 50);
}

TEST(EjemploResuelto, PesosConComaYEmpatesAlPar)
{
    struct Caso {
        const char* texto;
        char separador;
        std::int32_t peso; // -1: the message
    };
    // Only the separator passed in is accepted: "72,6" gives 73 with a comma but is an error with
    // a point. The two halves go in opposite directions, 72.5 down to 72 and 73.5 up to 74, which
    // rounding half up would not do.
    for (const Caso& caso : {Caso{"72,6", ',', 73}, Caso{"72,5", ',', 72}, Caso{"73,5", ',', 74},
                             Caso{"72,6", '.', -1}, Caso{"72.6", '.', 73}, Caso{"abc", ',', -1}}) {
        EntradaMetricas entrada;
        entrada.peso = caso.texto;
        entrada.peso_deseado = "70";
        entrada.altura_texto = "175";
        entrada.altura = 175;
        entrada.separador_decimal = caso.separador;
        auto modelo = std::make_unique<Modelo>();
        const auto resultado = calcular_metricas(entrada, *modelo);
        referencia::Cuerpo cuerpo;
        // Sex is empty and age is 0 because this case looks only at how the weights are read and
        // stored.
        const auto literal =
            referencia::metricas(caso.texto, "70", "175", 175, "", 0, caso.separador, cuerpo);
        if (caso.peso < 0) {
            EXPECT_EQ(resultado.fin, FinMetricas::peso_erroneo) << caso.texto;
            EXPECT_EQ(literal.final, referencia::Final::peso_erroneo) << caso.texto;
            // The desired weight was stored before the weight failed.
            EXPECT_EQ(modelo->peso_deseado, 70);
            EXPECT_EQ(cuerpo.peso_deseado, 70);
        } else {
            EXPECT_EQ(modelo->peso_actual, caso.peso) << caso.texto;
            EXPECT_EQ(cuerpo.peso_actual, caso.peso) << caso.texto;
        }
    }
}

TEST(EjemploResuelto, ClasesYAjustes)
{
    struct Clase {
        std::int32_t imc;
        const char* texto;
    };
    // Pins both sides of each boundary: 18 and 19, 25 and 26, 30 and 31. The value 22 has its own
    // text inside the normal band, and 0 still counts as thin. The leading blank is part of the
    // expected text.
    for (const Clase& clase :
         {Clase{18, " (delgada)"}, Clase{19, " (normal)"}, Clase{25, " (normal)"},
          Clase{22, " (ideal)"}, Clase{26, " (sobrepeso)"}, Clase{30, " (sobrepeso)"},
          Clase{31, " (obesidad)"}, Clase{0, " (delgada)"}}) {
        EXPECT_EQ(clase_imc(clase.imc), clase.texto) << clase.imc;
        EXPECT_EQ(referencia::clase(clase.imc), clase.texto) << clase.imc;
    }
    struct Ajuste {
        std::int32_t actual, deseado, esperado;
    };
    // The adjustment is 250 for each kilo above the desired weight, negative below it, and held
    // between -500 and 500. Two kilos reach the limit exactly, one kilo gives 250 and equal
    // weights give 0.
    for (const Ajuste& ajuste :
         {Ajuste{90, 88, 500}, Ajuste{88, 90, -500}, Ajuste{70, 69, 250}, Ajuste{70, 70, 0}}) {
        EXPECT_EQ(calcular_ajuste_objetivo(ajuste.actual, ajuste.deseado), ajuste.esperado);
        EXPECT_EQ(referencia::ajuste(ajuste.actual, ajuste.deseado), ajuste.esperado);
    }
}

TEST(EjemploResuelto, PesoDeseadoVacioTomaElIdeal)
{
    EntradaMetricas entrada;
    entrada.peso = "70";
    entrada.peso_deseado = "";
    entrada.altura_texto = "175";
    entrada.altura = 175;
    entrada.sexo = "hombre";
    entrada.edad = 0;
    auto modelo = std::make_unique<Modelo>();
    // Stands for the result of an earlier complete run, which is where the empty desired weight
    // takes its value from.
    modelo->peso_ideal = 67;
    modelo->energia_reposo = 1234;
    const auto resultado = calcular_metricas(entrada, *modelo);
    EXPECT_EQ(resultado.fin, FinMetricas::completo);
    EXPECT_EQ(resultado.peso_deseado_rellenado, 67);
    EXPECT_EQ(modelo->peso_deseado, 67);
    EXPECT_EQ(modelo->ajuste_objetivo, 500); // (70 - 67) x 250 = 750, held at 500
    EXPECT_EQ(modelo->energia_reposo, 1234); // age 0: kept
    referencia::Cuerpo cuerpo{0, 0, 1234, 0, 67, 0};
    const auto literal = referencia::metricas("70", "", "175", 175, "hombre", 0, ',', cuerpo);
    EXPECT_TRUE(literal.edit8_rellenado);
    EXPECT_EQ(literal.edit8_valor, 67);
    EXPECT_EQ(cuerpo.ajuste_objetivo, 500);
    EXPECT_EQ(cuerpo.energia_reposo, 1234);

    // Before any complete run the ideal weight is 0 and every run stops.
    modelo = std::make_unique<Modelo>();
    // The height of 175 would itself give 67, so stopping here shows that the fill uses the stored
    // ideal weight and not one worked out during the same run.
    EXPECT_EQ(calcular_metricas(entrada, *modelo).fin, FinMetricas::parado);
    // The stop comes before the current weight is stored, so the model keeps its 0.
    EXPECT_EQ(modelo->peso_actual, 0);
}

TEST(EjemploResuelto, ActividadMuyLigera40HorasYCorrer60Minutos)
{
    auto modelo = std::make_unique<Modelo>();
    modelo->energia_reposo = 1719;
    modelo->peso_actual = 70;
    modelo->ajuste_objetivo = 500;
    modelo->ejercicios[0] = TEjercicio{"correr", 60};
    modelo->num_ejercicios = 1;
    // By hand: 40 / 7 gives 5 hours a day. Rest is 1719 / 24 x 19 = 1360.9, so 1361; activity is
    // 1719 x 1.5 / 24 x 5 = 537.2, so 537; together 1898. Adding 121 for exercise and taking off
    // 500 leaves 1519. The grams agree: 42 x 9 + 228 x 4 + 57 x 4 = 1518, one short through
    // rounding.
    calcular_actividad(*modelo, "muy ligera", 40);
    referencia::Actividad literal;
    referencia::actividad(*modelo, "muy ligera", 40, literal);
    for (const auto& [nombre, programa, referencia_, esperado] :
         std::array<std::tuple<const char*, std::int32_t, std::int32_t, std::int32_t>, 6>{
             {{"gasto_actividad", modelo->gasto_actividad, literal.gasto_actividad, 1898},
              {"gasto_ejercicio", modelo->gasto_ejercicio, literal.gasto_ejercicio, 121},
              {"energia_recomendada", modelo->energia_recomendada, literal.energia_recomendada,
               1519},
              {"grasas", modelo->grasas_recomendadas, literal.grasas, 42},
              {"carbohidratos", modelo->carbohidratos_recomendados, literal.carbohidratos, 228},
              {"proteinas", modelo->proteinas_recomendadas, literal.proteinas, 57}}}) {
        EXPECT_EQ(programa, esperado) << nombre;
        EXPECT_EQ(referencia_, esperado) << nombre << " (reference)";
    }
}

TEST(EjemploResuelto, EjercicioNegativoYHorasLimite)
{
    auto modelo = std::make_unique<Modelo>();
    modelo->peso_actual = 70;
    modelo->ejercicios[0] = TEjercicio{"correr", -60}; // -848.4 -> -848, / 7 -> -121
    modelo->num_ejercicios = 1;
    EXPECT_EQ(gasto_de_ejercicios(*modelo), -121);
    EXPECT_EQ(referencia::ejercicio(*modelo), -121);
    // 0 to 6 hours give h = 0: R / 24 x 24 is R again.
    for (const char* nivel : {"muy ligera", "ligera", "moderada", "pesada"}) {
        // With no active hours the level's factor has no effect, so all four levels return the
        // resting energy unchanged.
        EXPECT_EQ(gasto_por_actividad(nivel, 1719, 6), 1719) << nivel;
        // 168 hours: h = 24, b = 0, a = R x f.
        std::int32_t gasto = 0;
        // An ASSERT, because for a level the reference did not know gasto would stay at 0 and the
        // comparison below would mean nothing.
        ASSERT_TRUE(referencia::actividad_normal(nivel, 1000, 168, gasto));
        EXPECT_EQ(gasto_por_actividad(nivel, 1000, 168), gasto) << nivel;
    }
    EXPECT_EQ(gasto_por_actividad("moderada", 1000, 168), 5000);
    EXPECT_EQ(gasto_por_actividad("muy ligera", 1000, 174), 1500);
    // 175 hours: h = 25, b = 1000 / 24 x -1 = -41.67 -> -42; a = 7000 / 24 x 25.
    EXPECT_EQ(gasto_por_actividad("pesada", 1000, 175), 7292 - 42);
    // The level "ninguna" ignores the hours altogether, even 200 of them.
    EXPECT_EQ(gasto_por_actividad("ninguna", 1719, 200), 1719);
    // With a capital the level is unknown and gives no value, rather than being treated as
    // "ninguna" and returning 1719.
    EXPECT_FALSE(gasto_por_actividad("Ninguna", 1719, 40).has_value());
}

} // namespace
