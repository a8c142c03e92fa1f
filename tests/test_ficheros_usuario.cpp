/*
 * Pins down the four text files kept for a user: personal data, diet, activity and the seven-day
 * record. They hold one value per line, so a value's meaning depends on its line number alone, and
 * much of the testing is about what happens when lines are missing, extra or malformed. A table of
 * reader and writer pairs runs the shared rules over the four formats, and separate tests cover
 * their limits, the replacement of the password line and the check made before writing. The
 * personal and activity fields used by that table sit in one global object, which keeps its values
 * between tests until it is reset.
 */
#include "user/ficheros_usuario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

using namespace comedal;

namespace {

using Estado = ResultadoUsuario::Estado;

// Seven lines: sex, age, height, weight, user, password line and desired weight. The two weights
// are texts, so "61,5" keeps its comma; age and height are the numbers that can fail. The literal
// is split after F1 because the next "a" would be read as part of the escape.
const std::string personal_fijo = "mujer\r\n34\r\n165\r\n61,5\r\nBego\xF1" "a\r\n"
                                  "secreta\r\n58\r\n";
// A count and then a name line and a number line per entry. The -5 shows that the reader does not
// limit the weight.
const std::string dieta_fija = "2\r\nPan blanco\r\n80\r\nLim\xF3n\r\n-5\r\n";
// Level, hours and the number of exercises, followed by two lines per exercise.
const std::string actividad_fija = "muy ligera\r\n7\r\n1\r\nCorrer\r\n90\r\n";

// Makes 36 lines: the next day to fill and seven days of five lines. Days 3 to 6 have a blank date
// but real numbers, so an undated day must still be read and written. For day 2 the lines are
// 02/05/2024, 2020, 72, 82 and 302, different enough to reveal a shifted field.
std::string semana_fija()
{
    std::string texto = "3\r\n";
    for (int k = 0; k < 7; ++k) {
        const std::string n = std::to_string(k);
        texto += k < 3 ? "0" + n + "/05/2024\r\n" : "\r\n";
        texto += "20" + n + "0\r\n7" + n + "\r\n8" + n + "\r\n30" + n + "\r\n";
    }
    return texto;
}

std::unique_ptr<Modelo> nuevo_modelo()
{
    return std::make_unique<Modelo>();
}

// Works on its own copy, so the shared sample texts keep their CR LF.
std::string sin_cr(std::string texto)
{
    std::erase(texto, '\r');
    return texto;
}

// One reader and its writer over a fresh model, for the cases every file shares.
struct Fichero {
    const char* nombre;
    std::string fijo;
    // The common shape for the four readers. Those that fill more than the model are wrapped in a
    // lambda that passes the extra arguments.
    std::function<ResultadoUsuario(std::string_view, Modelo&)> leer;
    std::function<std::string(const Modelo&)> escribir;
};

// The personal and activity fields live in the model here so one table covers
// all four files.
struct ModeloCompleto {
    DatosPersonales personal;
    Actividad actividad;
    // How many fields the reader took before it finished or stopped.
    std::size_t leidas = 0;
};
// Shared by the lambdas below and never cleared by them. A test that looks at what a failed read
// stored must reset it first, or it may find values left by an earlier read.
ModeloCompleto aparte;

// Builds the table anew on each call. The lambdas need no captures because the extra state is
// global; the diet and week functions already fit and are used directly.
std::vector<Fichero> ficheros()
{
    return {
        {"personal.dat", personal_fijo,
         [](std::string_view b, Modelo&) { return leer_personal(b, aparte.personal,
                                                               aparte.leidas); },
         [](const Modelo&) { return texto_personal(aparte.personal); }},
        {"ud.dat", dieta_fija, leer_dieta, texto_dieta},
        {"lactiv.dat", actividad_fija,
         [](std::string_view b, Modelo& m) { return leer_actividad(b, aparte.actividad,
                                                                  aparte.leidas, m); },
         [](const Modelo& m) { return texto_actividad(aparte.actividad, m); }},
        {"bsem.dat", semana_fija(), leer_semana, texto_semana},
    };
}

} // namespace

