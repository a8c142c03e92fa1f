// The food database shipped in assets/bda.dat: it must load whole without a
// message, survive a save unchanged, and hold values and names people can use.
#include "core/modelo.h"
#include "core/nombres.h"
#include "food/fichero_bda.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace comedal;

constexpr std::string_view bebidas_alcoholicas = "bebidas alcoholicas";
constexpr std::size_t minimo_por_categoria = 30;
constexpr std::size_t minimo_de_alimentos = 1000;

std::string bytes_de(const std::string& ruta)
{
    std::ifstream fichero(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(fichero), std::istreambuf_iterator<char>()};
}

class BdaIncluida : public ::testing::Test {
protected:
    void SetUp() override
    {
        bytes = bytes_de(COMEDAL_ASSETS "/bda.dat");
        ASSERT_FALSE(bytes.empty()) << COMEDAL_ASSETS "/bda.dat";
        std::istringstream entrada(bytes);
        resultado = leer_alimentos(entrada, *modelo);
    }

    std::string bytes;
    std::unique_ptr<Modelo> modelo = std::make_unique<Modelo>();
    ResultadoCarga resultado;
};

TEST_F(BdaIncluida, SeCargaEnteraSinMensaje)
{
    // Every line must end in CR LF: a lone LF would still load here but the
    // file would not be the one the program writes back.
    std::size_t lineas = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF sin CR en el byte " << i;
        ++lineas;
    }
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    EXPECT_EQ(resultado.estado, ResultadoCarga::Estado::correcto) << resultado.mensaje;
    EXPECT_EQ(resultado.mensaje, "");
    EXPECT_EQ(modelo->num_alimentos, lineas);
    EXPECT_EQ(modelo->alimentos_sin_cargar, "");
    EXPECT_GE(modelo->num_alimentos, minimo_de_alimentos);
}

TEST_F(BdaIncluida, GuardarlaDevuelveLosMismosBytes)
{
    std::ostringstream salida;
    escribir_alimentos(salida, *modelo);
    EXPECT_TRUE(salida.str() == bytes) << "bda.dat cambia al guardarlo";
}

TEST_F(BdaIncluida, CategoriasNombresYValoresValidos)
{
    std::map<std::string, std::size_t> por_categoria;
    for (auto categoria : categorias)
        por_categoria[std::string(categoria)] = 0;
    std::map<std::string, std::string> plegados;

    for (std::size_t i = 0; i < modelo->num_alimentos; ++i) {
        const TAlimento& a = modelo->alimentos[i];
        SCOPED_TRACE(a.nombre);
        auto categoria = por_categoria.find(a.categoria);
        ASSERT_NE(categoria, por_categoria.end()) << "categor\xED" "a " << a.categoria;
        ++categoria->second;

        EXPECT_GE(a.nombre.size(), 2u);
        EXPECT_LE(a.nombre.size(), max_nombre);
        EXPECT_LE(a.categoria.size(), max_categoria);
        EXPECT_EQ(a.nombre.find('/'), std::string::npos);
        EXPECT_EQ(a.categoria.find('/'), std::string::npos);
        // Bytes 0xC3 and 0xC2 never occur in Spanish names: they are UTF-8
        // lead bytes, left by a file generated in the wrong encoding.
        EXPECT_EQ(a.nombre.find_first_of("\xC3\xC2"), std::string::npos);

        EXPECT_GE(a.energia, 0);
        EXPECT_GE(a.proteinas, 0);
        EXPECT_GE(a.grasas, 0);
        EXPECT_GE(a.carbohidratos, 0);
        EXPECT_GT(a.porcion, 0);

        const auto [previo, nuevo] = plegados.emplace(plegar_nombre(a.nombre), a.nombre);
        EXPECT_TRUE(nuevo) << "mismo nombre que " << previo->second;
    }
    for (const auto& [categoria, cuenta] : por_categoria)
        EXPECT_GE(cuenta, minimo_por_categoria) << categoria;
}

