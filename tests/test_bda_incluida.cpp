// The food database shipped in assets/bda.dat: it must load whole without a
// message, survive a save unchanged, and hold values and names people can use.
#include "core/modelo.h"
#include "core/nombres.h"
#include "core/texto.h"
#include "food/fichero_bda.h"
#include "food/navegador.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// The data files the table is generated from are UTF-8; the program's names
// are Windows-1252. nullopt when a character has no byte there.
std::optional<std::string> a_cp1252(const std::string& utf8)
{
    const iconv_t conversor = ::iconv_open("WINDOWS-1252", "UTF-8");
    if (conversor == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string salida(utf8.size(), '\0');
    char* entrada = const_cast<char*>(utf8.data());
    std::size_t quedan = utf8.size();
    char* destino = salida.data();
    std::size_t libres = salida.size();
    const std::size_t hecho = ::iconv(conversor, &entrada, &quedan, &destino, &libres);
    ::iconv_close(conversor);
    if (hecho == static_cast<std::size_t>(-1))
        return std::nullopt;
    salida.resize(salida.size() - libres);
    return salida;
}

// Lines of a UTF-8 text file, without their line ends.
std::vector<std::string> lineas_de(const std::string& ruta)
{
    std::vector<std::string> lineas;
    std::ifstream fichero(ruta, std::ios::binary);
    for (std::string linea; std::getline(fichero, linea);) {
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        lineas.push_back(linea);
    }
    return lineas;
}

// Rows of a tab-separated table with a header, keyed by column name.
using Fila = std::map<std::string, std::string>;
std::vector<Fila> leer_tabla(const std::string& ruta)
{
    const auto campos_de = [](const std::string& linea) {
        std::vector<std::string> campos;
        std::size_t inicio = 0;
        for (std::size_t tab; (tab = linea.find('\t', inicio)) != std::string::npos;
             inicio = tab + 1)
            campos.push_back(linea.substr(inicio, tab - inicio));
        campos.push_back(linea.substr(inicio));
        return campos;
    };
    std::vector<Fila> filas;
    const std::vector<std::string> lineas = lineas_de(ruta);
    if (lineas.empty())
        return filas;
    const std::vector<std::string> cabecera = campos_de(lineas.front());
    for (std::size_t i = 1; i < lineas.size(); ++i) {
        if (lineas[i].empty())
            continue;
        const std::vector<std::string> campos = campos_de(lineas[i]);
        Fila fila;
        for (std::size_t c = 0; c < cabecera.size(); ++c)
            fila[cabecera[c]] = c < campos.size() ? campos[c] : "";
        filas.push_back(std::move(fila));
    }
    return filas;
}

double numero(const std::string& texto)
{
    return texto.empty() ? 0.0 : std::stod(texto);
}

// A CIQUAL cell: decimal comma; "traces" and "< x" count as 0; "-" has no
// value.
std::optional<double> celda_ciqual(const std::string& texto)
{
    if (texto.empty() || texto == "-")
        return std::nullopt;
    if (texto == "traces" || texto.front() == '<')
        return 0.0;
    std::string punto = texto;
    std::replace(punto.begin(), punto.end(), ',', '.');
    return std::stod(punto);
}

// The columns of the CIQUAL extract, as ANSES names them.
constexpr const char* ciqual_kcal = "Energy, Regulation EU No 1169/2011 (kcal/100g)";
constexpr const char* ciqual_proteinas = "Protein (g/100g)";
constexpr const char* ciqual_grasas = "Fat (g/100g)";
constexpr const char* ciqual_hidratos = "Carbohydrate (g/100g)";
constexpr const char* ciqual_fibra = "Fibres (g/100g)";

// Energy of a CIQUAL row: its EU figure, or the EU factors applied to its
// values where it gives none (unknown fibre, alcohol, acids or polyols add
// nothing; polyols are inside the carbohydrates at 2.4 kcal/g).
double energia_ciqual(const Fila& fila)
{
    if (const auto kcal = celda_ciqual(fila.at(ciqual_kcal)))
        return *kcal;
    const auto valor = [&](const char* columna) {
        return celda_ciqual(fila.at(columna)).value_or(0.0);
    };
    return 4 * valor(ciqual_proteinas) + 4 * valor(ciqual_hidratos) + 9 * valor(ciqual_grasas)
           + 2 * valor(ciqual_fibra) + 7 * valor("Alcohol (g/100g)")
           + 3 * valor("Organic acids (g/100g)") - 1.6 * valor("Polyols (g/100g)");
}

// The table row an adaptation names, "CIQUAL 2020 code" or "USDA SR24 NDB",
// and its factor ("× 2,7"), 1 without one.
struct Cita {
    std::string tabla;
    std::string codigo;
    double factor = 1;
};
std::optional<Cita> cita_de(const std::string& referencia)
{
    for (const char* tabla : {"CIQUAL 2020 ", "USDA SR24 "}) {
        if (referencia.rfind(tabla, 0) != 0)
            continue;
        Cita cita{std::string(tabla, std::strlen(tabla) - 1), {}, 1};
        std::size_t i = std::strlen(tabla);
        while (i < referencia.size() && std::isdigit(static_cast<unsigned char>(referencia[i])))
            cita.codigo += referencia[i++];
        const std::string por = " \xC3\x97 ";  // " × " in UTF-8
        if (referencia.compare(i, por.size(), por) == 0) {
            std::size_t fin = i + por.size();
            while (fin < referencia.size() && referencia[fin] != ':')
                ++fin;
            cita.factor =
                *celda_ciqual(referencia.substr(i + por.size(), fin - i - por.size()));
        }
        return cita;
    }
    return std::nullopt;
}

// assets/datos/alimentos.tsv by Windows-1252 name and the committed SR24 and
// CIQUAL extracts by their codes.
struct Tablas {
    std::map<std::string, Fila> alimentos;
    std::map<std::string, Fila> usda;
    std::map<std::string, Fila> ciqual;

    void cargar()
    {
        for (Fila& fila : leer_tabla(COMEDAL_TABLAS "/usda_sr24.tsv"))
            usda[fila["NDB"]] = fila;
        for (Fila& fila : leer_tabla(COMEDAL_TABLAS "/ciqual_2020.tsv"))
            ciqual[fila["alim_code"]] = fila;
        for (Fila& fila : leer_tabla(COMEDAL_TABLAS "/alimentos.tsv")) {
            const std::optional<std::string> nombre = a_cp1252(fila["nombre"]);
            ASSERT_TRUE(nombre) << fila["nombre"];
            alimentos[*nombre] = fila;
        }
    }

    // Grams of fibre per 100 g in the table row "tabla codigo".
    double fibra_de(const std::string& tabla, const std::string& codigo) const
    {
        if (tabla == "USDA SR24") {
            const auto sr24 = usda.find(codigo);
            return sr24 == usda.end() ? 0 : numero(sr24->second.at("fibra"));
        }
        const auto fila = ciqual.find(codigo);
        return fila == ciqual.end() ? 0
                                    : celda_ciqual(fila->second.at(ciqual_fibra)).value_or(0);
    }

    // Grams of fibre per 100 g: those of the cited table row (times an
    // adaptation's factor), else the row's own.
    double fibra_por_100(const std::string& nombre) const
    {
        const auto fila = alimentos.find(nombre);
        if (fila == alimentos.end())
            return 0;
        const std::string& fuente = fila->second.at("fuente");
        const std::string& referencia = fila->second.at("referencia");
        if (fuente == "USDA")
            return fibra_de("USDA SR24", referencia);
        if (fuente == "CIQUAL")
            return fibra_de("CIQUAL 2020", referencia);
        if (fuente == "adaptaci\xC3\xB3n" && fila->second.at("fibra").empty()) {
            const std::optional<Cita> cita = cita_de(referencia);
            return cita ? fibra_de(cita->tabla, cita->codigo) * cita->factor : 0;
        }
        return numero(fila->second.at("fibra"));
    }
};

class BdaIncluida : public ::testing::Test {
protected:
    void SetUp() override
    {
        bytes = bytes_de(COMEDAL_ASSETS "/bda.dat");
        ASSERT_FALSE(bytes.empty()) << COMEDAL_ASSETS "/bda.dat";
        std::istringstream entrada(bytes);
        resultado = leer_alimentos(entrada, *modelo);
        ASSERT_NO_FATAL_FAILURE(tablas.cargar());
        ASSERT_FALSE(tablas.alimentos.empty()) << COMEDAL_TABLAS "/alimentos.tsv";
        ASSERT_FALSE(tablas.usda.empty()) << COMEDAL_TABLAS "/usda_sr24.tsv";
        ASSERT_FALSE(tablas.ciqual.empty()) << COMEDAL_TABLAS "/ciqual_2020.tsv";
    }

    const TAlimento* alimento(const std::string& nombre) const
    {
        for (std::size_t i = 0; i < modelo->num_alimentos; ++i)
            if (modelo->alimentos[i].nombre == nombre)
                return &modelo->alimentos[i];
        return nullptr;
    }

    std::string bytes;
    std::unique_ptr<Modelo> modelo = std::make_unique<Modelo>();
    ResultadoCarga resultado;
    Tablas tablas;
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
        auto categoria = por_categoria.find(a.categoria.str());
        ASSERT_NE(categoria, por_categoria.end()) << "categor\xED" "a " << a.categoria;
        ++categoria->second;

        EXPECT_GE(a.nombre.size(), 2u);
        EXPECT_LE(a.nombre.size(), max_nombre);
        EXPECT_LE(a.categoria.size(), max_categoria);
        EXPECT_EQ(a.nombre.vista().find('/'), std::string::npos);
        EXPECT_EQ(a.categoria.vista().find('/'), std::string::npos);
        // Bytes 0xC3 and 0xC2 never occur in Spanish names: they are UTF-8
        // lead bytes, left by a file generated in the wrong encoding.
        EXPECT_EQ(a.nombre.vista().find_first_of("\xC3\xC2"), std::string::npos);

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

// Foods whose energy differs from 4 P + 4 HC + 9 G + 2 fibre although their
// values are right.
struct Excepcion {
    std::string_view nombre;
    std::string_view motivo;
};
constexpr Excepcion excepciones_energia[] = {
    {"Hierbas provenzales", "recipe of dried herbs: recipes keep no fibre of their own"},
    {"Eneldo seco", "SR24 energy with the low factors of spices"},
    {"Estrag\xF3n seco", "SR24 energy with the low factors of spices"},
    {"Mango deshidratado", "CIQUAL's organic acids count 3 kcal/g, here 14 g per 100 g"},
    {"Zumo de lim\xF3n", "CIQUAL's organic acids count 3 kcal/g: its citric acid"},
};

// The carbohydrates are the available ones (without fibre), as in the Spanish
// tables and EU labels, which count fibre at 2 kcal/g.
bool energia_coherente(const TAlimento& a, double fibra)
{
    const double calculada = 4.0 * a.proteinas + 4.0 * a.carbohidratos + 9.0 * a.grasas
                             + 2.0 * fibra;
    const double diferencia = std::fabs(a.energia - calculada);
    // Within 15 %, or 15 kcal for small portions.
    return diferencia <= std::max(15.0, 0.15 * a.energia);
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
        const double fibra = tablas.fibra_por_100(a.nombre.str()) * a.porcion / 100;
        const Excepcion* e = excepcion_de(a.nombre);
        if (e) {
            ++excepciones_halladas;
            // A listed food that now passes was corrected: drop it from the list.
            EXPECT_FALSE(energia_coherente(a, fibra)) << a.nombre << " ya no es excepci\xF3n";
            continue;
        }
        EXPECT_TRUE(energia_coherente(a, fibra))
            << a.nombre << ": " << a.energia << " kcal, P " << a.proteinas << " G "
            << a.grasas << " HC " << a.carbohidratos << " fibra " << fibra;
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
    {"tortilla", "Tortilla de patatas (tortilla espa\xF1ola, pincho de tortilla)"},
    {"jamon", "Jam\xF3n serrano"},
    {"JAM\xD3N", "Jam\xF3n ib\xE9rico"},
    {"cafe con", "Caf\xE9 con leche"},
    {"paella", "Paella valenciana"},
    {"lentejas", "Lentejas con chorizo (lentejas estofadas)"},
    {"gazpacho", "Gazpacho (gazpacho andaluz)"},
    {"cocido", "Cocido madrile\xF1o"},
    {"churros", "Churros con chocolate (chocolate con churros)"},
    {"turron", "Turr\xF3n de Jijona (turr\xF3n blando)"},
    {"queso manchego", "Queso manchego curado"},
    {"yogur", "Yogur natural (yogures naturales)"},
    {"leche", "Leche semidesnatada"},
    {"ca\xF1" "a", "Ca\xF1" "a de cerveza"},
    {"cerveza", "Tercio de cerveza (botell\xEDn, cerveza)"},
    {"vino tinto", "Vino tinto (copa de vino tinto)"},
    {"naranja", "Naranja (naranjas)"},
    {"platano", "Pl\xE1tano (pl\xE1tanos, pl\xE1tano de Canarias)"},
    {"almendras", "Almendra cruda (almendras)"},
    {"merluza", "Merluza cruda"},
    {"sardinas", "Sardina cruda (sardinas)"},
    {"boquerones", "Boquerones en vinagre"},
    {"pulpo", "Pulpo a la gallega"},
    {"aceite de oliva", "Aceite de oliva virgen extra"},
    {"pan", "Pan blanco de barra (pan de barra, barra de pan, panecillo)"},
    {"chorizo", "Chorizo"},
    {"croquetas", "Croqueta de jam\xF3n (croquetas de jam\xF3n)"},
    {"PATATAS BRAVAS", "Patatas bravas"},
    {"salmorejo", "Salmorejo (salmorejo cordob\xE9s)"},
    {"fabada", "Fabada asturiana (fabes, alubias con chorizo)"},
    {"atun", "At\xFAn en aceite en lata (at\xFAn en lata, lata de at\xFAn)"},
    {"bocadillo de", "Bocadillo de calamares (bocata de calamares)"},
    {"azucar", "Az\xFA" "car blanco"},
    {"arroz con leche", "Arroz con leche"},
    {"zumo de naranja", "Zumo de naranja natural (zumo natural)"},
};

// Foods are named as people say them, one where one eats one, with the plural
// and the everyday words people type instead in brackets.
constexpr Busqueda busquedas_plural_y_sinonimo[] = {
    {"naranjas", "Naranja (naranjas)"},
    {"manzanas", "Manzana (manzanas)"},
    {"manzana", "Manzana (manzanas)"},
    {"tomates", "Tomate crudo (tomates, tomate natural, tomate rallado)"},
    {"tomate", "Tomate crudo (tomates, tomate natural, tomate rallado)"},
    {"huevos", "Huevo de gallina crudo (huevo, huevos)"},
    {"huevo", "Huevo de gallina crudo (huevo, huevos)"},
    {"patatas", "Patata cruda (patatas)"},
    {"patata", "Patata cruda (patatas)"},
    {"yogures", "Yogur natural (yogures naturales)"},
    {"limones", "Lim\xF3n (limones)"},
    {"limon", "Lim\xF3n (limones)"},
    {"platanos", "Pl\xE1tano (pl\xE1tanos, pl\xE1tano de Canarias)"},
    {"donuts", "D\xF3nut glaseado (d\xF3nuts, donut)"},
    {"donut", "D\xF3nut glaseado (d\xF3nuts, donut)"},
    {"ensaimada", "Ensaimada (ensaimadas)"},
    {"bacon", "Beicon (bacon)"},
    {"beicon", "Beicon (bacon)"},
    {"alubias", "Jud\xED" "as blancas secas (alubias)"},
    {"judias blancas de bote", "Jud\xED" "as blancas de bote (alubias de bote)"},
    {"garbanzos de bote", "Garbanzos de bote cocidos"},
    {"lentejas de bote", "Lentejas de bote cocidas"},
    {"leche de soja", "Bebida de soja (leche de soja)"},
    {"cola zero", "Refresco de cola zero sin az\xFA" "car (coca cola zero)"},
    {"kale", "Col rizada (kale)"},
    {"col rizada", "Col rizada (kale)"},
    {"salsa inglesa", "Salsa inglesa"},
    {"espray", "Nata montada en espray"},
    {"gin-tonic", "Gin tonic (gin-tonic, ginebra con t\xF3nica)"},
    {"cortezas", "Corteza de cerdo frita (cortezas)"},
    {"chicharrones", "Chicharrones de C\xE1" "diz"},
    {"morcilla de burgos", "Morcilla de Burgos (con arroz)"},
    {"arroz blanco", "Arroz blanco cocido (arroz cocido, arroz hervido)"},
    {"macarrones", "Pasta cocida (macarrones, espaguetis)"},
    {"pechuga de pollo", "Pechuga de pollo cruda (pechugas de pollo, filete de pollo)"},
    {"kefir", "K\xE9" "fir"},
    {"requeson", "Reques\xF3n"},
    {"sin lactosa", "Leche semidesnatada sin lactosa (leche sin lactosa)"},
    {"queso rallado", "Queso rallado de mezcla"},
    {"gaseosa", "Gaseosa"},
    {"roscon", "Rosc\xF3n de Reyes"},
    {"fuet", "Fuet"},
    {"secreto", "Secreto ib\xE9rico crudo"},
    {"lacon", "Lac\xF3n cocido"},
    {"dorada", "Dorada cruda"},
    {"berberechos", "Berberechos crudos"},
    {"chipirones", "Chipirones crudos"},
    {"menestra", "Menestra de verduras"},
    {"canelones", "Canelones de carne"},
    {"callos", "Callos a la madrile\xF1" "a"},
    {"san jacobo", "San Jacobo"},
    {"flamenquin", "Flamenqu\xEDn"},
    {"kebab", "Kebab en pan de pita (kebab)"},
    {"sushi", "Nigiri de salm\xF3n (sushi)"},
};

void comprobar_busquedas(const Modelo& modelo, std::span<const Busqueda> tabla)
{
    for (const auto& b : tabla) {
        bool encontrado = false;
        for (std::size_t i = 0; i < modelo.num_alimentos && !encontrado; ++i) {
            const std::string nombre = modelo.alimentos[i].nombre.str();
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
    Rango proteinas = {0, 100};
};
constexpr ValoresEsperados valores_esperados[] = {
    {"Yogur griego natural (yogures griegos)", {110, 150}, {8, 12}, {0, 10}},
    {"Reques\xF3n", {85, 115}, {2.5, 6}, {0, 8}},
    {"Bizcocho (bizcocho de yogur, bizcocho casero)", {380, 440}, {14, 24}, {40, 60}},
    {"Corteza de cerdo frita (cortezas)", {500, 600}, {25, 40}, {0, 3}},
    {"Chicharrones de C\xE1" "diz", {300, 420}, {20, 35}, {0, 5}},
    {"Morcilla de Burgos (con arroz)", {200, 280}, {10, 20}, {15, 25}},
    {"K\xE9" "fir", {50, 70}, {2.5, 4.5}, {3, 6}},
    {"Yogur natural desnatado (yogur desnatado)", {38, 52}, {0, 0.5}, {4, 8}},
    {"Vino dulce (moscatel)", {120, 150}, {0, 0.5}, {10, 18}},
    {"Masa de hojaldre cruda", {360, 420}, {20, 30}, {30, 45}},
    {"Beicon (bacon)", {250, 320}, {20, 30}, {0, 2}},
    {"Arroz blanco crudo", {340, 370}, {0, 1.5}, {75, 82}},
    {"Arroz blanco cocido (arroz cocido, arroz hervido)", {110, 150}, {0, 1}, {24, 32}},
    {"Pasta cocida (macarrones, espaguetis)", {115, 140}, {0, 1.5}, {22, 32}},
    {"Lentejas secas (lentejas crudas)", {300, 360}, {0.5, 2}, {45, 58}},
    {"Lentejas de bote cocidas", {70, 100}, {0, 1.5}, {8, 15}},
    {"Garbanzos de bote cocidos", {100, 130}, {1, 3}, {10, 18}},
    {"Pechuga de pollo cruda (pechugas de pollo, filete de pollo)", {100, 125}, {1, 4}, {0, 1}},
    {"Pechuga de pollo a la plancha (pechuga a la plancha)", {135, 175}, {1.5, 5}, {0, 1}},
    // A chicken leg with its skin, and without it.
    {"Muslo de pollo con piel crudo (muslos de pollo)", {150, 230}, {8, 18}, {0, 1}},
    {"Contramuslo de pollo con piel crudo", {150, 230}, {8, 18}, {0, 1}},
    {"Muslo de pollo sin piel crudo", {100, 130}, {2, 5}, {0, 1}},
    {"Contramuslo de pollo sin piel crudo", {100, 130}, {2, 5}, {0, 1}},
    // What Spanish shops sell under these names.
    {"Hummus (humus, crema de garbanzos)", {250, 300}, {18, 26}, {6, 15}},
    {"Gofre envasado (gofres)", {430, 480}, {20, 28}, {45, 60}},
    {"Puerro (puerros)", {25, 35}, {0, 1}, {3, 7}},
    {"Palitos de cangrejo (surimi, palito de cangrejo)", {90, 130}, {1, 6}, {6, 15}, {7, 10}},
    {"Mandarina (mandarinas)", {40, 48}, {0, 1}, {8, 12}},
    // Bran's fibre counts 2 kcal/g on an EU label.
    {"Cereales de salvado", {320, 350}, {2, 7}, {40, 50}},
    // Spirits at 40 % by volume.
    {"Ginebra (gin)", {210, 235}, {0, 0}, {0, 0}},
    {"Whisky", {210, 235}, {0, 0}, {0, 0}},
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
        EXPECT_TRUE(dentro(hallado->proteinas * por_100, v.proteinas))
            << hallado->proteinas * por_100 << " g de prote\xEDnas";
    }
}

// Eggs, raw or cooked, live in one category so that browsing it shows them all.
TEST_F(BdaIncluida, LosHuevosEstanEnUnaSolaCategoria)
{
    constexpr std::string_view huevos[] = {
        "Huevo de gallina crudo (huevo, huevos)",
        "Huevo cocido (huevos cocidos, huevo duro, huevos duros)",
        "Huevo frito (huevos fritos, huevo a la plancha)",
        "Huevo escalfado (huevo poch\xE9)",
        "Huevo pasado por agua (huevo pasado)",
        "Huevo revuelto (huevos revueltos, revuelto)",
        "Tortilla francesa (tortilla de huevo)",
        "Huevo de codorniz (huevos de codorniz)",
        "Clara de huevo (claras)",
        "Yema de huevo (yemas)",
    };
    std::map<std::string, std::string> categoria_de;
    for (std::size_t i = 0; i < modelo->num_alimentos; ++i)
        categoria_de[modelo->alimentos[i].nombre.str()] = modelo->alimentos[i].categoria;
    for (auto huevo : huevos) {
        const auto hallado = categoria_de.find(std::string(huevo));
        ASSERT_NE(hallado, categoria_de.end()) << huevo;
        EXPECT_EQ(hallado->second, categoria_de.at(std::string(huevos[0]))) << huevo;
    }
}

// What people type for what they eat in a day: each phrase must offer a food
// by the search the diet box runs on every key release. A phrase found whole
// is found at each of its beginnings too, so the box never empties midway.
TEST_F(BdaIncluida, LasFrasesDeUnDiaEncuentranUnAlimento)
{
    std::size_t frases = 0;
    for (const std::string& linea : lineas_de(COMEDAL_DATOS_PRUEBA "/frases_dieta.txt")) {
        if (linea.empty() || linea.front() == '#')
            continue;
        ++frases;
        const std::optional<std::string> frase = a_cp1252(linea);
        ASSERT_TRUE(frase) << linea;
        EXPECT_FALSE(buscar_alimentos(*modelo, *frase).empty()) << "\"" << linea << "\"";
    }
    EXPECT_GE(frases, 150u);
}

// The state goes in plain words ("Arroz blanco cocido"): a bracket is for the
// other words people use, so a bracket holding only a state is a name people
// cannot type.
TEST_F(BdaIncluida, ElEstadoNoVaEntreParentesis)
{
    constexpr std::string_view estados[] = {
        "CRUDO", "CRUDA", "CRUDOS", "CRUDAS", "COCIDO", "COCIDA", "COCIDOS", "COCIDAS",
        "SECO", "SECA", "SECOS", "SECAS", "FRESCO", "FRESCA", "FRITO", "FRITA",
        "ASADO", "ASADA", "LATA", "EN CONSERVA", "ENVASADO", "ENVASADA",
        "CONGELADO", "CONGELADAS", "PARA COCINAR",
    };
    for (std::size_t i = 0; i < modelo->num_alimentos; ++i) {
        const std::string nombre = modelo->alimentos[i].nombre.str();
        const std::size_t abre = nombre.find('(');
        const std::size_t cierra = nombre.find(')', abre);
        if (abre == std::string::npos || cierra == std::string::npos)
            continue;
        const std::string dentro = plegar_nombre(nombre.substr(abre + 1, cierra - abre - 1));
        EXPECT_EQ(std::find(std::begin(estados), std::end(estados), dentro), std::end(estados))
            << nombre;
    }
}

// Every value can be looked up: a USDA or CIQUAL row holds the values of its
// table row, scaled to its portion (carbohydrates without fibre, EU energy);
// an adaptation names its table row; a calculation gives its alcohol degree;
// every other row is a recipe.
TEST_F(BdaIncluida, CadaValorSeDejaComprobar)
{
    constexpr std::string_view fuentes[] = {"USDA", "CIQUAL", "receta",
                                            "adaptaci\xC3\xB3n", "c\xC3\xA1lculo"};
    std::size_t filas_usda = 0;
    std::size_t filas_ciqual = 0;
    for (const auto& [nombre, fila] : tablas.alimentos) {
        SCOPED_TRACE(fila.at("nombre"));
        const std::string& fuente = fila.at("fuente");
        const std::string& referencia = fila.at("referencia");
        EXPECT_NE(std::find(std::begin(fuentes), std::end(fuentes), fuente), std::end(fuentes));
        const TAlimento* a = alimento(nombre);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->porcion, std::stoi(fila.at("porci\xC3\xB3n")));
        if (fuente == "receta")
            continue;
        EXPECT_FALSE(referencia.empty());
        if (fuente == "adaptaci\xC3\xB3n") {
            const std::optional<Cita> cita = cita_de(referencia);
            ASSERT_TRUE(cita) << referencia;
            const auto& tabla = cita->tabla == "USDA SR24" ? tablas.usda : tablas.ciqual;
            EXPECT_EQ(tabla.count(cita->codigo), 1u) << referencia;
            // After the row, what changes and why.
            EXPECT_NE(referencia.find(": "), std::string::npos) << referencia;
            continue;
        }
        if (fuente == "c\xC3\xA1lculo") {
            EXPECT_NE(referencia.find(" % vol: kcal = "), std::string::npos) << referencia;
            continue;
        }
        const auto por_porcion = [&](double por_100) {
            return redondear(por_100 * a->porcion / 100);
        };
        double kcal = 0, proteinas = 0, grasas = 0, hidratos = 0;
        if (fuente == "USDA") {
            ++filas_usda;
            const auto sr24 = tablas.usda.find(referencia);
            ASSERT_NE(sr24, tablas.usda.end()) << "NDB " << referencia;
            const Fila& u = sr24->second;
            kcal = numero(u.at("kcal"));
            proteinas = numero(u.at("prote\xC3\xADnas"));
            grasas = numero(u.at("grasas"));
            hidratos = std::max(numero(u.at("hidratos totales")) - numero(u.at("fibra")), 0.0);
        } else {
            ++filas_ciqual;
            const auto c = tablas.ciqual.find(referencia);
            ASSERT_NE(c, tablas.ciqual.end()) << "CIQUAL " << referencia;
            kcal = energia_ciqual(c->second);
            proteinas = celda_ciqual(c->second.at(ciqual_proteinas)).value_or(-1);
            grasas = celda_ciqual(c->second.at(ciqual_grasas)).value_or(-1);
            hidratos = celda_ciqual(c->second.at(ciqual_hidratos)).value_or(-1);
        }
        EXPECT_EQ(a->energia, por_porcion(kcal));
        EXPECT_EQ(a->proteinas, por_porcion(proteinas));
        EXPECT_EQ(a->grasas, por_porcion(grasas));
        EXPECT_EQ(a->carbohidratos, por_porcion(hidratos));
    }
    EXPECT_GT(filas_usda, 0u);
    EXPECT_GT(filas_ciqual, 0u);
}

// nutrientes.dat beside bda.dat: a header naming its columns, then one line
// per food of bda.dat, in its order, keyed by the same bytes, with twelve
// values per 100 g that are numbers with a decimal point or empty (unknown).
TEST_F(BdaIncluida, NutrientesUnaLineaPorAlimento)
{
    const std::string nutrientes = bytes_de(COMEDAL_ASSETS "/nutrientes.dat");
    ASSERT_FALSE(nutrientes.empty()) << COMEDAL_ASSETS "/nutrientes.dat";
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = nutrientes.find("\r\n", inicio)) != std::string::npos;
         inicio = fin + 2)
        lineas.push_back(nutrientes.substr(inicio, fin - inicio));
    ASSERT_EQ(inicio, nutrientes.size()) << "la \xFAltima l\xEDnea no acaba en CR LF";
    ASSERT_EQ(lineas.size(), modelo->num_alimentos + 1);
    EXPECT_EQ(lineas[0],
              "nombre/fibra_g/azucares_g/grasas_saturadas_g/sal_g/calcio_mg/hierro_mg/"
              "potasio_mg/magnesio_mg/vitamina_c_mg/vitamina_d_ug/vitamina_b12_ug/folatos_ug/");
    std::size_t conocidos = 0;
    for (std::size_t i = 0; i < modelo->num_alimentos; ++i) {
        const std::string& linea = lineas[i + 1];
        SCOPED_TRACE(linea);
        EXPECT_EQ(linea.find('\n'), std::string::npos);
        std::vector<std::string> campos;
        std::size_t desde = 0;
        for (std::size_t barra; (barra = linea.find('/', desde)) != std::string::npos;
             desde = barra + 1)
            campos.push_back(linea.substr(desde, barra - desde));
        ASSERT_EQ(desde, linea.size());
        ASSERT_EQ(campos.size(), 13u);
        EXPECT_EQ(campos[0], modelo->alimentos[i].nombre.str());
        for (std::size_t c = 1; c < campos.size(); ++c) {
            if (campos[c].empty())
                continue;
            ++conocidos;
            std::size_t leidos = 0;
            const double valor = std::stod(campos[c], &leidos);
            EXPECT_EQ(leidos, campos[c].size()) << campos[c];
            EXPECT_GE(valor, 0) << campos[c];
            EXPECT_EQ(campos[c].find_first_of(", "), std::string::npos) << campos[c];
        }
    }
    // Most foods cite CIQUAL, whose rows give the twelve nutrients.
    EXPECT_GT(conocidos, 6 * modelo->num_alimentos);
}

} // namespace