TEST(FicherosUsuario, CadaFicheroVuelveByteAByte)
{
    for (const Fichero& f : ficheros()) {
        auto modelo = nuevo_modelo();
        const ResultadoUsuario r = f.leer(f.fijo, *modelo);
        EXPECT_EQ(r.estado, Estado::correcto) << f.nombre;
        EXPECT_TRUE(r.mensaje.empty()) << f.nombre;
        EXPECT_EQ(f.escribir(*modelo), f.fijo) << f.nombre;
    }
}

// A bare LF is accepted when reading, and the writer always ends its lines with CR LF, so the
// result equals the original sample.
TEST(FicherosUsuario, SoloLfSeLeeIgualYSeEscribeConCrLf)
{
    for (const Fichero& f : ficheros()) {
        auto modelo = nuevo_modelo();
        EXPECT_EQ(f.leer(sin_cr(f.fijo), *modelo).estado, Estado::correcto) << f.nombre;
        EXPECT_EQ(f.escribir(*modelo), f.fijo) << f.nombre;
    }
}

// Takes off the final CR LF. No character of the last value may be lost with it, unlike in the
// food table, where the last character of a line is dropped.
TEST(FicherosUsuario, LaUltimaLineaSinFinSeLeeEntera)
{
    for (const Fichero& f : ficheros()) {
        auto modelo = nuevo_modelo();
        const std::string corto = f.fijo.substr(0, f.fijo.size() - 2);
        EXPECT_EQ(f.leer(corto, *modelo).estado, Estado::correcto) << f.nombre;
        EXPECT_EQ(f.escribir(*modelo), f.fijo) << f.nombre;
    }
}

TEST(FicherosUsuario, UnaLineaEnBlancoTrasLaUltimaEntradaEsUnNumeroMalo)
{
    auto modelo = nuevo_modelo();
    ResultadoUsuario r = leer_dieta(dieta_fija + "\r\n", *modelo);
    EXPECT_EQ(r.estado, Estado::numero_malo);
    EXPECT_EQ(r.linea, 7u);
    Actividad actividad;
    std::size_t leidas = 0;
    r = leer_actividad(actividad_fija + "\n", actividad, leidas, *modelo);
    EXPECT_EQ(r.estado, Estado::numero_malo);
    EXPECT_EQ(r.linea, 7u);
    r = leer_semana("0\r\nhoy\r\n1\r\n2\r\n3\r\n4\r\n\r\n", *modelo);
    EXPECT_EQ(r.estado, Estado::numero_malo);
    EXPECT_EQ(r.linea, 8u);
    // After seven full days the blank line is an eighth day that does not fit.
    EXPECT_EQ(leer_semana(semana_fija() + "\r\n", *modelo).estado, Estado::incompleto);
}