// Foods whose table energy really differs from 4 P + 4 HC + 9 G. The
// carbohydrates are the available ones (without fibre), as in the Spanish
// tables, while the energy of these foods also counts their fibre.
struct Excepcion {
    std::string_view nombre;
    std::string_view motivo;
};
constexpr Excepcion excepciones_energia[] = {
    {"Frambuesas", "fibre, 6.5 g per 100 g"},
    {"Semillas de ch\xED" "a", "fibre, 34 g per 100 g"},
    {"Berenjenas", "fibre, 3 g per 100 g against 3 g of sugars"},
    {"Alcachofas (crudas)", "fibre and inulin, 5.4 g per 100 g"},
    {"Guisantes", "fibre, 5.7 g per 100 g"},
    {"Jud\xED" "as blancas (alubias, secas)", "fibre, 15 g per 100 g"},
};

bool energia_coherente(const TAlimento& a)
{
    const long calculada = 4L * a.proteinas + 4L * a.carbohidratos + 9L * a.grasas;
    const long diferencia = std::labs(a.energia - calculada);
    // Within 15 %, or 15 kcal for small portions.
    return diferencia * 100 <= std::max(1500L, 15L * a.energia);
}

const Excepcion* excepcion_de(std::string_view nombre)
{
    for (const auto& e : excepciones_energia)
        if (e.nombre == nombre)
            return &e;
    return nullptr;
}

TEST_F(BdaIncluida, EnergiaCoherenteConLosMacronutrientes)
{
    std::size_t excepciones_halladas = 0;
    for (std::size_t i = 0; i < modelo->num_alimentos; ++i) {
        const TAlimento& a = modelo->alimentos[i];
        if (a.categoria == bebidas_alcoholicas)
            continue;  // alcohol gives 7 kcal/g that no column holds
        const Excepcion* e = excepcion_de(a.nombre);
        if (e) {
            ++excepciones_halladas;
            // A listed food that now passes was corrected: drop it from the list.
            EXPECT_FALSE(energia_coherente(a)) << a.nombre << " ya no es excepci\xF3n";
            continue;
        }
        EXPECT_TRUE(energia_coherente(a))
            << a.nombre << ": " << a.energia << " kcal, P " << a.proteinas << " G "
            << a.grasas << " HC " << a.carbohidratos;
    }
    EXPECT_EQ(excepciones_halladas, std::size(excepciones_energia))
        << "una excepci\xF3n nombra un alimento que no est\xE1 o es alcoh\xF3lico";
}

// What a person types in the diet's food box or the search field, and a food
// that must be offered for it. Typed without accents, with other case or with
// the n-tilde where the name has it.
struct Busqueda {
    std::string_view escrito;
    std::string_view alimento;
};
constexpr Busqueda busquedas[] = {
    {"tortilla", "Tortilla de patatas"},
    {"jamon", "Jam\xF3n serrano"},
    {"JAM\xD3N", "Jam\xF3n ib\xE9rico"},
    {"cafe con", "Caf\xE9 con leche"},
    {"paella", "Paella valenciana"},
    {"lentejas", "Lentejas estofadas con chorizo"},
    {"gazpacho", "Gazpacho"},
    {"cocido", "Cocido madrile\xF1o"},
    {"churros", "Churros con chocolate"},
    {"turron", "Turr\xF3n de Jijona (blando)"},
    {"queso manchego", "Queso manchego curado"},
    {"yogur", "Yogures naturales"},
    {"leche", "Leche semidesnatada"},
    {"ca\xF1" "a", "Ca\xF1" "a de cerveza"},
    {"cerveza", "Tercio de cerveza"},
    {"vino tinto", "Vino tinto"},
    {"naranja", "Naranjas"},
    {"platano", "Pl\xE1tanos"},
    {"almendras", "Almendras"},
    {"merluza", "Merluza (cruda)"},
    {"sardinas", "Sardinas (crudas)"},
    {"boquerones", "Boquerones en vinagre"},
    {"pulpo", "Pulpo a la gallega"},
    {"aceite de oliva", "Aceite de oliva virgen extra"},
    {"pan", "Pan blanco de barra"},
    {"chorizo", "Chorizo"},
    {"croquetas", "Croquetas de jam\xF3n"},
    {"PATATAS BRAVAS", "Patatas bravas"},
    {"salmorejo", "Salmorejo"},
    {"fabada", "Fabada asturiana"},
    {"atun", "At\xFAn en aceite (lata)"},
    {"bocadillo de", "Bocadillo de calamares"},
    {"azucar", "Az\xFA" "car blanco"},
    {"arroz con leche", "Arroz con leche"},
    {"zumo de naranja", "Zumo de naranja natural"},
};

