/*
 * Checks the CSV export of a day: the exact bytes of three tables, how numbers and cells are
 * written, and what a folder holds after an export that goes wrong. Dia builds a small model and
 * its totals, ficheros_csv turns them into names and contents, and exportar_csv writes those into
 * a CarpetaTemporal that is removed afterwards. The failure tests compare both the message and the
 * files left in the folder. The simulated full disk is switched on outside exportar_csv, so it has
 * to be switched off again right after the export.
 */
#include "informe/exportar.h"

#include "core/fichero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace comedal;
namespace fs = std::filesystem;

namespace {

// A small day: an accented name, a semicolon and quotes in names, an
// exercise the table does not know.
struct Dia {
    std::unique_ptr<Modelo> modelo = std::make_unique<Modelo>();
    std::vector<FilaDieta> filas;

    Dia()
    {
        Modelo& m = *modelo;
        // After the category come energy, protein, fat, carbohydrates and portion, while the CSV
        // puts fat before protein. A literal such as "L\xE1" "cteos" is split because c is a
        // hexadecimal digit and would be taken into the escape.
        const TAlimento alimentos[] = {
            {"Lim\xF3n", "Frutas", 20, 1, 0, 5, 100},
            {"Pan; integral", "Cereales", 250, 9, 3, 45, 100},
            {"Queso \"fresco\"", "L\xE1" "cteos", 180, 12, 14, 3, 100},
        };
        for (const TAlimento& a : alimentos)
            m.alimentos[m.num_alimentos++] = a;
        m.dieta[0] = {"Lim\xF3n", 200};
        m.dieta[1] = {"Pan; integral", 60};
        m.dieta[2] = {"Queso \"fresco\"", 100};
        m.num_dieta = 3;
        m.peso_actual = 70;
        m.ejercicios[0] = {"correr", 90};
        m.ejercicios[1] = {"Yoga", 30};
        m.num_ejercicios = 2;
        m.base_semanal[0] = {"14/12/2026", 1800, 60, 70, 220};
        m.siguiente_dia = 1;
        IndiceNombres indice;
        indice.reconstruir(m);
        filas = calcular_totales(m, indice);
    }
};

// The model's Latin-1 text comes out as UTF-8 after a byte order mark. Values are scaled by weight
// and rounded: 60 g of bread gives 250 * 60 / 100 = 150 kcal, fat 1.8 as 2 and protein 5.4 as 5. A
// cell with a semicolon or a quote is quoted, with inner quotes doubled.
const std::string esperado_dieta =
    "\xEF\xBB\xBF" "Alimento;Peso (g);Energ\xC3\xAD" "a (kcal);Grasas (g);Prote\xC3\xAD" "nas (g);"
    "Carbohidratos (g)\r\n"
    "Lim\xC3\xB3n;200;40;0;2;10\r\n"
    "\"Pan; integral\";60;150;2;5;27\r\n"
    "\"Queso \"\"fresco\"\"\";100;180;14;12;3\r\n";
// For correr, 90 minutes * 0.202 * 70 kg = 1272.6, written as 1273. Yoga has no known rate, so its
// last two cells stay empty rather than showing 0.
const std::string esperado_ejercicios =
    "\xEF\xBB\xBF" "Ejercicio;Minutos a la semana;kcal por minuto y kg;"
    "Energ\xC3\xAD" "a a la semana (kcal)\r\n"
    "correr;90;0,202;1273\r\n"
    "Yoga;30;;\r\n";
const std::string esperado_semana =
    "\xEF\xBB\xBF" "Fecha;Energ\xC3\xAD" "a (kcal);Grasas (g);Prote\xC3\xAD" "nas (g);"
    "Carbohidratos (g)\r\n"
    "14/12/2026;1800;60;70;220\r\n";

std::string leer(const fs::path& ruta)
{
    // Binary mode keeps each CRLF as it is on disk. A file that cannot be opened reads as empty
    // text, which then fails the comparison.
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), {}};
}