// Every number line of every file, made bad in turn: the reading stops at it
// with its line, and the line before it has been stored.
TEST(FicherosUsuario, UnNumeroMaloParaEnSuLineaYConservaLoAnterior)
{
    // Names the line to spoil and the field stored just before it, with the value that must have
    // survived.
    struct Caso {
        const char* fichero;
        std::size_t linea;
        std::function<std::string(const Modelo&)> anterior;  // the field of the line before
        std::string esperado;
    };
    const auto dieta = [](const Modelo& m, std::size_t i) { return m.dieta[i].nombre; };
    const auto ejercicio = [](const Modelo& m, std::size_t i) { return m.ejercicios[i].nombre; };
    const Caso casos[] = {
        {"personal.dat", 2, [](const Modelo&) { return aparte.personal.sexo; }, "mujer"},
        {"personal.dat", 3,
         [](const Modelo&) { return std::to_string(aparte.personal.edad); }, "34"},
        {"ud.dat", 1, [](const Modelo& m) { return std::to_string(m.num_dieta); }, "0"},
        {"ud.dat", 3, [&](const Modelo& m) { return dieta(m, 0); }, "Pan blanco"},
        {"ud.dat", 5, [&](const Modelo& m) { return dieta(m, 1); }, "Lim\xF3n"},
        {"lactiv.dat", 2, [](const Modelo&) { return aparte.actividad.nivel; }, "muy ligera"},
        {"lactiv.dat", 3,
         [](const Modelo&) { return std::to_string(aparte.actividad.horas); }, "7"},
        {"lactiv.dat", 5, [&](const Modelo& m) { return ejercicio(m, 0); }, "Correr"},
        {"bsem.dat", 1,
         [](const Modelo& m) { return std::to_string(m.siguiente_dia); }, "0"},
        {"bsem.dat", 2 + 5 * 2 + 1,
         [](const Modelo& m) { return m.base_semanal[2].fecha; }, "02/05/2024"},
        {"bsem.dat", 2 + 5 * 4 + 3,
         [](const Modelo& m) { return std::to_string(m.base_semanal[4].grasas); }, "74"},
        {"bsem.dat", 36,
         [](const Modelo& m) { return std::to_string(m.base_semanal[6].proteinas); }, "86"},
    };
    for (const Caso& caso : casos) {
        // Kept in a named variable because the reference below points into it and would dangle if
        // the table were a temporary.
        const auto todos = ficheros();
        const Fichero& f = *std::find_if(todos.begin(), todos.end(), [&](const Fichero& f) {
            return f.nombre == std::string_view(caso.fichero);
        });
        // Replace the chosen line by "1x".
        std::string bytes = f.fijo;
        // Moves to the start of the chosen line by passing one LF for each line before it.
        std::size_t inicio = 0;
        for (std::size_t n = 1; n < caso.linea; ++n)
            inicio = bytes.find('\n', inicio) + 1;
        // Replaces up to the CR, so the line ending and the numbering of the other lines stay the
        // same. "1x" starts with a digit, which makes sure that a number followed by other text is
        // refused as a whole.
        bytes.replace(inicio, bytes.find('\r', inicio) - inicio, "1x");

        auto modelo = nuevo_modelo();
        // Without this, a value left by the previous case could pass for one stored by this read.
        aparte = {};
        const ResultadoUsuario r = f.leer(bytes, *modelo);
        const std::string donde = std::string(caso.fichero) + ":" + std::to_string(caso.linea);
        EXPECT_EQ(r.estado, Estado::numero_malo) << donde;
        EXPECT_EQ(r.linea, caso.linea) << donde;
        EXPECT_EQ(r.mensaje, "ERROR en " + std::string(caso.fichero) + ", l\xEDnea "
                                 + std::to_string(caso.linea)
                                 + ": \"1x\" no es un n\xFAmero entero v\xE1lido.")
            << donde;
        // Shows that the reader stores as it goes: what came before the bad line is in place even
        // though the read failed.
        EXPECT_EQ(caso.anterior(*modelo), caso.esperado) << donde;
    }
}

TEST(LeerPersonal, CuentaLosCamposLeidosYNoTocaLosDemas)
{
    DatosPersonales datos;
    datos.usuario = "anterior";
    std::size_t leidas = 9;
    const ResultadoUsuario r = leer_personal("hombre\r\n40\r\nalto\r\n", datos, leidas);
    EXPECT_EQ(r.estado, Estado::numero_malo);
    EXPECT_EQ(r.linea, 3u);
    EXPECT_EQ(leidas, 2u);
    EXPECT_EQ(datos.edad, 40);
    EXPECT_EQ(datos.usuario, "anterior");
}

// Missing lines count as empty ones. That is valid for texts, so a file cut after the weight loads
// with 7 fields read and the last three blank. The starting values are all non-empty to show that
// the blanks really overwrite them.
TEST(LeerPersonal, UnFicheroCortoLeeVaciasLasLineasQueFaltan)
{
    DatosPersonales datos{"x", 1, 2, "p", "u", "c", "d"};
    std::size_t leidas = 0;
    const ResultadoUsuario r = leer_personal("mujer\n150\n-3\n70\n", datos, leidas);
    EXPECT_EQ(r.estado, Estado::correcto);
    EXPECT_EQ(leidas, 7u);
    // Out-of-range numbers stay as written; the window limits them.
    EXPECT_EQ(datos.edad, 150);
    EXPECT_EQ(datos.altura, -3);
    EXPECT_EQ(datos.peso, "70");
    EXPECT_EQ(datos.usuario, "");
    EXPECT_EQ(datos.linea_clave, "");
    EXPECT_EQ(datos.peso_deseado, "");

    // An empty age line is a bad number, also in an empty file.
    EXPECT_EQ(leer_personal("", datos, leidas).linea, 2u);
    EXPECT_EQ(leidas, 1u);
}

