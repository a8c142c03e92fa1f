#include "informe/exportar.h"

#include "core/fichero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

const std::string esperado_dieta =
    "\xEF\xBB\xBF" "Alimento;Peso (g);Energ\xC3\xAD" "a (kcal);Grasas (g);Prote\xC3\xAD" "nas (g);"
    "Carbohidratos (g)\r\n"
    "Lim\xC3\xB3n;200;40;0;2;10\r\n"
    "\"Pan; integral\";60;150;2;5;27\r\n"
    "\"Queso \"\"fresco\"\"\";100;180;14;12;3\r\n";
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
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), {}};
}

class CarpetaTemporal {
public:
    CarpetaTemporal()
    {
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
    const Caso casos[] = {{0.202, 3, "0,202"}, {0.1, 3, "0,1"}, {2.0, 3, "2"},
                          {-0.0001, 3, "0"},   {1234.5678, 2, "1234,57"}, {-1.5, 1, "-1,5"}};
    for (const Caso& caso : casos)
        EXPECT_EQ(decimal_con_coma(caso.valor, caso.decimales), caso.texto) << caso.valor;
}

TEST(Exportar, EscribeLosTresPrivados)
{
    const Dia dia;
    CarpetaTemporal carpeta;
    ASSERT_EQ(exportar_csv(carpeta.ruta, *dia.modelo, dia.filas), "");
    EXPECT_EQ(leer(carpeta.ruta / "dieta.csv"), esperado_dieta);
    EXPECT_EQ(leer(carpeta.ruta / "ejercicios.csv"), esperado_ejercicios);
    EXPECT_EQ(leer(carpeta.ruta / "base_semanal.csv"), esperado_semana);
    struct stat datos {};
    ASSERT_EQ(::stat((carpeta.ruta / "dieta.csv").c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 0777, 0600u);
}

TEST(Exportar, UnFalloDiceLaCausaYNoDejaMedioFichero)
{
    const Dia dia;
    CarpetaTemporal carpeta;
    // A file where the folder should be.
    std::ofstream(carpeta.ruta / "fichero") << "x";
    EXPECT_EQ(exportar_csv(carpeta.ruta / "fichero", *dia.modelo, dia.filas),
              "No se pudo guardar dieta.csv: la carpeta no existe.");

    // A disk that fills up in the middle of the first file: the files of an
    // earlier export stay whole and no temporary file is left.
    ASSERT_EQ(exportar_csv(carpeta.ruta, *dia.modelo, dia.filas), "");
    dia.modelo->dieta[0].peso = 100;
    simular_fallo_escritura_tras(20);
    const std::string error = exportar_csv(carpeta.ruta, *dia.modelo, dia.filas);
    simular_fallo_escritura_tras(-1);
    EXPECT_EQ(error, "No se pudo guardar dieta.csv: no queda espacio en el disco.");
    EXPECT_EQ(leer(carpeta.ruta / "dieta.csv"), esperado_dieta);
    std::vector<std::string> nombres;
    for (const auto& entrada : fs::directory_iterator(carpeta.ruta))
        nombres.push_back(entrada.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    EXPECT_EQ(nombres, (std::vector<std::string>{"base_semanal.csv", "dieta.csv",
                                                 "ejercicios.csv", "fichero"}));
}

TEST(Exportar, DentroDeLaCarpetaDelUsuario)
{
    CarpetaTemporal carpeta;
    fs::create_directories(carpeta.ruta / "ana" / "sub");
    fs::create_directories(carpeta.ruta / "ana2");
    const fs::path ana = carpeta.ruta / "ana";
    EXPECT_TRUE(dentro_de_carpeta(ana, ana));
    EXPECT_TRUE(dentro_de_carpeta(ana / "sub", ana));
    EXPECT_TRUE(dentro_de_carpeta(ana / "sub" / ".." / "sub", ana));
    EXPECT_FALSE(dentro_de_carpeta(carpeta.ruta, ana));
    EXPECT_FALSE(dentro_de_carpeta(carpeta.ruta / "ana2", ana));
}
