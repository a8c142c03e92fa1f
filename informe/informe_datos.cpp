/*
 * Turns the model's results, the user's records and the nutrient references into sections of plain
 * text: titles, pairs of label and value, tables, notes and the kind of chart to draw. Nothing is
 * painted here, and a chart is only named, so whoever paints it takes the data from the same
 * input. secciones_informe calls one builder for each section and fixes their order; the nutrient
 * section is left out when there are no references. Data that is missing, unreadable or dated
 * after today becomes a note instead of a number. The texts are Windows-1252, so UTF-8 ones go
 * through de_utf8 first.
 */
#include "informe/informe_datos.h"

#include "core/texto.h"
#include "stats/semana.h"
#include "user/metricas.h"

#include <algorithm>
#include <cmath>

namespace comedal {

namespace {

std::string n(std::int64_t valor)
{
    return entero_a_texto(valor);
}

// " (normal)" as "normal".
std::string clase_sin_parentesis(std::int32_t imc)
{
    // Drops the leading space and bracket and the closing bracket: " (normal)" has 9 characters,
    // so 6 are taken from position 2. A text of fewer than two characters would make substr throw.
    std::string_view clase = clase_imc(imc);
    return std::string(clase.substr(2, clase.size() - 3));
}

// Gives, for instance, "1850 de 2000 kcal recomendados".
std::string frente_a(std::int32_t valor, std::int32_t recomendado, const char* unidad)
{
    return n(valor) + " de " + n(recomendado) + " " + unidad + " recomendados";
}

SeccionInforme seccion_cuerpo(const Modelo& m, const EntradaInforme& e)
{
    const DatosPersonales& p = e.personales;
    // The fields are filled by position: title, data, table, sentence for a table without rows,
    // chart, notes. Some literals are split, as in "\xED" "a", because a hexadecimal escape takes
    // in every hexadecimal digit after it and the "a" would become part of the number.
    return {"Datos corporales y resultados",
            {{"Sexo", p.sexo},
             {"Edad", n(p.edad) + " a\xF1os"},
             {"Altura", n(p.altura) + " cm"},
             {"Peso", p.peso + " kg"},
             {"Peso deseado", p.peso_deseado + " kg"},
             {"Energ\xED" "a en reposo", n(m.energia_reposo) + " kcal"},
             {"\xCDndice de masa corporal", n(m.imc) + " (" + clase_sin_parentesis(m.imc) + ")"},
             {"Peso ideal", n(m.peso_ideal) + " kg"}},
            {}, {}, Grafica::ninguna, {}};
}

SeccionInforme seccion_actividad(const Modelo& m, const EntradaInforme& e)
{
    // The sentence after the table is printed only when cuadro_ejercicios gives no row beyond its
    // header.
    return {"Actividad",
            {{"Nivel de actividad", e.actividad.nivel},
             {"Horas a la semana", n(e.actividad.horas)},
             {"Gasto por actividad", n(m.gasto_actividad) + " kcal/d\xED" "a"},
             {"Gasto por ejercicio", n(m.gasto_ejercicio) + " kcal/d\xED" "a"},
             {"Energ\xED" "a recomendada", n(m.energia_recomendada) + " kcal"},
             {"Grasas recomendadas", n(m.grasas_recomendadas) + " g"},
             {"Prote\xEDnas recomendadas", n(m.proteinas_recomendadas) + " g"},
             {"Carbohidratos recomendados", n(m.carbohidratos_recomendados) + " g"}},
            cuadro_ejercicios(m), "Sin ejercicios.", Grafica::ninguna, {}};
}

SeccionInforme seccion_dieta(const Modelo& m, const std::vector<FilaDieta>& filas)
{
    // Only this section asks for the bars, which are painted from the model itself; the pairs give
    // the same comparison of total and recommended amounts in figures.
    return {"Dieta del d\xED" "a",
            {{"Energ\xED" "a", frente_a(m.total_energia, m.energia_recomendada, "kcal")},
             {"Grasas", frente_a(m.total_grasas, m.grasas_recomendadas, "g")},
             {"Prote\xEDnas", frente_a(m.total_proteinas, m.proteinas_recomendadas, "g")},
             {"Carbohidratos",
              frente_a(m.total_carbohidratos, m.carbohidratos_recomendados, "g")}},
            cuadro_dieta(m, filas), "La dieta del d\xED" "a est\xE1 vac\xED" "a.", Grafica::barras,
            {}};
}

SeccionInforme seccion_semana(const Modelo& m)
{
    return {"Base semanal",
            {{"Media de energ\xED" "a", n(m.media_energia) + " kcal/d\xED" "a"},
             {"Media de grasas", n(m.media_grasas) + " g/d\xED" "a"},
             {"Media de prote\xEDnas", n(m.media_proteinas) + " g/d\xED" "a"},
             {"Media de carbohidratos", n(m.media_carbohidratos) + " g/d\xED" "a"},
             {"Balance energ\xE9tico", n(balance_energetico(m)) + " kcal/d\xED" "a"}},
            cuadro_semana(m), "No hay d\xED" "as guardados en la base semanal.", Grafica::ninguna,
            {}};
}

SeccionInforme seccion_pronostico(const Modelo& m, const EntradaInforme& e)
{
    // The same input as the weight chart's forecast, so the figures here and the dashed curve
    // agree.
    const Pronostico pronostico = pronostico_peso(e.pronostico);
    SeccionInforme seccion{"Previsi\xF3n de peso",
                           {{"Peso actual", n(m.peso_actual) + " kg"},
                            {"Horizonte", n(e.pronostico.horizonte) + " d\xED" "as"},
                            {"Peso al final del horizonte", n(pronostico.peso_final) + " kg"}},
                           {}, {}, Grafica::ninguna, {}};
    // A day beyond the horizon gets no row, as the forecast is asked for only up to the horizon.
    if (e.pronostico.dia_pronostico <= e.pronostico.horizonte)
        seccion.datos.push_back({"Peso el d\xED" "a " + n(e.pronostico.dia_pronostico),
                                 n(pronostico.peso_pronostico) + " kg"});
    // Zero or less stands for an ideal weight that the forecast doesn't reach, and the row is left
    // out.
    if (pronostico.dia_ideal > 0)
        seccion.datos.push_back({"Peso ideal alcanzado", "d\xED" "a " + n(pronostico.dia_ideal)});
    // Three outcomes: no row when the equilibrium wasn't supplied, its weight when it was found,
    // and a sentence when the search ended without one.
    if (e.equilibrio)
        seccion.datos.push_back({"Peso de equilibrio",
                                 e.equilibrio->hallado
                                     ? n(e.equilibrio->peso) + " kg"
                                     : std::string("no se halla en los dos pr\xF3ximos a\xF1os")});
    // On paper a table: the window's box, one pixel per kilogram, would show
    // a flat line under labels that overlap.
    if (pronostico.pesos[0] <= 0)
        return seccion;
    // A second forecast, long enough for the last row of the table: the user's horizon may be
    // shorter than the longest fixed term, and each term is used below as an index into pesos.
    // back() is the longest only while plazos_pronostico is in ascending order.
    EntradaPronostico lejos = e.pronostico;
    lejos.horizonte = std::max(e.pronostico.horizonte, plazos_pronostico.back());
    const Pronostico largo = pronostico_peso(lejos);
    seccion.cuadro = {{"Dentro de", "Fecha", "Peso (kg)"}};
    std::vector<std::int32_t> plazos(plazos_pronostico.begin(), plazos_pronostico.end());
    // The user's horizon joins the fixed terms unless it is already one of them, at the place that
    // keeps them ascending. Were the terms 30, 90 and 180, a horizon of 60 would go in before 90.
    if (std::find(plazos.begin(), plazos.end(), e.pronostico.horizonte) == plazos.end())
        plazos.insert(std::upper_bound(plazos.begin(), plazos.end(), e.pronostico.horizonte),
                      e.pronostico.horizonte);
    for (std::int32_t plazo : plazos) {
        std::string cuando = n(plazo) + " d\xED" "as";
        if (plazo == e.pronostico.horizonte)
            cuando += " (horizonte)";
        // pesos is indexed by days from today, so the same number gives the date and the weight of
        // the row.
        seccion.cuadro.push_back({cuando, fecha_de_dia(e.hoy + plazo),
                                  n(largo.pesos[static_cast<std::size_t>(plazo)])});
    }
    return seccion;
}

SeccionInforme seccion_pesos(const EntradaInforme& e)
{
    SeccionInforme seccion{"Historial de peso", {}, {}, {}, Grafica::ninguna, {}};
    // A failed read is told apart from an empty history, so that the user isn't told there are no
    // weights when the file couldn't be read.
    if (!e.error_pesos.empty()) {
        seccion.notas.push_back("No se pudo leer pesos.dat: " + e.error_pesos + ".");
        return seccion;
    }
    const std::vector<PuntoPeso> puntos = puntos_pesos(e.pesos);
    if (puntos.empty()) {
        seccion.notas.push_back("Todav\xED" "a no hay pesos registrados. Cada vez que guarda sus "
                                "datos personales con un peso, queda anotado el de ese d\xED" "a.");
        return seccion;
    }
    // The points are taken to run from the oldest to the newest; the rows below name the two ends
    // as first and last.
    const PuntoPeso& primero = puntos.front();
    const PuntoPeso& ultimo = puntos.back();
    seccion.datos = {
        {"Pesos registrados", n(static_cast<std::int64_t>(puntos.size()))},
        {"Primero", fecha_de_dia(primero.dia) + ": " + texto_de_gramos(primero.gramos) + " kg"},
        {"\xDAltimo", fecha_de_dia(ultimo.dia) + ": " + texto_de_gramos(ultimo.gramos) + " kg"},
        {"Media de siete d\xED" "as",
         texto_de_gramos(static_cast<std::int32_t>(std::lround(ultimo.media_gramos))) + " kg"}};
    // Set only after both early returns: the chart reads the first point without checking that
    // there is one.
    seccion.grafica = Grafica::pesos;
    // Counts the entries without a date by subtraction: 12 entries of which 10 have one give a
    // note about 2 lines.
    const std::size_t sin_fecha = e.pesos.entradas.size()
        - static_cast<std::size_t>(std::count_if(e.pesos.entradas.begin(), e.pesos.entradas.end(),
                                                 [](const EntradaPeso& p) { return p.dia; }));
    if (sin_fecha > 0)
        seccion.notas.push_back(n(static_cast<std::int64_t>(sin_fecha))
                                + " l\xEDneas de pesos.dat sin fecha v\xE1lida no se dibujan.");
    seccion.notas.push_back("Puntos: pesos medidos. L\xEDnea continua: media de siete d\xED" "as. "
                            "L\xEDnea discontinua: previsi\xF3n desde hoy.");
    return seccion;
}

SeccionInforme seccion_diario(const Modelo& m, const EntradaInforme& e)
{
    SeccionInforme seccion{"Diario", {}, {}, {}, Grafica::ninguna, {}};
    if (!e.error_diario.empty()) {
        seccion.notas.push_back("No se pudo leer diario.dat: " + e.error_diario + ".");
        return seccion;
    }
    // Newest day first, an order that the first and last dates and the averages below depend on.
    const std::vector<const DiaDiario*> todos = dias_recientes(e.diario);
    // A day after today (a clock set ahead) is neither "the last" nor drawn.
    const std::vector<const DiaDiario*> recientes = dias_hasta(todos, e.hoy);
    // What dias_hasta dropped: 40 days of which 38 are not after today leave 2 for the note.
    const std::size_t futuros = todos.size() - recientes.size();
    const std::string nota_futuros = n(static_cast<std::int64_t>(futuros))
        + " d\xED" "as con fecha posterior a hoy (un reloj adelantado) no se cuentan ni se "
          "dibujan.";
    // The diary may still hold days after today, so their note is added here as well; without it
    // the section would call the diary empty and not say why.
    if (recientes.empty()) {
        seccion.notas.push_back("Todav\xED" "a no hay d\xED" "as en el diario. Cada cambio de la "
                                "dieta queda anotado en el d\xED" "a en que se hace.");
        if (futuros > 0)
            seccion.notas.push_back(nota_futuros);
        return seccion;
    }
    seccion.datos = {{"D\xED" "as anotados", n(static_cast<std::int64_t>(recientes.size()))},
                     {"Primero", fecha_de_dia(*recientes.back()->dia)},
                     {"\xDAltimo", fecha_de_dia(*recientes.front()->dia)}};
    // Seven columns, which each row below has to match: cuadro takes their number from this header
    // and doesn't draw cells beyond it.
    seccion.cuadro = {{"Media de los \xFAltimos", "D\xED" "as", "Energ\xED" "a (kcal)",
                       "Grasas (g)",
                       "Prote\xEDnas (g)", "Carbohidratos (g)",
                       "D\xED" "as en rojo"}};
    // Each period takes the latest noted days, however far back they lie. media.dias shows how
    // many there really were, which is fewer than the period while the diary is short.
    for (std::size_t periodo : periodos_diario) {
        const MediaDiario media = media_diario(recientes, periodo, m.energia_recomendada);
        std::vector<std::string> fila = {n(static_cast<std::int64_t>(periodo))
                                             + " d\xED" "as anotados",
                                         n(static_cast<std::int64_t>(media.dias))};
        for (std::int32_t valor : media.medias)
            fila.push_back(n(valor));
        fila.push_back(n(static_cast<std::int64_t>(media.por_encima)));
        seccion.cuadro.push_back(std::move(fila));
    }
    // The empty cells under the days and the red days keep the recommended amounts below the
    // averages they are compared with.
    seccion.cuadro.push_back({"Recomendado", "", n(m.energia_recomendada),
                              n(m.grasas_recomendadas), n(m.proteinas_recomendadas),
                              n(m.carbohidratos_recomendados), ""});
    seccion.grafica = Grafica::diario;
    seccion.notas.push_back("Las medias son de los \xFAltimos 7, 30 y 90 d\xED" "as anotados, "
                            "no de d\xED" "as seguidos del calendario: un d\xED" "a sin anotar "
                            "no cuenta, y \"D\xED" "as\" dice cu\xE1ntos hay.");
    // Unreadable days are counted from the whole diary, apart from the days after today, because
    // they have a different cause and their own note.
    if (const std::size_t ilegibles = dias_ilegibles(e.diario); ilegibles > 0)
        seccion.notas.push_back(n(static_cast<std::int64_t>(ilegibles))
                                + " d\xED" "as de diario.dat no se pueden leer y no se cuentan.");
    if (futuros > 0)
        seccion.notas.push_back(nota_futuros);
    seccion.notas.push_back("D\xED" "as en rojo: los que llegan a la energ\xED" "a recomendada. "
                            "Debajo, la energ\xED" "a de cada d\xED" "a anotado de los 90 "
                            "d\xED" "as del calendario que acaban hoy, con las fechas del "
                            "historial de peso; un d\xED" "a sin anotar queda sin barra.");
    return seccion;
}

// The references' texts are UTF-8; the report's are Windows-1252, which
// holds every Latin-1 letter they use.
std::string de_utf8(std::string_view texto)
{
    std::string salida;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // char may be signed; without the cast a byte such as 0xC3 would be negative and pass for
        // ASCII.
        const auto byte = static_cast<unsigned char>(texto[i]);
        if (byte < 0x80) {
            salida += texto[i];
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < texto.size()) {
            // Joins the two bytes of a letter into one. "é" is C3 A9: the low six bits of A9 are
            // 0x29, and 0xC0 + 0x29 is 0xE9. After C2 the base is 0x80, so "º", C2 BA, becomes
            // 0xBA.
            const auto siguiente = static_cast<unsigned char>(texto[++i]);
            salida += static_cast<char>((byte == 0xC3 ? 0xC0 : 0x80) + (siguiente & 0x3F));
        } else {
            // Reached by a lead byte at the very end and by longer sequences, which give one "?"
            // for each of their bytes.
            salida += '?';
        }
    }
    return salida;
}

std::string cantidad_nutriente(double valor, const ReferenciaNutriente& r)
{
    // The first four values, energy and the three main nutrients, are written whole. For the
    // others a reference under 10 gets two decimals and a larger one, such as fibre's 25 g, gets
    // one. The choice depends on the reference and not on the amount, so a nutrient's amounts
    // share the same precision across its row.
    const int decimales = r.valor < 4 ? 0 : (r.referencia < 10 ? 2 : 1);
    return decimal_con_coma(valor, decimales) + " " + de_utf8(r.unidad);
}

std::optional<SeccionInforme> seccion_nutrientes(const Modelo& m, const EntradaInforme& e)
{
    if (e.referencias.empty())
        return std::nullopt;
    // The final true is pagina_propia, which makes the painter start this section on a new page.
    SeccionInforme seccion{"Nutrientes", {}, {}, {}, Grafica::ninguna, {}, true};
    ValoresDia hoy;
    // The order must match the indexes 0 to 3 of r.valor: energy, fats, proteins, carbohydrates.
    hoy.cuatro = {m.total_energia, m.total_grasas, m.total_proteinas, m.total_carbohidratos};
    hoy.extra = e.nutrientes_dia;
    const std::vector<FiguraNutriente> figuras = figuras_nutrientes(e.referencias, hoy, {});
    std::vector<MediaNutrientes> medias;
    // As on the diary page: a day after today is not one of "the last".
    const std::vector<const DiaDiario*> recientes = e.error_diario.empty()
        ? dias_hasta(dias_recientes(e.diario), e.hoy)
        : std::vector<const DiaDiario*>{};
    for (std::size_t periodo : periodos_nutrientes) {
        std::vector<ValoresDia> dias;
        // The newest days come first, so the first ones are the latest: with 5 noted days, a
        // period of 7 averages those 5.
        for (std::size_t i = 0; i < std::min(periodo, recientes.size()); ++i)
            dias.push_back(valores_de_dia(*recientes[i]));
        medias.push_back(media_nutrientes(dias));
    }
    seccion.cuadro = {{"Nutriente", "Dieta de hoy", "IR (etiqueta)", "% de la IR"}};
    // One more column for each period, in the order in which medias was filled; the rows below add
    // their cells in that same order.
    for (std::size_t periodo : periodos_nutrientes)
        seccion.cuadro[0].push_back("Media " + n(static_cast<std::int64_t>(periodo))
                                    + " d\xED" "as");
    std::string faltan_hoy;
    for (const FiguraNutriente& f : figuras) {
        const ReferenciaNutriente& r = *f.referencia;
        // When some food has no figure for the nutrient, the sum is only a lower bound, and so is
        // its percentage; both cells say so.
        const std::string al_menos = f.sin_valor > 0 ? "al menos " : "";
        std::vector<std::string> fila = {
            de_utf8(r.nombre), al_menos + cantidad_nutriente(f.total, r),
            (r.maximo ? "m\xE1x. " : "") + cantidad_nutriente(r.referencia, r),
            al_menos + decimal_con_coma(f.parte * 100.0, 0) + " %"
                + (f.excedido ? " (superado)" : "")};
        for (const MediaNutrientes& media : medias) {
            // Without noted days the cell stays blank, since a zero would read as an intake of
            // nothing.
            if (media.dias == 0) {
                fila.push_back("");
                continue;
            }
            const std::uint16_t incompletos = media.dias_incompletos[r.valor];
            fila.push_back((incompletos > 0 ? "al menos " : "")
                           + cantidad_nutriente(media.media[r.valor], r));
        }
        seccion.cuadro.push_back(std::move(fila));
        if (f.sin_valor > 0)
            faltan_hoy += (faltan_hoy.empty() ? "" : ", ") + de_utf8(r.nombre) + " "
                + n(f.sin_valor);
    }
    if (!faltan_hoy.empty())
        seccion.notas.push_back("\"Al menos\": alimentos de la dieta de hoy sin dato de ese "
                                "nutriente, que no cuentan como cero: " + faltan_hoy + ".");
    for (std::size_t p = 0; p < periodos_nutrientes.size(); ++p) {
        // medias runs parallel to periodos_nutrientes, so one index serves both. The note gives
        // the largest count of incomplete days among the values from the fifth on, and not their
        // sum, because one day can lack several nutrients: counts of 1, 3 and 0 are reported as
        // "hasta 3".
        const MediaNutrientes& media = medias[p];
        std::uint16_t peor = 0;
        for (std::size_t v = 4; v < num_valores_dia; ++v)
            peor = std::max(peor, media.dias_incompletos[v]);
        if (peor > 0)
            seccion.notas.push_back(
                "Media de " + n(static_cast<std::int64_t>(periodos_nutrientes[p])) + " d\xED"
                "as (" + n(static_cast<std::int64_t>(media.dias)) + " anotados): hasta "
                + n(peor) + " d\xED" "as con alg\xFAn alimento sin dato o anotados sin estos "
                "nutrientes; sus medias son \"al menos\".");
    }
    seccion.notas.push_back(
        "Referencias: ingestas de referencia del Reglamento (UE) n.\xBA 1169/2011, anexo XIII "
        "(las del %IR de las etiquetas; adulto medio, 2000 kcal), y para la fibra la ingesta "
        "adecuada de adultos de la EFSA (25 g). Grasas saturadas, az\xFA" "cares y sal son "
        "m\xE1ximos; los dem\xE1s, m\xEDnimos.");
    return seccion;
}

} // namespace

