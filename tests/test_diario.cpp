/*
 * Checks the diary file from its bytes to its uses. leer_diario splits the text into blocks, each
 * a day that was understood or raw bytes with no date; registrar_dia inserts or replaces a day by
 * date; texto_diario writes everything back, keeping the bytes of blocks that were not touched.
 * dias_recientes gives the readable days newest first, and the averages, the spreadsheets and the
 * report are built on the readable days. Many tests therefore go round the loop of reading,
 * recording, writing and reading again.
 */
#include "user/diario.h"

#include "food/nutrientes.h"
#include "informe/exportar.h"
#include "informe/informe_datos.h"
#include "user/pesos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

using namespace comedal;

namespace {

// The result is dereferenced unchecked, so the text must be a real date.
std::int32_t dia(const char* fecha)
{
    return *dia_de_fecha(fecha);
}

// A day of one entry, as the window records it.
std::string bloque(const std::string& fecha, const std::string& nombre, const std::string& peso)
{
    // The order is date, energy, fat, protein, carbohydrates and number of entries, then name,
    // weight and the same four values for each entry. The empty line closes the block. The totals
    // repeat the single entry's values, so the sum of the entries agrees with them.
    return fecha + "\r\n500\r\n10\r\n20\r\n60\r\n1\r\n" + nombre + "\r\n" + peso
        + "\r\n500\r\n10\r\n20\r\n60\r\n\r\n";
}

// A day with no entries, made by parsing so that its bytes are filled in as for a day read from a
// file. Its fat, protein and carbohydrates are fixed at 1, 2 and 3.
DiaDiario dia_de(const char* fecha, std::int32_t energia)
{
    Diario d = leer_diario(std::string(fecha) + "\r\n" + std::to_string(energia)
                           + "\r\n1\r\n2\r\n3\r\n0\r\n\r\n");
    return d.dias.at(0);
}

} // namespace

TEST(Diario, UnBloqueQueNoSeLeeSeGuardaTalCual)
{
    const std::string antes = bloque("2026-12-14", "Pan", "200");
    const std::string despues = bloque("2026-12-16", "Leche", "250");
    // Each block breaks one rule of the format and stands between two good days, so that the test
    // also shows where reading picks up again. The last one has bare LF endings and one line too
    // many, which would be lost if the text were rebuilt from parsed values.
    const struct {
        const char* caso;
        std::string bytes;
    } malos[] = {
        {"fecha imposible", bloque("2026-02-30", "Pan", "200")},
        {"fecha que no es fecha", bloque("ayer", "Pan", "200")},
        {"gramos negativos", bloque("2026-12-15", "Pan", "-5")},
        {"gramos que no son n\xFAmero", bloque("2026-12-15", "Pan", "mucho")},
        {"nombre con control", bloque("2026-12-15", "Pa\x01n", "200")},
        {"m\xE1s entradas de las que caben",
         "2026-12-15\r\n1\r\n2\r\n3\r\n4\r\n1026\r\nPan\r\n1\r\n1\r\n1\r\n1\r\n1\r\n\r\n"},
        {"saltos LF solos y una l\xEDnea de m\xE1s", "2026-12-15\n1\n2\n3\n4\n0\nsobra\n\n"},
    };
    for (const auto& malo : malos) {
        const std::string fichero = antes + malo.bytes + despues;
        Diario diario = leer_diario(fichero);
        ASSERT_EQ(diario.dias.size(), 3u) << malo.caso;
        // The block keeps its place in the list and has no date, which is how dias_ilegibles and
        // dias_recientes tell it apart.
        EXPECT_FALSE(diario.dias[1].dia) << malo.caso;
        EXPECT_EQ(dias_ilegibles(diario), 1u) << malo.caso;
        EXPECT_EQ(texto_diario(diario), fichero) << malo.caso;
        const auto recientes = dias_recientes(diario);
        // Newest first and without the unreadable block: index 0 is the 16th and index 1 the 14th.
        ASSERT_EQ(recientes.size(), 2u) << malo.caso;
        EXPECT_EQ(recientes[1]->entradas.at(0).nombre, "Pan");
        EXPECT_EQ(recientes[1]->totales, (Valores{500, 10, 20, 60}));

        // Recording a day keeps the block's bytes where they were.
        DiaDiario nuevo = dia_de("2026-12-15", 900);
        // Copied now, because the day is moved from on the next line.
        const std::string bytes_nuevo = *nuevo.bytes;
        // The result is the number of old days dropped to make room, here none.
        EXPECT_EQ(registrar_dia(diario, std::move(nuevo)), 0u);
        // The 15th goes just before the first later day, so the unreadable block stays next to the
        // 14th.
        EXPECT_EQ(texto_diario(diario), antes + malo.bytes + bytes_nuevo + despues) << malo.caso;
    }
}