// These texts have no length limit, unlike the names and dates in the other files.
TEST(LeerPersonal, LosTextosEntranEnterosSinRecortar)
{
    const std::string largo(100, 'a');
    DatosPersonales datos;
    std::size_t leidas = 0;
    const std::string bytes = "s\r\n1\r\n2\r\n" + largo + "\r\n" + largo + "\r\n" + largo
        + "\r\n" + largo + "\r\n";
    ASSERT_EQ(leer_personal(bytes, datos, leidas).estado, Estado::correcto);
    EXPECT_EQ(datos.usuario, largo);
    EXPECT_EQ(texto_personal(datos), bytes);
}

// Names are cut at 60 bytes and dates at 40, without any error, and what was cut is gone at the
// next save. Each character here is a single byte, E9, so bytes and characters agree.
TEST(FicherosUsuario, NombresDeMasDe60YFechasDeMasDe40SeRecortan)
{
    const std::string nombre(75, '\xE9');
    const std::string fecha(55, '9');
    auto modelo = nuevo_modelo();
    ASSERT_EQ(leer_dieta("1\r\n" + nombre + "\r\n5\r\n", *modelo).estado, Estado::correcto);
    EXPECT_EQ(modelo->dieta[0].nombre, nombre.substr(0, 60));
    EXPECT_EQ(texto_dieta(*modelo), "1\r\n" + nombre.substr(0, 60) + "\r\n5\r\n");

    Actividad actividad;
    std::size_t leidas = 0;
    ASSERT_EQ(leer_actividad("n\r\n0\r\n1\r\n" + nombre + "\r\n5\r\n", actividad, leidas,
                             *modelo).estado, Estado::correcto);
    EXPECT_EQ(modelo->ejercicios[0].nombre, nombre.substr(0, 60));

    std::string semana = "0\r\n" + fecha + "\r\n1\r\n2\r\n3\r\n4\r\n";
    ASSERT_EQ(leer_semana(semana, *modelo).estado, Estado::correcto);
    EXPECT_EQ(modelo->base_semanal[0].fecha, fecha.substr(0, 40));
}

// The tables belong to the model and outlive a user, so a reader must empty its own before it can
// fail. Otherwise an error on the first number would leave the previous user's entries on show
// under the new one.
TEST(FicherosUsuario, LaLecturaVaciaLaListaDeUnUsuarioAnterior)
{
    auto modelo = nuevo_modelo();
    ASSERT_EQ(leer_dieta(dieta_fija, *modelo).estado, Estado::correcto);
    ASSERT_EQ(leer_semana(semana_fija(), *modelo).estado, Estado::correcto);
    Actividad actividad;
    std::size_t leidas = 0;
    ASSERT_EQ(leer_actividad(actividad_fija, actividad, leidas, *modelo).estado,
              Estado::correcto);

    // Stopped at the first line, every file still leaves empty lists behind.
    EXPECT_EQ(leer_dieta("x\r\n", *modelo).estado, Estado::numero_malo);
    EXPECT_EQ(leer_semana("x\r\n", *modelo).estado, Estado::numero_malo);
    EXPECT_EQ(leer_actividad("a\r\nx\r\n", actividad, leidas, *modelo).estado,
              Estado::numero_malo);
    EXPECT_EQ(modelo->num_dieta, 0);
    EXPECT_EQ(modelo->dieta[0].nombre, "");
    // Entry 1 is looked at as well, because resetting the count alone would leave old entries
    // behind it, and a later short file would bring them back.
    EXPECT_EQ(modelo->dieta[1].peso, 0);
    EXPECT_EQ(modelo->num_ejercicios, 0);
    EXPECT_EQ(modelo->ejercicios[0].nombre, "");
    EXPECT_EQ(modelo->siguiente_dia, 0);
    EXPECT_EQ(modelo->base_semanal[0].fecha, "");
    EXPECT_EQ(modelo->base_semanal[2].carbohidratos, 0);
}

