/*
 * Turns the diet, exercises, weekly base and diary into tables and writes them as CSV files. The
 * table builders make rows of Windows-1252 cells, header first; texto_csv passes each cell through
 * celda, which converts and quotes it; ficheros_csv pairs each text with its file name, and
 * exportar_csv puts them on disk. The result it returns is what mensaje_exportacion words for the
 * user. exportar_csv does not check where the folder lies, so a caller that must keep out of the
 * data folder asks destino_en_datos first.
 */
#include "informe/exportar.h"

#include "core/fichero.h"
#include "core/texto.h"
#include "diet/actividad.h"
#include "stats/semana.h"
#include "user/carpeta.h"
#include "user/pesos.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace comedal {

namespace {

// What the number writers give: an optional minus, digits, a decimal comma.
bool es_numero(std::string_view texto)
{
    // One minus at most is dropped, and both sides of a comma need digits: "-12" and "0,5" pass,
    // while "-", "5," and "1,2,3" do not, the last because its second comma falls among the
    // decimals.
    if (texto.starts_with('-'))
        texto.remove_prefix(1);
    const auto cifras = [](std::string_view parte) {
        const auto cifra = [](char c) { return c >= '0' && c <= '9'; };
        return !parte.empty() && std::all_of(parte.begin(), parte.end(), cifra);
    };
    const std::size_t coma = texto.find(',');
    if (coma == std::string_view::npos)
        return cifras(texto);
    return cifras(texto.substr(0, coma)) && cifras(texto.substr(coma + 1));
}

std::string celda(std::string_view texto)
{
    std::string utf8 = utf8_de_windows1252(texto);
    // Names come from a shared bda.dat that anyone with the folder can edit.
    if (!utf8.empty() && std::string_view("=+-@").find(utf8.front()) != std::string_view::npos
        && !es_numero(utf8))
        utf8.insert(0, 1, '\'');
    // Quoting comes after the apostrophe, so the apostrophe lands inside the quotes: =A1;B1 comes
    // out as "'=A1;B1".
    if (utf8.find_first_of(";\"\r\n") == std::string::npos)
        return utf8;
    std::string citada = "\"";
    for (char c : utf8) {
        if (c == '"')
            citada += '"';
        citada += c;
    }
    return citada + "\"";
}

std::string numero(std::int64_t valor)
{
    return entero_a_texto(valor);
}

} // namespace

std::string texto_csv(const std::vector<std::vector<std::string>>& filas)
{
    // The byte-order mark has to come before the first cell; without it a spreadsheet may read the
    // accents in the local code page.
    std::string salida = "\xEF\xBB\xBF";
    for (const auto& fila : filas) {
        for (std::size_t i = 0; i < fila.size(); ++i) {
            if (i > 0)
                salida += ';';
            salida += celda(fila[i]);
        }
        salida += "\r\n";
    }
    return salida;
}

std::string decimal_con_coma(double valor, int decimales)
{
    char texto[64];
    // std::to_chars ignores the locale, so the separator to look for below is a dot whatever the
    // system's settings.
    const auto fin = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed,
                                   decimales);
    std::string salida(texto, fin.ptr);
    // Zeros are cut only when there is a dot, or 200 written with no decimals would shrink to 2.
    // With three decimals, 2.5 goes from "2.500" to "2.5", and 3 from "3.000" to "3." and then
    // "3".
    if (salida.find('.') != std::string::npos) {
        while (salida.back() == '0')
            salida.pop_back();
        if (salida.back() == '.')
            salida.pop_back();
    }
    // A tiny negative value loses its digits but not its sign: -0.0004 with three decimals is
    // "-0.000", cut to "-0" above.
    if (salida == "-0")
        salida = "0";
    for (char& c : salida)
        if (c == '.')
            c = ',';
    return salida;
}

// Each FilaDieta carries indices into modelo.dieta and modelo.alimentos that are used unchecked,
// so filas must have been built from this same modelo in its present state.
Cuadro cuadro_dieta(const Modelo& modelo, const std::vector<FilaDieta>& filas)
{
    // The literal is split after \xED because a hex escape takes in every hex digit that follows,
    // and the "a" would become part of the character code.
    Cuadro dieta = {{"Alimento", "Peso (g)", "Energ\xED" "a (kcal)", "Grasas (g)",
                     "Prote\xEDnas (g)", "Carbohidratos (g)"}};
    for (const FilaDieta& fila : filas) {
        const TEntradaDieta& entrada = modelo.dieta[fila.entrada];
        const TAlimento& alimento = modelo.alimentos[fila.alimento];
        std::vector<std::string> celdas = {entrada.nombre, numero(entrada.peso)};
        for (Nutriente n : {Nutriente::energia, Nutriente::grasas, Nutriente::proteinas,
                            Nutriente::carbohidratos})
            celdas.push_back(numero(valor_por_peso(alimento, entrada.peso, n)));
        dieta.push_back(std::move(celdas));
    }
    return dieta;
}