TEST(Diario, UnBloqueCortadoAlFinalQuedaApartadoDelDiaNuevo)
{
    // The block ends in the middle of its totals, with no line ending. Text appended straight
    // after it would run into its last line.
    const std::string cortado = "2026-12-14\r\n500\r\n10";
    Diario diario = leer_diario(cortado);
    ASSERT_EQ(diario.dias.size(), 1u);
    EXPECT_FALSE(diario.dias[0].dia);
    registrar_dia(diario, dia_de("2026-12-15", 900));
    const std::string texto = texto_diario(diario);
    // What is put between the two blocks is left open: the old bytes must come first, and the new
    // day must read back.
    EXPECT_EQ(texto.substr(0, cortado.size()), cortado);
    const Diario releido = leer_diario(texto);
    ASSERT_EQ(dias_recientes(releido).size(), 1u);
    EXPECT_EQ(dias_recientes(releido)[0]->totales[0], 900);
}

TEST(Diario, ElDiaDeHoySeSustituyeYUnRelojAtrasadoNoTocaLosDemas)
{
    Diario diario;
    registrar_dia(diario, dia_de("2026-12-10", 1000));
    registrar_dia(diario, dia_de("2026-12-12", 1200));
    // A copy, to compare after later insertions have shifted the day from index 1 to index 2.
    const std::string del_12 = *diario.dias[1].bytes;
    // The same date replaces the day where it stands, even though a later day follows it.
    registrar_dia(diario, dia_de("2026-12-10", 1500));
    ASSERT_EQ(diario.dias.size(), 2u);
    EXPECT_EQ(diario.dias[0].totales[0], 1500);
    // A clock set back to the 11th: its own day, between the others.
    registrar_dia(diario, dia_de("2026-12-11", 1100));
    ASSERT_EQ(diario.dias.size(), 3u);
    EXPECT_EQ(diario.dias[1].dia, dia("2026-12-11"));
    EXPECT_EQ(*diario.dias[2].bytes, del_12);
    EXPECT_EQ(leer_diario(texto_diario(diario)).dias.size(), 3u);
    EXPECT_EQ(buscar_dia(diario, dia("2026-12-11"))->totales[0], 1100);
    EXPECT_EQ(buscar_dia(diario, dia("2026-12-13")), nullptr);
}

TEST(Diario, PasadaLaCapacidadSeVaElDiaMasAntiguo)
{
    // An unreadable block at the front, to show that it takes up no room in the capacity and is
    // not the one dropped.
    Diario diario = leer_diario("roto\r\n\r\n");
    const std::int32_t primero = dia("2020-01-01");
    for (std::int32_t d = 0; d < static_cast<std::int32_t>(capacidad_diario); ++d) {
        DiaDiario nuevo = dia_de("2020-01-01", 100);
        // Only the parsed date changes; the bytes still say 2020-01-01. Order and capacity go by
        // this field, and the text is not read back in this test.
        nuevo.dia = primero + d;
        ASSERT_EQ(registrar_dia(diario, std::move(nuevo)), 0u);
    }
    DiaDiario ultimo = dia_de("2020-01-01", 100);
    ultimo.dia = primero + static_cast<std::int32_t>(capacidad_diario);
    // The diary was exactly full, so one more day pushes out the oldest readable one.
    EXPECT_EQ(registrar_dia(diario, std::move(ultimo)), 1u);
    // The full number of readable days plus the unreadable block.
    EXPECT_EQ(diario.dias.size(), capacidad_diario + 1);
    EXPECT_EQ(buscar_dia(diario, primero), nullptr);
    EXPECT_NE(buscar_dia(diario, primero + 1), nullptr);
    EXPECT_EQ(*diario.dias.front().bytes, "roto\r\n\r\n");
}