std::string fecha_en_letra(std::int32_t dia)
{
    static constexpr std::array<const char*, 12> meses = {
        "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
        "septiembre", "octubre", "noviembre", "diciembre"};
    // Relies on the form year-month-day with fixed widths: "2024-03-05" becomes "5 de marzo de
    // 2024". stoi drops the leading zero of the day, and the month less one is the index into the
    // names.
    const std::string iso = fecha_de_dia(dia);
    const int mes = std::stoi(iso.substr(5, 2));
    return std::to_string(std::stoi(iso.substr(8, 2))) + " de "
        + meses[static_cast<std::size_t>(mes - 1)] + " de " + iso.substr(0, 4);
}

std::vector<SeccionInforme> secciones_informe(const Modelo& modelo,
                                              const std::vector<FilaDieta>& filas,
                                              const EntradaInforme& entrada)
{
    // The order here is the order on paper. The nutrients go last, after the diary whose days they
    // average.
    std::vector<SeccionInforme> secciones = {
        seccion_cuerpo(modelo, entrada),     seccion_actividad(modelo, entrada),
        seccion_dieta(modelo, filas),        seccion_semana(modelo),
        seccion_pronostico(modelo, entrada), seccion_pesos(entrada),
        seccion_diario(modelo, entrada)};
    if (auto nutrientes = seccion_nutrientes(modelo, entrada))
        secciones.push_back(std::move(*nutrientes));
    return secciones;
}

} // namespace comedal