Cuadro cuadro_ejercicios(const Modelo& modelo)
{
    Cuadro ejercicios = {{"Ejercicio", "Minutos a la semana", "kcal por minuto y kg",
                          "Energ\xED" "a a la semana (kcal)"}};
    // The count is capped at the array's size, so a num_ejercicios that is too large cannot lead
    // the loop past the end.
    const std::size_t cuantos =
        std::min<std::size_t>(modelo.num_ejercicios, modelo.ejercicios.size());
    for (std::size_t i = 0; i < cuantos; ++i) {
        const TEjercicio& ejercicio = modelo.ejercicios[i];
        std::vector<std::string> celdas = {ejercicio.nombre, numero(ejercicio.minutos), {}, {}};
        // The same product the expenditure adds up.
        if (const auto coeficiente = coeficiente_ejercicio(ejercicio.nombre)) {
            celdas[2] = decimal_con_coma(*coeficiente, 3);
            // The minutes are widened first, so the product is formed in 64 bits, and rounding
            // comes last: 120 minutes, a weight of 70 and a coefficient of 0.1 give 8400 * 0.1 =
            // 840.
            celdas[3] = numero(redondear(static_cast<double>(std::int64_t{ejercicio.minutos}
                                                             * modelo.peso_actual)
                                         * *coeficiente));
        }
        ejercicios.push_back(std::move(celdas));
    }
    return ejercicios;
}

Cuadro cuadro_semana(const Modelo& modelo)
{
    Cuadro semana = {{"Fecha", "Energ\xED" "a (kcal)", "Grasas (g)", "Prote\xEDnas (g)",
                      "Carbohidratos (g)"}};
    for (std::size_t slot : dias_guardados(modelo)) {
        const TDiaSemana& dia = modelo.base_semanal[slot];
        semana.push_back({dia.fecha, numero(dia.energia), numero(dia.grasas),
                          numero(dia.proteinas), numero(dia.carbohidratos)});
    }
    return semana;
}

// Indexed by nutrient number like total and sin_valor, so the order must match theirs. Each title
// keeps the form "name (unit)", since cuadro_diario cuts it at " (" to get the bare name.
const std::array<const char*, num_nutrientes> columnas_csv_nutrientes = {
    "Fibra (g)",       "Az\xFA" "cares (g)", "Grasas saturadas (g)", "Sal (g)",
    "Calcio (mg)",     "Hierro (mg)",      "Potasio (mg)",           "Magnesio (mg)",
    "Vitamina C (mg)", "Vitamina D (\xB5g)", "Vitamina B12 (\xB5g)",  "Folatos (\xB5g)",
};

Cuadro cuadro_diario(const Diario& diario)
{
    Cuadro dias = {{"Fecha", "Energ\xED" "a (kcal)", "Grasas (g)", "Prote\xEDnas (g)",
                    "Carbohidratos (g)"}};
    // The twelve of nutrientes.dat; empty for a day recorded without them,
    // and a last column naming those that are only a lower bound.
    for (const char* columna : columnas_csv_nutrientes)
        dias[0].push_back(columna);
    dias[0].push_back("Alimentos sin dato");
    const std::vector<const DiaDiario*> recientes = dias_recientes(diario);
    // Walked backwards to put the oldest day first. The date is dereferenced without a check,
    // which relies on dias_recientes leaving out days that have none.
    for (auto dia = recientes.rbegin(); dia != recientes.rend(); ++dia) {
        std::vector<std::string> celdas = {fecha_de_dia(*(*dia)->dia)};
        for (std::int32_t valor : (*dia)->totales)
            celdas.push_back(numero(valor));
        std::string sin_dato;
        for (std::size_t n = 0; n < num_nutrientes; ++n) {
            const auto& nutrientes = (*dia)->nutrientes;
            // The cell is added before any skip, so a day without nutrients still fills all its
            // columns and the last one stays in place.
            celdas.push_back(nutrientes ? decimal_con_coma(nutrientes->total[n], 3) : "");
            if (!nutrientes || nutrientes->sin_valor[n] == 0)
                continue;
            // Builds a list such as "Fibra: 2, Sal: 1", where the number is the nutrient's count
            // in sin_valor.
            const std::string_view nombre = columnas_csv_nutrientes[n];
            sin_dato += (sin_dato.empty() ? "" : ", ")
                + std::string(nombre.substr(0, nombre.find(" (")))
                + ": " + numero(nutrientes->sin_valor[n]);
        }
        celdas.push_back(std::move(sin_dato));
        dias.push_back(std::move(celdas));
    }
    return dias;
}