// The count in the file sets how many entries are in use, whatever number of entries follow. With
// too many, the extra ones are loaded but not counted; with too few, the missing ones are empty
// and are written out as a blank name and a 0.
TEST(LeerDieta, LaCuentaDecideElLargoDentroDeLaCapacidad)
{
    auto modelo = nuevo_modelo();
    // More entries than the count: all loaded, the count stays, and since
    // the next save would drop the rest the file is reported and kept.
    ASSERT_EQ(leer_dieta("1\r\na\r\n1\r\nb\r\n2\r\n", *modelo).estado, Estado::incompleto);
    EXPECT_EQ(modelo->num_dieta, 1);
    EXPECT_EQ(modelo->dieta[1].nombre, "b");
    EXPECT_EQ(texto_dieta(*modelo), "1\r\na\r\n1\r\n");
    Actividad actividad;
    std::size_t leidas = 0;
    EXPECT_EQ(leer_actividad("ligera\r\n1\r\n0\r\ncorrer\r\n5\r\n", actividad, leidas,
                             *modelo)
                  .estado,
              Estado::incompleto);
    // Fewer entries than the count: the rest are empty entries.
    ASSERT_EQ(leer_dieta("3\r\na\r\n1\r\n", *modelo).estado, Estado::correcto);
    EXPECT_EQ(modelo->num_dieta, 3);
    EXPECT_EQ(texto_dieta(*modelo), "3\r\na\r\n1\r\n\r\n0\r\n\r\n0\r\n");
}

// The tables hold 1025 foods, 513 exercises and 7 days. A count outside its range is brought to
// the nearest limit, so 1026 and 2147483647 both give 1025 and -1 gives 0, while surplus entries
// are dropped and leave a valid count alone.
TEST(FicherosUsuario, LoQueNoCabeEsIncompletoYNuncaSaleDeLaTabla)
{
    struct Caso {
        const char* fichero;
        std::string bytes;
        // For the week this is the next day to fill, valid from 0 to 6. Both 7 and -1 fall back to
        // 0.
        std::size_t cuenta;  // count held afterwards
    };
    const auto entradas = [](std::size_t n, const std::string& una) {
        std::string texto;
        for (std::size_t i = 0; i < n; ++i)
            texto += una;
        return texto;
    };
    const Caso casos[] = {
        {"ud.dat", "1026\r\n", 1025},
        {"ud.dat", "65535\r\n", 1025},
        {"ud.dat", "-1\r\n", 0},
        {"ud.dat", "2147483647\r\n", 1025},
        {"ud.dat", "2\r\n" + entradas(1026, "x\r\n1\r\n"), 2},
        {"lactiv.dat", "l\r\n1\r\n514\r\n", 513},
        {"lactiv.dat", "l\r\n1\r\n-40\r\n", 0},
        {"lactiv.dat", "l\r\n1\r\n513\r\n" + entradas(514, "x\r\n1\r\n"), 513},
        {"bsem.dat", "7\r\n", 0},
        {"bsem.dat", "-1\r\n", 0},
        {"bsem.dat", "6\r\n" + entradas(8, "f\r\n1\r\n2\r\n3\r\n4\r\n"), 6},
    };
    for (const Caso& caso : casos) {
        auto modelo = nuevo_modelo();
        Actividad actividad;
        std::size_t leidas = 0;
        const std::string_view nombre = caso.fichero;
        const ResultadoUsuario r = nombre == "ud.dat" ? leer_dieta(caso.bytes, *modelo)
            : nombre == "lactiv.dat" ? leer_actividad(caso.bytes, actividad, leidas, *modelo)
                                     : leer_semana(caso.bytes, *modelo);
        const std::string donde = std::string(nombre) + " " + caso.bytes.substr(0, 12);
        EXPECT_EQ(r.estado, Estado::incompleto) << donde;
        // The same notice serves for a bad count and for surplus entries, including negative
        // counts. It promises that the file will not be changed on exit, which is why this state
        // is separate from a correct load.
        EXPECT_EQ(r.mensaje, "AVISO: " + std::string(nombre)
                                 + " tiene m\xE1s datos de los que caben; no se ha cargado "
                                   "entero y no se modificar\xE1 al salir.") << donde;
        const std::size_t cuenta = nombre == "ud.dat" ? modelo->num_dieta
            : nombre == "lactiv.dat" ? modelo->num_ejercicios
                                     : static_cast<std::size_t>(modelo->siguiente_dia);
        EXPECT_EQ(cuenta, caso.cuenta) << donde;
    }
}