// Countable foods are named in the plural so that both forms find them, and
// the everyday word people type instead of the table's is in brackets.
constexpr Busqueda busquedas_plural_y_sinonimo[] = {
    {"naranjas", "Naranjas"},
    {"manzanas", "Manzanas"},
    {"manzana", "Manzanas"},
    {"tomates", "Tomates"},
    {"tomate", "Tomates"},
    {"huevos", "Huevos de gallina"},
    {"huevo", "Huevos de gallina"},
    {"patatas", "Patatas (crudas)"},
    {"patata", "Patatas (crudas)"},
    {"yogures", "Yogures naturales"},
    {"limones", "Limones"},
    {"limon", "Limones"},
    {"platanos", "Pl\xE1tanos"},
    {"donuts", "D\xF3nuts glaseados"},
    {"donut", "D\xF3nuts glaseados"},
    {"ensaimada", "Ensaimadas"},
    {"bacon", "Beicon (bacon)"},
    {"beicon", "Beicon (bacon)"},
    {"alubias", "Jud\xED" "as blancas (alubias, secas)"},
    {"judias blancas de bote", "Jud\xED" "as blancas de bote (alubias cocidas)"},
    {"garbanzos de bote", "Garbanzos de bote (cocidos)"},
    {"lentejas de bote", "Lentejas de bote (cocidas)"},
    {"leche de soja", "Bebida de soja (leche de soja)"},
    {"cola zero", "Refresco de cola zero (sin az\xFA" "car)"},
    {"kale", "Col rizada (kale)"},
    {"col rizada", "Col rizada (kale)"},
    {"salsa inglesa", "Salsa inglesa"},
    {"espray", "Nata montada en espray"},
    {"gin-tonic", "Gin-tonic"},
    {"cortezas", "Cortezas de cerdo"},
    {"chicharrones", "Chicharrones de C\xE1" "diz"},
    {"morcilla de burgos", "Morcilla de Burgos (con arroz)"},
    {"arroz blanco", "Arroz blanco (cocido)"},
    {"macarrones", "Pasta (macarrones, espaguetis, cocida)"},
    {"pechuga de pollo", "Pechuga de pollo (cruda)"},
    {"kefir", "K\xE9" "fir"},
    {"requeson", "Reques\xF3n"},
    {"sin lactosa", "Leche semidesnatada sin lactosa"},
    {"queso rallado", "Queso rallado (de mezcla)"},
    {"gaseosa", "Gaseosa"},
    {"roscon", "Rosc\xF3n de Reyes"},
    {"fuet", "Fuet"},
    {"secreto", "Secreto ib\xE9rico (crudo)"},
    {"lacon", "Lac\xF3n cocido"},
    {"dorada", "Dorada (cruda)"},
    {"berberechos", "Berberechos (crudos)"},
    {"chipirones", "Chipirones (crudos)"},
    {"menestra", "Menestra de verduras"},
    {"canelones", "Canelones de carne"},
    {"callos", "Callos a la madrile\xF1" "a"},
    {"san jacobo", "San Jacobo"},
    {"flamenquin", "Flamenqu\xEDn"},
    {"kebab", "Kebab (en pan de pita)"},
    {"sushi", "Nigiris de salm\xF3n (sushi)"},
};

void comprobar_busquedas(const Modelo& modelo, std::span<const Busqueda> tabla)
{
    for (const auto& b : tabla) {
        bool encontrado = false;
        for (std::size_t i = 0; i < modelo.num_alimentos && !encontrado; ++i) {
            const std::string& nombre = modelo.alimentos[i].nombre;
            encontrado = contiene_nombre(b.escrito, nombre) && nombre == b.alimento;
        }
        EXPECT_TRUE(encontrado) << "\"" << b.escrito << "\" no ofrece " << b.alimento;
    }
}

TEST_F(BdaIncluida, LasBusquedasHabitualesEncuentranElAlimento)
{
    comprobar_busquedas(*modelo, busquedas);
}

TEST_F(BdaIncluida, PluralesYSinonimosEncuentranElAlimento)
{
    comprobar_busquedas(*modelo, busquedas_plural_y_sinonimo);
}