TEST(Diario, LaDietaDeHoyConLosValoresDeCadaEntrada)
{
    auto modelo = std::make_unique<Modelo>();
    Modelo& m = *modelo;
    m.alimentos[0] = {"Lim\xF3n", "Frutas", 20, 1, 0, 5, 100};
    m.alimentos[1] = {"Pan", "Cereales", 250, 9, 3, 45, 100};
    m.num_alimentos = 2;
    m.dieta[0] = {"Lim\xF3n", 200};
    // No food has this name. The entry is still written with its weight, but with four zeros, so
    // it adds nothing to the totals.
    m.dieta[1] = {"Ya no existe", 50};
    m.dieta[2] = {"Pan", 60};
    m.num_dieta = 3;
    IndiceNombres indice;
    indice.reconstruir(m);
    // Fills the model's totals and returns the rows that tie each entry to its food. Both must be
    // ready before dia_de_dieta runs.
    const std::vector<FilaDieta> filas = calcular_totales(m, indice);
    const DiaDiario hoy = dia_de_dieta(dia("2026-12-16"), m, filas);
    // Lemon at 200 g doubles its values per 100 g: 40, 0, 2, 10. Bread at 60 g gives 150, 1.8, 5.4
    // and 27, written as 150, 2, 5, 27. The totals are sums of the rounded values: 190, 2, 7, 37.
    EXPECT_EQ(*hoy.bytes, "2026-12-16\r\n190\r\n2\r\n7\r\n37\r\n3\r\n"
                          "Lim\xF3n\r\n200\r\n40\r\n0\r\n2\r\n10\r\n"
                          "Ya no existe\r\n50\r\n0\r\n0\r\n0\r\n0\r\n"
                          "Pan\r\n60\r\n150\r\n2\r\n5\r\n27\r\n\r\n");
    const Diario releido = leer_diario(*hoy.bytes);
    ASSERT_EQ(releido.dias.size(), 1u);
    EXPECT_EQ(releido.dias[0].dia, hoy.dia);
    EXPECT_EQ(releido.dias[0].entradas.size(), 3u);
}

TEST(Diario, MediasDeLosUltimosDias)
{
    Diario diario;
    registrar_dia(diario, dia_de("2026-12-10", 3000));
    registrar_dia(diario, dia_de("2026-12-12", 2001));
    // Recorded out of order, so that the averages depend on the order by date and not on the order
    // of recording.
    registrar_dia(diario, dia_de("2026-12-11", 1000));
    const auto recientes = dias_recientes(diario);
    const MediaDiario dos = media_diario(recientes, 2, 2001);
    EXPECT_EQ(dos.dias, 2u);
    // The two newest days are the 12th and the 11th: (2001 + 1000) / 2 = 1500.5, given as 1500.
    EXPECT_EQ(dos.medias, (Valores{1500, 1, 2, 3}));
    // The limit is inclusive: a day of exactly 2001 counts.
    EXPECT_EQ(dos.por_encima, 1u);
    const MediaDiario todos = media_diario(recientes, 90, 2001);
    // Asking for 90 days averages over the three there are: 6001 / 3 is 2000 once rounded.
    EXPECT_EQ(todos.dias, 3u);
    EXPECT_EQ(todos.medias[0], 2000);
    EXPECT_EQ(todos.por_encima, 2u);
    // With no days the averages are zero, with no division by the count.
    EXPECT_EQ(media_diario({}, 7, 2000).medias, (Valores{}));
}