Cuadro cuadro_diario_alimentos(const Diario& diario)
{
    Cuadro alimentos = {{"Fecha", "Alimento", "Peso (g)", "Energ\xED" "a (kcal)", "Grasas (g)",
                         "Prote\xEDnas (g)", "Carbohidratos (g)"}};
    const std::vector<const DiaDiario*> recientes = dias_recientes(diario);
    // A day with no entries adds no row here, although cuadro_diario still gives it one.
    for (auto dia = recientes.rbegin(); dia != recientes.rend(); ++dia) {
        const std::string fecha = fecha_de_dia(*(*dia)->dia);
        for (const EntradaDiario& entrada : (*dia)->entradas) {
            std::vector<std::string> celdas = {fecha, entrada.nombre, numero(entrada.peso)};
            for (std::int32_t valor : entrada.valores)
                celdas.push_back(numero(valor));
            alimentos.push_back(std::move(celdas));
        }
    }
    return alimentos;
}

// Must name the same files as ficheros_csv, the diary ones included, whether or not a diary is at
// hand.
std::vector<std::string> nombres_csv()
{
    return {"dieta.csv", "ejercicios.csv", "base_semanal.csv", "diario.csv",
            "diario_alimentos.csv"};
}

std::vector<FicheroCsv> ficheros_csv(const Modelo& modelo, const std::vector<FilaDieta>& filas,
                                     const Diario* diario)
{
    std::vector<FicheroCsv> ficheros = {
        {"dieta.csv", texto_csv(cuadro_dieta(modelo, filas))},
        {"ejercicios.csv", texto_csv(cuadro_ejercicios(modelo))},
        {"base_semanal.csv", texto_csv(cuadro_semana(modelo))}};
    if (diario) {
        ficheros.push_back({"diario.csv", texto_csv(cuadro_diario(*diario))});
        ficheros.push_back({"diario_alimentos.csv", texto_csv(cuadro_diario_alimentos(*diario))});
    }
    return ficheros;
}

// Works in two passes: write every temporary file, then rename each one. An error in the first
// pass ends the export; one in the second is noted for that file and the rest go on. Whatever ends
// up in no_escritos after the second pass then has its earlier copy removed.
ResultadoExportacion exportar_csv(const std::filesystem::path& carpeta, const Modelo& modelo,
                                  const std::vector<FilaDieta>& filas, const Diario* diario,
                                  const std::string& causa_diario)
{
    ResultadoExportacion resultado;
    const std::vector<FicheroCsv> ficheros = ficheros_csv(modelo, filas, diario);
    std::vector<Temporal> temporales;
    for (const FicheroCsv& fichero : ficheros) {
        temporales.push_back(escribir_temporal(carpeta / fichero.nombre, fichero.contenido));
        // The failed temporary is already in the list, so the loop discards it along with the
        // finished ones. This early return also skips the removal of old files at the end.
        if (const int numero = temporales.back().numero; numero != 0) {
            // Nothing replaced: the earlier export stays whole.
            for (const Temporal& temporal : temporales)
                descartar_temporal(temporal);
            resultado.no_escritos.push_back({fichero.nombre, causa_escritura(numero)});
            return resultado;
        }
    }
    for (std::size_t i = 0; i < ficheros.size(); ++i) {
        const char* nombre = ficheros[i].nombre;
        if (const int numero = colocar_temporal(temporales[i], carpeta / nombre); numero != 0)
            resultado.no_escritos.push_back({nombre, causa_escritura(numero)});
        else
            resultado.escritos.push_back(nombre);
    }
    // With no diary and no cause, the diary files are not mentioned at all and earlier copies
    // stay.
    if (!diario && !causa_diario.empty())
        for (const char* nombre : {"diario.csv", "diario_alimentos.csv"})
            resultado.no_escritos.push_back(
                {nombre, "no se pudo leer diario.dat: " + causa_diario});
    for (const ResultadoExportacion::NoEscrito& no : resultado.no_escritos) {
        std::error_code error;
        const std::filesystem::path ruta = carpeta / no.nombre;
        // symlink_status does not follow links, so a link or a folder with that name is left
        // alone. A file that was absent or could not be removed does not enter quitados.
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(ruta, error))
            && std::filesystem::remove(ruta, error))
            resultado.quitados.push_back(no.nombre);
    }
    return resultado;
}