// Values per 100 g that a Spanish product has and its US namesake or the
// other cooking state does not: a row that slips back to them fails here.
struct Rango {
    double minimo;
    double maximo;
};
struct ValoresEsperados {
    std::string_view nombre;
    Rango energia;
    Rango grasas;
    Rango carbohidratos;
};
constexpr ValoresEsperados valores_esperados[] = {
    {"Yogures griegos naturales", {125, 150}, {8, 12}, {0, 10}},
    {"Reques\xF3n", {85, 115}, {2.5, 6}, {0, 8}},
    {"Bizcocho", {380, 420}, {14, 24}, {40, 60}},
    {"Cortezas de cerdo", {500, 600}, {25, 40}, {0, 3}},
    {"Chicharrones de C\xE1" "diz", {300, 420}, {20, 35}, {0, 5}},
    {"Morcilla de Burgos (con arroz)", {200, 280}, {10, 20}, {15, 25}},
    {"K\xE9" "fir", {50, 70}, {2.5, 4.5}, {3, 6}},
    {"Yogures naturales desnatados", {38, 52}, {0, 0.5}, {4, 8}},
    {"Vino dulce (moscatel)", {120, 150}, {0, 0.5}, {10, 18}},
    {"Masa de hojaldre (cruda)", {360, 420}, {20, 30}, {30, 45}},
    {"Beicon (bacon)", {250, 320}, {20, 30}, {0, 2}},
    {"Arroz blanco (crudo)", {340, 370}, {0, 1.5}, {75, 82}},
    {"Arroz blanco (cocido)", {110, 140}, {0, 1}, {24, 32}},
    {"Pasta (macarrones, espaguetis, cocida)", {140, 165}, {0, 1.5}, {26, 32}},
    {"Lentejas (secas)", {300, 360}, {0.5, 2}, {45, 58}},
    {"Lentejas de bote (cocidas)", {70, 100}, {0, 1.5}, {8, 15}},
    {"Garbanzos de bote (cocidos)", {100, 130}, {1, 3}, {10, 18}},
    {"Pechuga de pollo (cruda)", {100, 125}, {1, 4}, {0, 1}},
    {"Pechuga de pollo a la plancha", {150, 175}, {2, 5}, {0, 1}},
};

TEST_F(BdaIncluida, ProductosEspanolesYEstadoDeCoccion)
{
    for (const auto& v : valores_esperados) {
        SCOPED_TRACE(v.nombre);
        const TAlimento* hallado = nullptr;
        for (std::size_t i = 0; i < modelo->num_alimentos && !hallado; ++i)
            if (modelo->alimentos[i].nombre == v.nombre)
                hallado = &modelo->alimentos[i];
        ASSERT_NE(hallado, nullptr);
        const double por_100 = 100.0 / hallado->porcion;
        const auto dentro = [](double valor, Rango r) {
            return valor >= r.minimo && valor <= r.maximo;
        };
        EXPECT_TRUE(dentro(hallado->energia * por_100, v.energia))
            << hallado->energia * por_100 << " kcal";
        EXPECT_TRUE(dentro(hallado->grasas * por_100, v.grasas))
            << hallado->grasas * por_100 << " g de grasa";
        EXPECT_TRUE(dentro(hallado->carbohidratos * por_100, v.carbohidratos))
            << hallado->carbohidratos * por_100 << " g de hidratos";
    }
}

// Eggs, raw or cooked, live in one category so that browsing it shows them all.
TEST_F(BdaIncluida, LosHuevosEstanEnUnaSolaCategoria)
{
    constexpr std::string_view huevos[] = {
        "Huevos de gallina", "Huevos cocidos", "Huevos fritos", "Huevos revueltos",
        "Huevos de codorniz", "Claras de huevo", "Yemas de huevo",
    };
    std::map<std::string, std::string> categoria_de;
    for (std::size_t i = 0; i < modelo->num_alimentos; ++i)
        categoria_de[modelo->alimentos[i].nombre] = modelo->alimentos[i].categoria;
    for (auto huevo : huevos) {
        const auto hallado = categoria_de.find(std::string(huevo));
        ASSERT_NE(hallado, categoria_de.end()) << huevo;
        EXPECT_EQ(hallado->second, categoria_de.at(std::string(huevos[0]))) << huevo;
    }
}

} // namespace
