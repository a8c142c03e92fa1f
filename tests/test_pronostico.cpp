#include "referencia_independiente.h"
#include "stats/pronostico.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace comedal;

namespace {

// No sex and no level: resting and activity energy stay what they are, so
// the daily balance is media_energia - gasto_actividad - gasto_ejercicio.
EntradaPronostico con_balance(std::int32_t balance, std::int32_t horizonte)
{
    EntradaPronostico e;
    e.peso_actual = 80;
    e.peso_ideal = 67;
    e.media_energia = 2500 + balance;
    e.gasto_actividad = 2300;
    e.gasto_ejercicio = 200;
    e.horizonte = horizonte;
    e.dia_pronostico = 30;
    return e;
}

// The forecast written out literally from its rule, with the independent
// resting and activity formulas of the reference.
struct Literal {
    std::vector<std::int32_t> pesos;
    std::int32_t final = 0, pronostico = 0, ideal = 0;
};

Literal literal(const EntradaPronostico& e, const std::string& sexo, const std::string& nivel)
{
    Literal r;
    std::int32_t w = e.peso_actual;
    std::int64_t n = 0;
    std::int32_t R = e.energia_reposo;
    std::int32_t A = e.gasto_actividad;
    for (std::int32_t i = 0; i <= e.horizonte; ++i) {
        std::int32_t nuevo = 0;
        if (referencia::reposo(sexo, e.edad, w, nuevo))
            R = nuevo;
        if (referencia::actividad_normal(nivel, R, e.horas_semana, nuevo))
            A = nuevo;
        n = n + e.media_energia - (A + e.gasto_ejercicio);
        if (n > 7000) {
            w = w + 1;
            n = n - 7000;
        }
        if (n < -7000) {
            w = w - 1;
            n = n + 7000;
        }
        r.pesos.push_back(w);
        if (i == e.dia_pronostico)
            r.pronostico = w;
        if (w == e.peso_ideal)
            r.ideal = i;
    }
    r.final = w;
    return r;
}

} // namespace

TEST(Pronostico, BalanceConstante)
{
    struct Caso {
        std::int32_t balance;
        std::int32_t final;
        std::vector<std::int32_t> dias_de_cambio;
    };
    const Caso casos[] = {
        {500, 82, {14, 28}},
        {-500, 78, {14, 28}},
        {0, 80, {}},
    };
    for (const Caso& c : casos) {
        const Pronostico p = pronostico_peso(con_balance(c.balance, 30));
        EXPECT_EQ(p.peso_final, c.final) << c.balance;
        std::vector<std::int32_t> cambios;
        for (std::int32_t d = 1; d <= 30; ++d) {
            if (p.pesos[static_cast<std::size_t>(d)] != p.pesos[static_cast<std::size_t>(d - 1)])
                cambios.push_back(d);
        }
        EXPECT_EQ(cambios, c.dias_de_cambio) << c.balance;
        EXPECT_EQ(p.pesos[0], 80);
        EXPECT_EQ(p.peso_pronostico, p.pesos[30]);
    }
}

TEST(Pronostico, SieteMilExactosNoCambianElPeso)
{
    for (std::int32_t signo : {1, -1}) {
        const Pronostico p = pronostico_peso(con_balance(signo * 1000, 7));
        EXPECT_EQ(p.pesos[6], 80) << "7000 exactos el dia 6";
        EXPECT_EQ(p.pesos[7], 80 + signo);
        // The excess stays in the accumulator: at most one kilogram a day.
        const Pronostico rapido = pronostico_peso(con_balance(signo * 20000, 7));
        EXPECT_EQ(rapido.pesos[0], 80 + signo);
        EXPECT_EQ(rapido.pesos[7], 88 * (signo > 0) + 72 * (signo < 0));
    }
}

TEST(Pronostico, DiaPedidoYDiaIdeal)
{
    EntradaPronostico e = con_balance(0, 7);
    e.dia_pronostico = 30;  // outside the horizon: nothing asked
    EXPECT_EQ(pronostico_peso(e).peso_pronostico, 0);
    e.dia_pronostico = 7;   // the last day still counts
    EXPECT_EQ(pronostico_peso(e).peso_pronostico, 80);
    e.peso_ideal = 80;      // every day at the ideal weight: the last one
    EXPECT_EQ(pronostico_peso(e).dia_ideal, 7);
    e = con_balance(-500, 30);
    e.peso_ideal = 79;       // reached on day 14, left on day 28
    EXPECT_EQ(pronostico_peso(e).dia_ideal, 27);
    e.peso_ideal = 80;       // only before the first change
    EXPECT_EQ(pronostico_peso(e).dia_ideal, 13);
}