// The boundary from the other side: exactly 1025 entries fill the table, load without a notice and
// are written back unchanged.
TEST(FicherosUsuario, UnaTablaLlenaJustaEsCorrecta)
{
    auto modelo = nuevo_modelo();
    std::string bytes = "1025\r\n";
    for (int i = 0; i < 1025; ++i)
        bytes += "a" + std::to_string(i) + "\r\n" + std::to_string(i) + "\r\n";
    ASSERT_EQ(leer_dieta(bytes, *modelo).estado, Estado::correcto);
    EXPECT_EQ(modelo->dieta[1024].nombre, "a1024");
    EXPECT_EQ(texto_dieta(*modelo), bytes);
}

TEST(FicherosUsuario, UnNumeroMaloPesaMasQueLoQueNoCabe)
{
    auto modelo = nuevo_modelo();
    const ResultadoUsuario r = leer_dieta("5000\r\na\r\nb\r\n", *modelo);
    EXPECT_EQ(r.estado, Estado::numero_malo);
    EXPECT_EQ(r.linea, 3u);
}

// The week is always written with its seven days, so a file with one day grows to the full 36
// lines, the six missing days having a blank date and four zeros.
TEST(LeerSemana, MenosDeSieteDiasDejanVaciosLosDemas)
{
    auto modelo = nuevo_modelo();
    ASSERT_EQ(leer_semana("1\r\nhoy\r\n1\r\n2\r\n3\r\n4\r\n", *modelo).estado, Estado::correcto);
    EXPECT_EQ(modelo->base_semanal[0].fecha, "hoy");
    EXPECT_EQ(modelo->base_semanal[0].grasas, 2);
    EXPECT_EQ(modelo->base_semanal[0].proteinas, 3);
    std::string esperado = "1\r\nhoy\r\n1\r\n2\r\n3\r\n4\r\n";
    for (int k = 1; k < 7; ++k)
        esperado += "\r\n0\r\n0\r\n0\r\n0\r\n";
    EXPECT_EQ(texto_semana(*modelo), esperado);
}

TEST(EscribirUsuario, ListasVaciasDanLasLineasFijas)
{
    auto modelo = nuevo_modelo();
    EXPECT_EQ(texto_dieta(*modelo), "0\r\n");
    EXPECT_EQ(texto_actividad({"ninguna", 0}, *modelo), "ninguna\r\n0\r\n0\r\n");
    const std::string semana = texto_semana(*modelo);
    // One line for the next day plus 7 days of 5 lines.
    EXPECT_EQ(std::count(semana.begin(), semana.end(), '\n'), 36);
    EXPECT_EQ(semana.substr(0, 8), "0\r\n\r\n0\r\n");
}

// A damaged file can hold one enormous line, so the message quotes its first 60 characters and
// adds byte 85, the ellipsis in Windows-1252.
TEST(FicherosUsuario, ElTextoMaloDelMensajeSeCorta)
{
    auto modelo = nuevo_modelo();
    const ResultadoUsuario r = leer_dieta(std::string(100000, '7') + "x\r\n", *modelo);
    EXPECT_EQ(r.estado, Estado::numero_malo);
    EXPECT_EQ(r.mensaje, "ERROR en ud.dat, l\xEDnea 1: \"" + std::string(60, '7')
                             + "\x85\" no es un n\xFAmero entero v\xE1lido.");
}

