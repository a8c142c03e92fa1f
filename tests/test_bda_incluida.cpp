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
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace comedal;

constexpr std::string_view bebidas_alcoholicas = "bebidas alcoholicas";
constexpr std::size_t minimo_por_categoria = 15;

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
    EXPECT_GE(modelo->num_alimentos, 600u);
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
    {"Berenjena", "fibre, 3 g per 100 g against 3 g of sugars"},
    {"Alcachofa", "fibre and inulin, 5.4 g per 100 g"},
    {"Guisantes", "fibre, 5.7 g per 100 g"},
    {"Jud\xED" "as blancas (secas)", "fibre, 15 g per 100 g"},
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
    {"yogur", "Yogur natural"},
    {"leche", "Leche semidesnatada"},
    {"ca\xF1" "a", "Ca\xF1" "a de cerveza"},
    {"cerveza", "Tercio de cerveza"},
    {"vino tinto", "Vino tinto"},
    {"naranja", "Naranja"},
    {"platano", "Pl\xE1tano"},
    {"almendras", "Almendras"},
    {"merluza", "Merluza"},
    {"sardinas", "Sardinas frescas"},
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

TEST_F(BdaIncluida, LasBusquedasHabitualesEncuentranElAlimento)
{
    for (const auto& b : busquedas) {
        bool encontrado = false;
        for (std::size_t i = 0; i < modelo->num_alimentos && !encontrado; ++i) {
            const std::string& nombre = modelo->alimentos[i].nombre;
            encontrado = contiene_nombre(b.escrito, nombre) && nombre == b.alimento;
        }
        EXPECT_TRUE(encontrado) << "\"" << b.escrito << "\" no ofrece " << b.alimento;
    }
}

} // namespace