TEST(Diario, HojasDeCalculoDeDosDias)
{
    std::string con_nutrientes = bloque("2026-12-17", "Pan", "100");
    // Two bytes before the end is just ahead of the closing empty line, where the nutrient line
    // belongs. Each of its fields is column, total and number of foods without a value.
    con_nutrientes.insert(con_nutrientes.size() - 2,
                          "nutrientes/fibra_g:2.7:0/azucares_g:0:0/grasas_saturadas_g:0:0/"
                          "sal_g:1.235:1/calcio_mg:0:0/hierro_mg:0:0/potasio_mg:0:0/"
                          "magnesio_mg:0:0/vitamina_c_mg:0:0/vitamina_d_ug:0:0/"
                          "vitamina_b12_ug:0:2/folatos_ug:0:0/\r\n");
    // The 16th stands before the 15th and an unreadable block comes between days. The sheets must
    // come out by date and without that block.
    Diario diario = leer_diario(bloque("2026-12-16", "Caf\xE9; solo", "100")
                                + bloque("2026-12-15", "Pan", "200") + "roto\r\n\r\n"
                                + con_nutrientes);
    ASSERT_TRUE(diario.dias.back().nutrientes);
    auto modelo = std::make_unique<Modelo>();
    const std::vector<FicheroCsv> ficheros = ficheros_csv(*modelo, {}, &diario);
    ASSERT_EQ(ficheros.size(), 5u);
    EXPECT_STREQ(ficheros[3].nombre, "diario.csv");
    // The separator is a semicolon and decimals take a comma, so 1.235 becomes 1,235. Days without
    // a nutrient line leave those columns empty instead of showing zeros, and the last column
    // names the nutrients for which some food had no value.
    EXPECT_EQ(ficheros[3].contenido,
              "\xEF\xBB\xBF" "Fecha;Energ\xC3\xAD" "a (kcal);Grasas (g);Prote\xC3\xAD" "nas (g);"
              "Carbohidratos (g);Fibra (g);Az\xC3\xBA" "cares (g);Grasas saturadas (g);Sal (g);"
              "Calcio (mg);Hierro (mg);Potasio (mg);Magnesio (mg);Vitamina C (mg);"
              "Vitamina D (\xC2\xB5g);Vitamina B12 (\xC2\xB5g);Folatos (\xC2\xB5g);"
              "Alimentos sin dato\r\n"
              "2026-12-15;500;10;20;60;;;;;;;;;;;;;\r\n"
              "2026-12-16;500;10;20;60;;;;;;;;;;;;;\r\n"
              "2026-12-17;500;10;20;60;2,7;0;0;1,235;0;0;0;0;0;0;0;0;Sal: 1, Vitamina B12: 2\r\n");
    EXPECT_STREQ(ficheros[4].nombre, "diario_alimentos.csv");
    // One row for each entry. The name that contains the separator is put in quotes; the others
    // are not.
    EXPECT_EQ(ficheros[4].contenido,
              "\xEF\xBB\xBF" "Fecha;Alimento;Peso (g);Energ\xC3\xAD" "a (kcal);Grasas (g);"
              "Prote\xC3\xAD" "nas (g);Carbohidratos (g)\r\n"
              "2026-12-15;Pan;200;500;10;20;60\r\n"
              "2026-12-16;\"Caf\xC3\xA9; solo\";100;500;10;20;60\r\n"
              "2026-12-17;Pan;100;500;10;20;60\r\n");
    // Without a diary its two sheets are left out.
    EXPECT_EQ(ficheros_csv(*modelo, {}).size(), 3u);
}

// A day dated after today (a clock set ahead) is not one of the report's
// "last days" for the nutrients either.
TEST(Diario, LaPaginaDeNutrientesNoCuentaDiasPosterioresAHoy)
{
    // Writes every known column, because a nutrient line that lacks one makes the whole block
    // unreadable.
    const auto con_fibra = [](const char* fecha, const char* fibra) {
        std::string texto = bloque(fecha, "Pan", "100");
        std::string linea = "nutrientes/";
        for (const std::string_view columna : columnas_nutrientes)
            linea += std::string(columna) + ':' + (columna == "fibra_g" ? fibra : "0") + ":0/";
        return texto.insert(texto.size() - 2, linea + "\r\n");
    };
    EntradaInforme entrada;
    entrada.hoy = dia("2026-12-15");
    entrada.diario = leer_diario(con_fibra("2026-12-10", "10") + con_fibra("2026-12-20", "30"));
    // Both days are readable and in the list, so leaving out the later one is the work of the
    // report.
    ASSERT_EQ(dias_recientes(entrada.diario).size(), 2u);
    entrada.referencias = {{"fibra_g", "Fibra", "g", 25, false, "prueba", 4}};
    auto modelo = std::make_unique<Modelo>();
    const auto secciones = secciones_informe(*modelo, {}, entrada);
    const auto pagina = std::find_if(secciones.begin(), secciones.end(),
                                     [](const auto& s) { return s.titulo == "Nutrientes"; });
    ASSERT_NE(pagina, secciones.end());
    // The heading and one row, since fibre is the only reference given.
    ASSERT_EQ(pagina->cuadro.size(), 2u);
    // Name, today, reference, share, then the averages of 7 and 30 days.
    ASSERT_EQ(pagina->cuadro[1].size(), 6u);
    // The 10th is within both 7 and 30 days of the 15th. If the 20th counted too, the average
    // would be (10 + 30) / 2 = 20 g.
    EXPECT_EQ(pagina->cuadro[1][4], "10 g");
    EXPECT_EQ(pagina->cuadro[1][5], "10 g");
}