TEST(FicherosUsuario, FicherosRarosDanUnErrorClaroOUnaCargaSana)
{
    struct Caso {
        const char* que;
        std::string bytes;
        Estado estado;
        // Zero when the load is correct, since real lines start at 1.
        std::size_t linea;
    };
    const std::string nul("a\0b", 3);
    const Caso casos[] = {
        {"marca UTF-8", "\xEF\xBB\xBF" "1\r\na\r\n1\r\n", Estado::numero_malo, 1},
        {"solo CR", "1\ra\r1\r", Estado::numero_malo, 1},
        {"CR CR LF", "1\r\r\na\r\n1\r\n", Estado::numero_malo, 1},
        {"mas de 32 bits", "1\r\na\r\n2147483648\r\n", Estado::numero_malo, 3},
        {"menos de 32 bits", "1\r\na\r\n-2147483649\r\n", Estado::numero_malo, 3},
        {"NUL en un numero", "1\r\na\r\n1" + nul + "\r\n", Estado::numero_malo, 3},
        {"NUL en un nombre", "1\r\n" + nul + "\r\n1\r\n", Estado::correcto, 0},
        {"nombre UTF-8", "1\r\nLim\xC3\xB3n\r\n1\r\n", Estado::correcto, 0},
        {"linea de 100000", "1\r\n" + std::string(100000, 'x') + "\r\n-7\r\n",
         Estado::correcto, 0},
        {"signo y blancos", "  +1\r\na\r\n  -2147483648\r\n", Estado::correcto, 0},
    };
    for (const Caso& caso : casos) {
        auto modelo = nuevo_modelo();
        const ResultadoUsuario r = leer_dieta(caso.bytes, *modelo);
        EXPECT_EQ(r.estado, caso.estado) << caso.que;
        EXPECT_EQ(r.linea, caso.linea) << caso.que;
        // The limit on names holds whether the load succeeded or stopped.
        EXPECT_LE(modelo->dieta[0].nombre.size(), 60u) << caso.que;
        if (r.estado == Estado::correcto) {
            EXPECT_EQ(modelo->num_dieta, 1) << caso.que;
            // What loaded whole saves to what loads the same again.
            const std::string escrito = texto_dieta(*modelo);
            auto otro = nuevo_modelo();
            EXPECT_EQ(leer_dieta(escrito, *otro).estado, Estado::correcto) << caso.que;
            EXPECT_EQ(otro->dieta[0].nombre, modelo->dieta[0].nombre) << caso.que;
            EXPECT_EQ(otro->dieta[0].peso, modelo->dieta[0].peso) << caso.que;
        }
    }
}