TEST(Pronostico, ElReposoSigueAlPesoSimulado)
{
    EntradaPronostico e = con_balance(0, 720);
    e.media_energia = 3000;
    e.gasto_ejercicio = 0;
    const std::string sexo = "hombre", nivel = "ninguna";
    e.sexo = sexo;
    e.nivel = nivel;
    e.edad = 30;
    // 12 x w + 879 = 3000 at w = 176.75: the weight climbs ever more slowly
    // toward it, each kilogram taking about as long as the one before or
    // longer (the carried remainder moves a change by a day).
    const Pronostico p = pronostico_peso(e);
    EXPECT_GT(p.peso_final, 120);
    EXPECT_LT(p.peso_final, 177);
    std::int32_t ultimo_cambio = 0, intervalo = 0, primero = 0;
    for (std::int32_t d = 1; d <= 720; ++d) {
        const std::int32_t salto = p.pesos[static_cast<std::size_t>(d)]
            - p.pesos[static_cast<std::size_t>(d - 1)];
        ASSERT_GE(salto, 0);
        if (salto > 0) {
            EXPECT_GE(d - ultimo_cambio, intervalo - 1) << "dia " << d;
            intervalo = d - ultimo_cambio;
            if (primero == 0)
                primero = intervalo;
            ultimo_cambio = d;
        }
    }
    EXPECT_GT(intervalo, 3 * primero);
}

TEST(Pronostico, IgualQueElCalculoLiteral)
{
    const std::string sexos[] = {"hombre", "mujer", "Seleccionar"};
    const std::string niveles[] = {"ninguna", "muy ligera", "ligera", "moderada", "pesada", ""};
    int comparados = 0;
    for (const std::string& sexo : sexos)
        for (const std::string& nivel : niveles)
            for (std::int32_t edad : {0, 2, 9, 17, 30, 65})
                for (std::int32_t peso : {3, 60, 95})
                    for (std::int32_t media : {0, 1800, 2600, 4000})
                        for (std::int32_t horizonte : {7, 100, 720}) {
                            EntradaPronostico e;
                            e.peso_actual = peso;
                            e.peso_ideal = 62;
                            e.media_energia = media;
                            e.gasto_ejercicio = 150;
                            e.energia_reposo = 1500;
                            e.gasto_actividad = 1900;
                            e.sexo = sexo;
                            e.edad = edad;
                            e.nivel = nivel;
                            e.horas_semana = 40;
                            e.horizonte = horizonte;
                            e.dia_pronostico = 50;
                            const Pronostico p = pronostico_peso(e);
                            const Literal l = literal(e, sexo, nivel);
                            ASSERT_EQ(p.peso_final, l.final);
                            ASSERT_EQ(p.peso_pronostico, l.pronostico);
                            ASSERT_EQ(p.dia_ideal, l.ideal);
                            for (std::size_t d = 0; d < l.pesos.size(); ++d)
                                ASSERT_EQ(p.pesos[d], l.pesos[d]) << "dia " << d;
                            ++comparados;
                        }
    EXPECT_EQ(comparados, 3 * 6 * 6 * 3 * 4 * 3);
}

TEST(Equilibrio, BalanceCeroParaEnTrescientosNoventaYSiete)
{
    const Equilibrio r = buscar_equilibrio(con_balance(0, 7), 7, 80);
    EXPECT_TRUE(r.hallado);
    EXPECT_EQ(r.peso, 80);
    EXPECT_EQ(r.horizonte, 397);  // 7 + 13 x 30
}

TEST(Equilibrio, SiempreCambiandoFallaEnSetecientosVeinte)
{
    const Equilibrio r = buscar_equilibrio(con_balance(800, 7), 7, 80);
    EXPECT_FALSE(r.hallado);
    EXPECT_EQ(r.horizonte, 720);
}

TEST(Equilibrio, LosPasosSinCambioNoHanDeSerSeguidos)
{
    // +30 kcal a day: a kilogram every 233 days. The step to 247 changes the
    // final weight; the thirteenth unchanged step comes at 427.
    const Equilibrio r = buscar_equilibrio(con_balance(30, 7), 7, 80);
    EXPECT_TRUE(r.hallado);
    EXPECT_EQ(r.horizonte, 427);
    EXPECT_EQ(r.peso, 81);
}

TEST(Equilibrio, DesdeSieteUsaElPesoFinalQueHay)
{
    // Already at 7 days the last repaint's final weight is the start, even
    // if stale; from another horizon the 7-day forecast is made first.
    const Equilibrio desde_siete = buscar_equilibrio(con_balance(0, 7), 7, 55);
    EXPECT_TRUE(desde_siete.hallado);
    EXPECT_EQ(desde_siete.horizonte, 427);  // the first step "changes" 55 -> 80
    const Equilibrio desde_otro = buscar_equilibrio(con_balance(0, 300), 300, 55);
    EXPECT_EQ(desde_otro.horizonte, 397);
}

TEST(Pulsacion, DiaSegunLaPosicion)
{
    EXPECT_EQ(dia_de_pulsacion(30, 489, 244), 15);    // 14.97
    EXPECT_EQ(dia_de_pulsacion(720, 489, 488), 719);  // 718.53
    EXPECT_EQ(dia_de_pulsacion(7, 489, 0), 0);
    EXPECT_EQ(dia_de_pulsacion(720, 489, 489), 720);
}