// The day has no leading zero and the month is in lower case. The last date exists only in a leap
// year.
TEST(Diario, FechaEnLetra)
{
    EXPECT_EQ(fecha_en_letra(dia("2026-12-16")), "16 de diciembre de 2026");
    EXPECT_EQ(fecha_en_letra(dia("2027-01-01")), "1 de enero de 2027");
    EXPECT_EQ(fecha_en_letra(dia("2028-02-29")), "29 de febrero de 2028");
}

TEST(Diario, UnDiaGuardaSusDoceNutrientesYLosLeeIgual)
{
    auto modelo = std::make_unique<Modelo>();
    modelo->alimentos[0] = {"Pan", "cereales", 250, 8, 1, 50, 100, {}};
    modelo->num_alimentos = 1;
    modelo->dieta[0] = {"Pan", 100};
    modelo->num_dieta = 1;
    modelo->total_energia = 250;
    modelo->total_grasas = 1;
    modelo->total_proteinas = 8;
    modelo->total_carbohidratos = 50;
    TotalesNutrientes nutrientes;
    nutrientes.total[0] = 2.7;
    nutrientes.total[3] = 1.23456;  // kept to the thousandth
    nutrientes.sin_valor[3] = 1;
    // The row is written by hand, entry 0 with food 0, so the totals set above take the place of
    // calcular_totales.
    const DiaDiario hoy = dia_de_dieta(dia("2026-12-17"), *modelo, {{0, 0}}, &nutrientes);
    EXPECT_EQ(*hoy.bytes,
              "2026-12-17\r\n250\r\n1\r\n8\r\n50\r\n1\r\nPan\r\n100\r\n250\r\n1\r\n8\r\n50\r\n"
              "nutrientes/fibra_g:2.7:0/azucares_g:0:0/grasas_saturadas_g:0:0/sal_g:1.235:1/"
              "calcio_mg:0:0/hierro_mg:0:0/potasio_mg:0:0/magnesio_mg:0:0/vitamina_c_mg:0:0/"
              "vitamina_d_ug:0:0/vitamina_b12_ug:0:0/folatos_ug:0:0/\r\n\r\n");
    const Diario leido = leer_diario(*hoy.bytes);
    ASSERT_EQ(leido.dias.size(), 1u);
    ASSERT_TRUE(leido.dias[0].dia);
    ASSERT_TRUE(leido.dias[0].nutrientes);
    // Exact equality holds because the day already keeps the rounded values in memory: with
    // 1.23456 left there, the 1.235 read back would differ.
    EXPECT_EQ(*leido.dias[0].nutrientes, *hoy.nutrientes);
    EXPECT_DOUBLE_EQ(leido.dias[0].nutrientes->total[3], 1.235);
    EXPECT_EQ(leido.dias[0].nutrientes->sin_valor[3], 1);
    EXPECT_EQ(texto_diario(leido), *hoy.bytes);
    const ValoresDia valores = valores_de_dia(leido.dias[0]);
    EXPECT_TRUE(valores.con_extra);
    EXPECT_EQ(valores.cuatro[0], 250);

    // A change of the food table afterwards does not rewrite the day.
    modelo->alimentos[0].energia = 999;
    EXPECT_EQ(leer_diario(texto_diario(leido)).dias[0].nutrientes->total[0], 2.7);
}