namespace {

// "a", "a y b", "a, b y c".
std::string enumerar(const std::vector<std::string>& nombres, const std::string& union_)
{
    std::string texto;
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        if (i > 0)
            texto += i + 1 == nombres.size() ? union_ : ", ";
        texto += nombres[i];
    }
    return texto;
}

} // namespace

std::string mensaje_exportacion(const ResultadoExportacion& resultado,
                                const std::string& carpeta)
{
    // Not a single file was put in place, so each failure is listed with its own cause. The first
    // follows a colon and the later ones a semicolon.
    if (resultado.escritos.empty()) {
        std::string texto = "No se ha exportado nada a " + carpeta;
        const char* separador = ": ";
        for (const ResultadoExportacion::NoEscrito& no : resultado.no_escritos) {
            texto += separador + ("no se pudo guardar " + no.nombre) + ": " + no.causa;
            separador = "; ";
        }
        return texto + ". Los ficheros que ya hubiera all\xED siguen como estaban.";
    }
    std::string texto = "Se han exportado " + enumerar(resultado.escritos, " y ") + " a "
        + carpeta + ".";
    // Those of one cause together, in their order.
    std::vector<std::string> causas;
    // Collects each distinct cause once, in order of first appearance. The two diary files share
    // theirs, so they come out in one sentence: "No se han exportado diario.csv ni
    // diario_alimentos.csv: ...".
    for (const ResultadoExportacion::NoEscrito& no : resultado.no_escritos)
        if (std::find(causas.begin(), causas.end(), no.causa) == causas.end())
            causas.push_back(no.causa);
    for (const std::string& causa : causas) {
        std::vector<std::string> nombres;
        for (const ResultadoExportacion::NoEscrito& no : resultado.no_escritos)
            if (no.causa == causa)
                nombres.push_back(no.nombre);
        texto += nombres.size() == 1 ? " No se ha exportado " : " No se han exportado ";
        texto += enumerar(nombres, " ni ") + ": " + causa + ".";
    }
    if (!resultado.quitados.empty())
        texto += " Se han borrado de all\xED " + enumerar(resultado.quitados, " y ")
            + " de una exportaci\xF3n anterior, que ya no estaban al d\xED" "a.";
    return texto;
}

bool destino_en_datos(const std::filesystem::path& destino, const std::filesystem::path& datos,
                      const std::vector<std::string>& nombres)
{
    if (dentro_de_carpeta(destino, datos))
        return true;
    // A folder outside the data can still hold a link with one of these names that leads into it,
    // so each full path is resolved too. With no names this gives false.
    return std::any_of(nombres.begin(), nombres.end(), [&](const std::string& nombre) {
        return dentro_de_carpeta(destino / nombre, datos);
    });
}

std::string aviso_destino_en_datos(const std::string& destino)
{
    return "No se puede escribir en \xAB" + destino
        + "\xBB: est\xE1 dentro de la carpeta de datos de Comedal, que guarda solo sus propios "
          "ficheros. Elija un destino fuera de ella.";
}

bool dentro_de_carpeta(const std::filesystem::path& destino, const std::filesystem::path& carpeta)
{
    // weakly_canonical resolves the part of the path that exists and accepts a rest that does not,
    // so a file still to be created can be tested.
    std::error_code error;
    const auto raiz = std::filesystem::weakly_canonical(carpeta, error);
    if (error)
        return false;
    const auto ruta = std::filesystem::weakly_canonical(destino, error);
    if (error)
        return false;
    // Compared component by component, not as text: /a/datos2 is not inside /a/datos, though the
    // string begins the same. Reaching the end of raiz means a match, which includes the folder
    // itself.
    auto u = raiz.begin();
    auto r = ruta.begin();
    for (; u != raiz.end(); ++u, ++r) {
        if (r == ruta.end() || *u != *r)
            return false;
    }
    return true;
}

} // namespace comedal