TEST(ConLineaClave, SoloCambiaLaSextaLineaYDejaLasDemasByteAByte)
{
    const std::string h = "cs1$" + std::string(32, 'a') + "$" + std::string(64, 'b');
    struct Caso {
        const char* que;
        std::string antes;
        std::string despues;
    };
    // The replaced line keeps its own ending, LF or CR LF. If it was the last one and had none, CR
    // LF is added, and a last line without an ending gets one before blank lines follow it. Lines
    // after the seventh are kept.
    const Caso casos[] = {
        {"siete lineas CR LF", "mujer\r\n150\r\n300\r\n60,5\r\nana\r\nvieja\r\n55\r\n",
         "mujer\r\n150\r\n300\r\n60,5\r\nana\r\n" + h + "\r\n55\r\n"},
        {"fines LF y blancos que se conservan", "mujer\n+034\r\n 165\n61.5 \nana\nvieja\n55",
         "mujer\n+034\r\n 165\n61.5 \nana\n" + h + "\n55"},
        {"clave en la ultima linea sin fin", "a\r\n1\r\n2\r\n3\r\nana\r\nvieja",
         "a\r\n1\r\n2\r\n3\r\nana\r\n" + h + "\r\n"},
        {"lineas de mas tras la septima", "a\r\n1\r\n2\r\n3\r\nana\r\n\r\n7\r\nextra\r\n",
         "a\r\n1\r\n2\r\n3\r\nana\r\n" + h + "\r\n7\r\nextra\r\n"},
        {"fichero corto", "a\r\n1\r\n2\r\n", "a\r\n1\r\n2\r\n\r\n\r\n" + h + "\r\n"},
        {"fichero corto sin fin de linea", "a\r\n1\r\n2", "a\r\n1\r\n2\r\n\r\n\r\n" + h + "\r\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        const std::string nuevo = con_linea_clave(caso.antes, h);
        EXPECT_EQ(nuevo, caso.despues);
        // Read back, only the password line differs.
        DatosPersonales antes, despues;
        std::size_t leidas_antes = 0, leidas_despues = 0;
        leer_personal(caso.antes, antes, leidas_antes);
        leer_personal(nuevo, despues, leidas_despues);
        // The line has 101 characters and must come back whole, so this also relies on the
        // personal texts not being cut.
        EXPECT_EQ(despues.linea_clave, h);
        EXPECT_EQ(despues.usuario, antes.usuario);
        EXPECT_EQ(despues.peso_deseado, antes.peso_deseado);
        EXPECT_EQ(despues.edad, antes.edad);
    }
}

// A value with a line break would push the following values onto other lines. Two checks prevent
// it: no control character inside a line, and as many ended lines as the caller expects.
TEST(LineasSinControl, UnValorConSaltoOControlNoLlegaAlFichero)
{
    struct Caso {
        std::string texto;
        // The number of lines the values should have produced, which the caller knows from its
        // data and not from the text.
        std::size_t lineas;
        bool limpio;
        const char* dice;
    };
    // The quoted text stops at the control character, so a tab inside "30" is reported as "3".
    // Byte 7F is refused, but 80 and 9F pass because they are characters in Windows-1252. In the
    // last case the second line has no ending, so the count falls short.
    const Caso casos[] = {
        {"hombre\r\n30\r\nana\r\n", 3, true, ""},
        {"hombre\r\n30\r\nana\n\r\n", 3, false, "l\xEDnea 3 (\"ana\")"},
        {"hombre\r\n30\r\nana\r\r\n", 3, false, "l\xEDnea 3"},
        {"hombre\r\n3\t0\r\n", 2, false, "l\xEDnea 2 (\"3\")"},
        {std::string("a\0b\r\n", 5), 1, false, "l\xEDnea 1"},
        {"a\x7F\r\n", 1, false, "l\xEDnea 1"},
        {"Lim\xF3n \x80\x9F\r\n", 1, true, ""},
        // A CR LF inside a value is only seen in the count of lines.
        {"1\r\nPan\r\n1\r\nQueso\r\n100\r\n", 3, false, "salto de l\xEDnea"},
        {"a\r\nb", 2, false, "salto de l\xEDnea"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        const std::string error = lineas_sin_control("personal.dat", caso.texto, caso.lineas);
        EXPECT_EQ(error.empty(), caso.limpio) << error;
        if (!caso.limpio) {
            EXPECT_NE(error.find("personal.dat"), std::string::npos) << error;
            EXPECT_NE(error.find(caso.dice), std::string::npos) << error;
        }
    }
}

// With this name the diet text has 5 lines: 1, Pan, 1, Queso and 100. One entry should give 3, so
// the write is refused before any file appears. Otherwise the extra lines would be read back as a
// second entry.
TEST(EscribirFicheroUsuario, UnNombreConSaltoNoEscribeNada)
{
    char plantilla[] = "/tmp/comedal-usuario-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla), nullptr);
    const std::filesystem::path carpeta = plantilla;
    auto modelo = nuevo_modelo();
    modelo->dieta[0] = {"Pan\r\n1\r\nQueso", 100};
    modelo->num_dieta = 1;
    const std::string error =
        escribir_fichero_usuario(carpeta / "ud.dat", texto_dieta(*modelo), lineas_dieta(*modelo));
    EXPECT_NE(error.find("ud.dat"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(carpeta / "ud.dat"));
    // The same call with a clean name must succeed, which shows that the refusal came from the
    // name and not from the folder.
    modelo->dieta[0].nombre = "Pan";
    EXPECT_EQ(escribir_fichero_usuario(carpeta / "ud.dat", texto_dieta(*modelo),
                                       lineas_dieta(*modelo)),
              "");
    EXPECT_TRUE(std::filesystem::exists(carpeta / "ud.dat"));
    std::filesystem::remove_all(carpeta);
}