// A block without a nutrient line is a complete day. The missing optional separates "not recorded"
// from twelve zeros, and con_extra passes that on to whoever shows the values.
TEST(Diario, UnDiarioAntiguoSeLeeComoAntesSinLosDoce)
{
    const std::string antiguo = bloque("2026-12-14", "Pan", "200") + bloque("2026-12-15", "Leche",
                                                                               "250");
    const Diario diario = leer_diario(antiguo);
    ASSERT_EQ(diario.dias.size(), 2u);
    for (const DiaDiario& d : diario.dias) {
        EXPECT_TRUE(d.dia);
        EXPECT_FALSE(d.nutrientes);
        EXPECT_FALSE(valores_de_dia(d).con_extra);
        EXPECT_EQ(d.totales, (Valores{500, 10, 20, 60}));
    }
    EXPECT_EQ(texto_diario(diario), antiguo);
}

TEST(Diario, UnaLineaDeNutrientesMalaDejaElBloqueTalCual)
{
    // A day with zero entries, so the line after its count is the nutrient line itself.
    const std::string cabeza = "2026-12-15\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    std::string completa = "nutrientes/";
    for (const char* c : {"fibra_g", "azucares_g", "grasas_saturadas_g", "sal_g", "calcio_mg",
                          "hierro_mg", "potasio_mg", "magnesio_mg", "vitamina_c_mg",
                          "vitamina_d_ug", "vitamina_b12_ug", "folatos_ug"})
        completa += std::string(c) + ":1:0/";
    // A column of a later version is passed over.
    const Diario bueno = leer_diario(cabeza + completa + "yodo_ug:5:0/\r\n\r\n");
    ASSERT_TRUE(bueno.dias.at(0).nutrientes);
    EXPECT_EQ(bueno.dias[0].nutrientes->total[11], 1);
    // Cuts just before the last column, so that a faulty one can be put in its place with the
    // other eleven intact.
    const std::string sin_folatos = completa.substr(0, completa.rfind("folatos_ug"));
    // In turn: columns missing, a column given twice, a negative count, a decimal comma, and a
    // field without its count. Any of them makes the day unreadable as a whole, with its bytes
    // kept, and not a day that merely lacks nutrients.
    for (const std::string& mala :
         {std::string("nutrientes/fibra_g:1:0/\r\n"), completa + "fibra_g:1:0/\r\n",
          sin_folatos + "folatos_ug:1:-1/\r\n", sin_folatos + "folatos_ug:1,5:0/\r\n",
          sin_folatos + "folatos_ug:1/\r\n"}) {
        const std::string bytes = cabeza + mala + "\r\n";
        const Diario diario = leer_diario(bytes);
        ASSERT_EQ(diario.dias.size(), 1u) << mala;
        EXPECT_FALSE(diario.dias[0].dia) << mala;
        EXPECT_EQ(texto_diario(diario), bytes) << mala;
    }
}

// Blocks with the line of the twelve follow the file's other rules: empty
// lines between blocks are skipped, the file's end closes the last block, and
// a day recorded after them leaves every earlier line as it was.
TEST(Diario, LosBloquesConNutrientesSiguenLasReglasDelFichero)
{
    std::string linea = "nutrientes/";
    for (const char* c : {"fibra_g", "azucares_g", "grasas_saturadas_g", "sal_g", "calcio_mg",
                          "hierro_mg", "potasio_mg", "magnesio_mg", "vitamina_c_mg",
                          "vitamina_d_ug", "vitamina_b12_ug", "folatos_ug"})
        linea += std::string(c) + ":2.5:1/";
    const std::string del_14 = bloque("2026-12-14", "Pan", "200");
    // Takes off the closing empty line, adds the nutrient line and closes the block again.
    const std::string con_doce = del_14.substr(0, del_14.size() - 2) + linea + "\r\n\r\n";
    const std::string del_15 = bloque("2026-12-15", "Leche", "250");
    // Left without its closing empty line; each file below decides how this block ends.
    const std::string del_15_doce = del_15.substr(0, del_15.size() - 2) + linea + "\r\n";
    // The first file has extra empty lines before, between and after the blocks. The second ends
    // right after the last line, and the third lacks even that line's ending and has a bare LF
    // between blocks.
    const std::string ficheros[] = {
        "\r\n" + con_doce + "\r\n\r\n" + del_15_doce + "\r\n\r\n",
        con_doce + del_15_doce,
        con_doce + "\n" + del_15_doce.substr(0, del_15_doce.size() - 2),
    };
    for (const std::string& fichero : ficheros) {
        Diario diario = leer_diario(fichero);
        EXPECT_EQ(dias_ilegibles(diario), 0u) << fichero;
        const auto dias = dias_recientes(diario);
        ASSERT_EQ(dias.size(), 2u) << fichero;
        for (const DiaDiario* d : dias) {
            ASSERT_TRUE(d->nutrientes) << fichero;
            EXPECT_EQ(d->nutrientes->total[11], 2.5);
            EXPECT_EQ(d->nutrientes->sin_valor[0], 1);
        }
        EXPECT_EQ(texto_diario(diario), fichero);
        registrar_dia(diario, dia_de("2026-12-16", 900));
        const std::string texto = texto_diario(diario);
        // A prefix and not the full text, because the last block may need its ending before the
        // new day.
        EXPECT_TRUE(texto.starts_with(fichero)) << fichero;
        const Diario releido = leer_diario(texto);
        EXPECT_EQ(dias_ilegibles(releido), 0u);
        ASSERT_EQ(dias_recientes(releido).size(), 3u) << texto;
        // Index 1 is the 15th, which keeps its nutrients after the rewrite; index 0 is the day
        // just recorded, which has none.
        EXPECT_TRUE(dias_recientes(releido)[1]->nutrientes);
        EXPECT_FALSE(dias_recientes(releido)[0]->nutrientes);
    }
}