class CarpetaTemporal {
public:
    CarpetaTemporal()
    {
        // mkdtemp writes the real name over the six X, so it needs a string it can change.
        std::string plantilla = (fs::temp_directory_path() / "exportar.XXXXXX").string();
        ruta = ::mkdtemp(plantilla.data());
    }
    ~CarpetaTemporal() { fs::remove_all(ruta); }
    fs::path ruta;
};

} // namespace

TEST(Csv, BytesExactosDeLosTresFicheros)
{
    const Dia dia;
    const std::vector<FicheroCsv> ficheros = ficheros_csv(*dia.modelo, dia.filas);
    ASSERT_EQ(ficheros.size(), 3u);
    EXPECT_STREQ(ficheros[0].nombre, "dieta.csv");
    EXPECT_EQ(ficheros[0].contenido, esperado_dieta);
    EXPECT_STREQ(ficheros[1].nombre, "ejercicios.csv");
    EXPECT_EQ(ficheros[1].contenido, esperado_ejercicios);
    EXPECT_STREQ(ficheros[2].nombre, "base_semanal.csv");
    EXPECT_EQ(ficheros[2].contenido, esperado_semana);
}

TEST(Csv, DecimalConComa)
{
    struct Caso {
        double valor;
        int decimales;
        const char* texto;
    };
    // Trailing zeros go, and so does a comma left with nothing behind it: 2.0 becomes 2. -0.0001
    // rounds to zero at three decimals and must lose its sign too.
    const Caso casos[] = {{0.202, 3, "0,202"}, {0.1, 3, "0,1"}, {2.0, 3, "2"},
                          {-0.0001, 3, "0"},   {1234.5678, 2, "1234,57"}, {-1.5, 1, "-1,5"}};
    for (const Caso& caso : casos)
        EXPECT_EQ(decimal_con_coma(caso.valor, caso.decimales), caso.texto) << caso.valor;
}