// A day put together from entries (the day editor) carries the twelve given.
TEST(Diario, UnDiaDeEntradasLlevaSusDoce)
{
    TotalesNutrientes doce;
    // 3.25 has no more than three decimals, so writing to the thousandth loses nothing and the
    // exact comparison below holds.
    doce.total[0] = 3.25;
    // A total of zero with foods lacking a value must survive as well: the count is what tells it
    // from a true zero.
    doce.sin_valor[5] = 2;
    const DiaDiario d = dia_de_entradas(dia("2026-12-10"), {{"Pan", 100, {250, 1, 8, 50}}},
                                        &doce);
    const Diario leido = leer_diario(*d.bytes);
    ASSERT_EQ(dias_recientes(leido).size(), 1u);
    ASSERT_TRUE(leido.dias[0].nutrientes);
    EXPECT_EQ(*leido.dias[0].nutrientes, doce);
    EXPECT_EQ(leido.dias[0].totales, (Valores{250, 1, 8, 50}));
    EXPECT_FALSE(leer_diario(*dia_de_entradas(dia("2026-12-10"), {}).bytes).dias[0].nutrientes);
}

namespace {

// A diary of `cuantos` readable days of 100 kcal from 2015-01-01 on.
std::string dias_seguidos(std::size_t cuantos)
{
    std::string texto;
    for (std::size_t d = 0; d < cuantos; ++d)
        texto += fecha_de_dia(dia("2015-01-01") + static_cast<std::int32_t>(d))
            + "\r\n100\r\n1\r\n2\r\n3\r\n0\r\n\r\n";
    return texto;
}

// Today's diet of one entry named `nombre`, of a table whose foods are `tabla`.
DiaDiario dia_de_tabla(const char* fecha, std::vector<TAlimento> tabla, const char* nombre)
{
    auto modelo = std::make_unique<Modelo>();
    for (std::size_t i = 0; i < tabla.size(); ++i)
        modelo->alimentos[i] = tabla[i];
    modelo->num_alimentos = static_cast<std::uint16_t>(tabla.size());
    modelo->dieta[0] = {nombre, 100};
    modelo->num_dieta = 1;
    IndiceNombres indice;
    indice.reconstruir(*modelo);
    const std::vector<FilaDieta> filas = calcular_totales(*modelo, indice);
    return dia_de_dieta(dia(fecha), *modelo, filas);
}

} // namespace

// Faults of diario.dat as a person's file can hold them: after reading and
// recording a day, every date reads once, nothing that was read is lost, and
// each food adds up to the day's totals.
TEST(Diario, FallosDelFicheroDelDiario)
{
    const std::string del_14 = bloque("2026-12-14", "Pan", "200");
    const std::string del_15 = bloque("2026-12-15", "Leche", "250");
    const std::string del_15_abierto = del_15.substr(0, del_15.size() - 2);
    const TAlimento pan{"Pan", "Cereales", 250, 9, 3, 45, 100};
    const TAlimento pan_grande{"PAN", "Cereales", 550, 9, 3, 45, 100};
    const TAlimento con_tabulador{"Pan\tblanco", "Cereales", 250, 9, 3, 45, 100};
    // Where an open last block has the date of the new day, it is replaced and the count stays at
    // 2. The name with a tab cannot be recorded, so the file stays as it was. A file already over
    // capacity is neither trimmed nor added to, unlike a full one, which drops its oldest day.
    const struct {
        const char* caso;
        std::string fichero;
        std::optional<DiaDiario> nuevo;
        // Readable days after reading, and after recording `nuevo`.
        std::size_t leidos;
        std::size_t despues;
        // The file must come out as it went in.
        bool intacto;
    } casos[] = {
        {"l\xEDneas vac\xED" "as entre bloques y al final", "\r\n" + del_14 + "\r\n\r\n" + del_15
             + "\r\n",
         dia_de("2026-12-16", 900), 2, 3, false},
        {"\xFAltimo bloque sin su l\xEDnea vac\xED" "a", del_14 + del_15_abierto,
         dia_de("2026-12-15", 900), 2, 2, false},
        {"\xFAltimo bloque sin l\xEDnea vac\xED" "a y un d\xED" "a despu\xE9s",
         del_14 + del_15_abierto, dia_de("2026-12-16", 900), 2, 3, false},
        {"nombre con tabulador", del_14,
         dia_de_tabla("2026-12-15", {con_tabulador}, "Pan\tblanco"), 1, 1, true},
        {"dos alimentos que se pliegan igual", del_14,
         dia_de_tabla("2026-12-15", {pan, pan_grande}, "Pan"), 1, 2, false},
        {"m\xE1s d\xED" "as de los que caben", dias_seguidos(4000), dia_de("2026-12-16", 900),
         4000, 4000, true},
    };
    for (const auto& caso : casos) {
        Diario diario = leer_diario(caso.fichero);
        EXPECT_EQ(dias_ilegibles(diario), 0u) << caso.caso;
        EXPECT_EQ(dias_recientes(diario).size(), caso.leidos) << caso.caso;
        // The day is dereferenced unchecked, so every case must give one.
        registrar_dia(diario, *caso.nuevo);
        const std::string texto = texto_diario(diario);
        if (caso.intacto) {
            EXPECT_EQ(texto, caso.fichero) << caso.caso;
        }
        const Diario releido = leer_diario(texto);
        EXPECT_EQ(dias_ilegibles(releido), 0u) << caso.caso;
        // The same number with and without the filter of dias_recientes: recording left no
        // unreadable remains.
        EXPECT_EQ(releido.dias.size(), caso.despues) << caso.caso;
        EXPECT_EQ(dias_recientes(releido).size(), caso.despues) << caso.caso;
        for (const DiaDiario* d : dias_recientes(releido)) {
            Valores suma{};
            for (const EntradaDiario& entrada : d->entradas)
                for (std::size_t n = 0; n < 4; ++n)
                    suma[n] += entrada.valores[n];
            // Days made by dia_de have totals but no entries, so there is nothing to add up. For
            // the two foods that fold alike, the single diet entry stands for both: 250 + 550 =
            // 800 kcal must appear in the entries as well as in the total.
            if (!d->entradas.empty()) {
                EXPECT_EQ(suma, d->totales) << caso.caso << " " << fecha_de_dia(*d->dia);
            }
        }
    }
}

// A file of nothing but empty lines holds no day, and still gets its bytes
// back, before the first day recorded into it.
TEST(Diario, SoloLineasVaciasSeGuardanComoEstaban)
{
    const std::string vacias = "\r\n\n\r\n";
    Diario diario = leer_diario(vacias);
    EXPECT_TRUE(diario.dias.empty());
    // The empty lines are kept apart from the list of days, which is empty here.
    EXPECT_EQ(texto_diario(diario), vacias);
    registrar_dia(diario, dia_de("2026-12-16", 900));
    const std::string texto = texto_diario(diario);
    EXPECT_EQ(texto.substr(0, vacias.size()), vacias);
    const Diario releido = leer_diario(texto);
    EXPECT_EQ(dias_ilegibles(releido), 0u);
    EXPECT_EQ(dias_recientes(releido).size(), 1u);
}