TEST(Exportar, EscribeLosTresPrivados)
{
    const Dia dia;
    CarpetaTemporal carpeta;
    const ResultadoExportacion resultado = exportar_csv(carpeta.ruta, *dia.modelo, dia.filas);
    EXPECT_EQ(resultado.escritos,
              (std::vector<std::string>{"dieta.csv", "ejercicios.csv", "base_semanal.csv"}));
    EXPECT_TRUE(resultado.no_escritos.empty());
    EXPECT_EQ(mensaje_exportacion(resultado, "/x"),
              "Se han exportado dieta.csv, ejercicios.csv y base_semanal.csv a /x.");
    EXPECT_EQ(leer(carpeta.ruta / "dieta.csv"), esperado_dieta);
    EXPECT_EQ(leer(carpeta.ruta / "ejercicios.csv"), esperado_ejercicios);
    EXPECT_EQ(leer(carpeta.ruta / "base_semanal.csv"), esperado_semana);
    struct stat datos {};
    ASSERT_EQ(::stat((carpeta.ruta / "dieta.csv").c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 0777, 0600u);
}

namespace {

std::vector<std::string> nombres_en(const fs::path& carpeta)
{
    std::vector<std::string> nombres;
    for (const auto& entrada : fs::directory_iterator(carpeta))
        nombres.push_back(entrada.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted to be compared with lists.
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

} // namespace

TEST(Exportar, UnFalloDiceLaCausaYNoDejaMedioFichero)
{
    const Dia dia;
    CarpetaTemporal carpeta;
    // A file where the folder should be.
    std::ofstream(carpeta.ruta / "fichero") << "x";
    EXPECT_EQ(mensaje_exportacion(exportar_csv(carpeta.ruta / "fichero", *dia.modelo, dia.filas),
                                  "F"),
              "No se ha exportado nada a F: no se pudo guardar dieta.csv: la carpeta no existe. "
              "Los ficheros que ya hubiera all\xED siguen como estaban.");

    // A disk that fills up in the middle of the first file: the files of an
    // earlier export stay whole and no temporary file is left.
    ASSERT_TRUE(exportar_csv(carpeta.ruta, *dia.modelo, dia.filas).no_escritos.empty());
    dia.modelo->dieta[0].peso = 100;
    // Twenty bytes run out inside the header line of dieta.csv, before any row is complete.
    simular_fallo_escritura_tras(20);
    const ResultadoExportacion resultado = exportar_csv(carpeta.ruta, *dia.modelo, dia.filas);
    simular_fallo_escritura_tras(-1);
    EXPECT_TRUE(resultado.escritos.empty());
    EXPECT_EQ(mensaje_exportacion(resultado, "C"),
              "No se ha exportado nada a C: no se pudo guardar dieta.csv: no queda espacio en el "
              "disco. Los ficheros que ya hubiera all\xED siguen como estaban.");
    EXPECT_EQ(leer(carpeta.ruta / "dieta.csv"), esperado_dieta);
    // fichero comes from the first half of the test; a leftover temporary file would appear as an
    // extra name.
    EXPECT_EQ(nombres_en(carpeta.ruta), (std::vector<std::string>{"base_semanal.csv", "dieta.csv",
                                                                  "ejercicios.csv", "fichero"}));
}

// A failure halfway never leaves files of an earlier export looking current
// beside new ones, and the message names what was written and what was not.
TEST(Exportar, UnFalloAMitadNoDejaUnaMezcla)
{
    const Dia dia;
    std::string dias;
    // Inside the loop dia is the day of the month and hides the Dia above. Days 10 to 29 make
    // twenty entries, enough for diario.csv to outgrow each of the first three files.
    for (int dia = 10; dia < 30; ++dia)
        dias += "2026-11-" + std::to_string(dia) + "\r\n40\r\n0\r\n2\r\n10\r\n1\r\nLim\xF3n\r\n"
                                                   "200\r\n40\r\n0\r\n2\r\n10\r\n\r\n";
    Diario diario = leer_diario(dias);
    ASSERT_EQ(diario.dias.size(), 20u);
    // A disk that fills up within diario.csv, after the first three files.
    const std::vector<FicheroCsv> ficheros = ficheros_csv(*dia.modelo, dia.filas, &diario);
    // The limit counts for each file on its own. Set to the longest of the first three, it lets
    // all of them be written whole and stops diario.csv, which the assertion below checks is
    // longer.
    long long umbral = 0;
    for (std::size_t i = 0; i < 3; ++i)
        umbral = std::max<long long>(umbral, ficheros[i].contenido.size());
    ASSERT_GT(static_cast<long long>(ficheros[3].contenido.size()), umbral);
    const std::string viejo = "de una exportaci\xF3n anterior";
    struct Caso {
        const char* nombre;
        std::function<void(const fs::path&)> preparar;
        long long lleno_tras;       // bytes of each file before the disk is full; -1: never
        std::string causa_diario;   // diario.dat could not be read
        std::vector<std::string> nuevos;   // files that hold this export afterwards
        std::vector<std::string> quedan;   // all the files of the folder afterwards
        std::string mensaje;
    };
    // In the order nombres_en returns, so the lists can be compared directly.
    const std::vector<std::string> todos = {"base_semanal.csv", "diario.csv",
                                            "diario_alimentos.csv", "dieta.csv",
                                            "ejercicios.csv"};
    // Three kinds of failure. When the disk fills, nothing is replaced, not even by the three
    // files that did fit. When a folder stands in the way of one file, the other four are
    // exported. When the diary cannot be read, its two old files are deleted, since they would be
    // out of date beside the three new ones.
    const Caso casos[] = {
        {"disco lleno en el diario", {}, umbral, {}, {}, todos,
         "No se ha exportado nada a C: no se pudo guardar diario.csv: no queda "
         "espacio en el disco. Los ficheros que ya hubiera all\xED siguen como estaban."},
        {"una carpeta en lugar de diario.csv",
         [](const fs::path& c) {
             fs::remove(c / "diario.csv");
             fs::create_directory(c / "diario.csv");
         },
         -1, {}, {"base_semanal.csv", "diario_alimentos.csv", "dieta.csv", "ejercicios.csv"},
         todos,
         "Se han exportado dieta.csv, ejercicios.csv, base_semanal.csv y diario_alimentos.csv a "
         "C. No se ha exportado diario.csv: en su lugar hay una carpeta."},
        {"diario.dat ilegible", {}, -1, "en su lugar hay una carpeta",
         {"base_semanal.csv", "dieta.csv", "ejercicios.csv"},
         {"base_semanal.csv", "dieta.csv", "ejercicios.csv"},
         "Se han exportado dieta.csv, ejercicios.csv y base_semanal.csv a C. No se han exportado "
         "diario.csv ni diario_alimentos.csv: no se pudo leer diario.dat: en su lugar hay una "
         "carpeta. Se han borrado de all\xED diario.csv y diario_alimentos.csv " + viejo
             + ", que ya no estaban al d\xED" "a."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CarpetaTemporal carpeta;
        // An earlier export, from another day.
        for (const std::string& nombre : todos)
            std::ofstream(carpeta.ruta / nombre) << "viejo";
        if (caso.preparar)
            caso.preparar(carpeta.ruta);
        if (caso.lleno_tras >= 0)
            simular_fallo_escritura_tras(caso.lleno_tras);
        // A cause means there is no diary to pass: the export gets a null pointer together with
        // the reason.
        const ResultadoExportacion resultado =
            exportar_csv(carpeta.ruta, *dia.modelo, dia.filas,
                         caso.causa_diario.empty() ? &diario : nullptr, caso.causa_diario);
        simular_fallo_escritura_tras(-1);
        EXPECT_EQ(mensaje_exportacion(resultado, "C"), caso.mensaje);
        EXPECT_EQ(nombres_en(carpeta.ruta), caso.quedan);
        for (const std::string& nombre : caso.quedan) {
            if (fs::is_directory(carpeta.ruta / nombre))
                continue;
            // Checked in both directions: a file in nuevos must no longer read viejo, and one left
            // out must still do so.
            const bool nuevo = std::find(caso.nuevos.begin(), caso.nuevos.end(), nombre)
                != caso.nuevos.end();
            EXPECT_EQ(leer(carpeta.ruta / nombre) == "viejo", !nuevo) << nombre;
        }
    }
}

// Text that a spreadsheet would run as a formula is written as text; numbers
// keep their sign.
TEST(Csv, UnTextoQueEmpiezaComoFormulaLlevaApostrofo)
{
    struct Caso {
        const char* celda;
        const char* escrita;
    };
    // A cell starting with =, +, - or @ gets an apostrophe, except a negative number, with a
    // decimal comma or without. A plus sign is not excused, so +5 gets one, and a lone - is no
    // number. An = further inside is left alone. The first row shows the order: apostrophe first,
    // then quoting around it.
    const Caso casos[] = {
        {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
        {"+34 600", "'+34 600"},
        {"-cebolla", "'-cebolla"},
        {"@SUMA(A1)", "'@SUMA(A1)"},
        {"-", "'-"},
        {"+5", "'+5"},
        {"-12", "-12"},
        {"-0,5", "-0,5"},
        {"1273", "1273"},
        {"Pan=bueno", "Pan=bueno"},
        {"", ""},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(texto_csv({{caso.celda}}), std::string("\xEF\xBB\xBF") + caso.escrita + "\r\n")
            << caso.celda;
}

TEST(Exportar, DentroDeLaCarpetaDelUsuario)
{
    CarpetaTemporal carpeta;
    fs::create_directories(carpeta.ruta / "ana" / "sub");
    // ana2 begins with the same letters as ana, so comparing paths as plain text would wrongly
    // take it as inside.
    fs::create_directories(carpeta.ruta / "ana2");
    const fs::path ana = carpeta.ruta / "ana";
    EXPECT_TRUE(dentro_de_carpeta(ana, ana));
    EXPECT_TRUE(dentro_de_carpeta(ana / "sub", ana));
    EXPECT_TRUE(dentro_de_carpeta(ana / "sub" / ".." / "sub", ana));
    EXPECT_FALSE(dentro_de_carpeta(carpeta.ruta, ana));
    EXPECT_FALSE(dentro_de_carpeta(carpeta.ruta / "ana2", ana));
}
