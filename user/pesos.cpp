/*
 * Converts the weight history between file bytes and dated entries in whole grams, records weights
 * and works out seven-day means. leer_pesos parses the lines, registrar_peso changes the entries
 * in memory and texto_pesos joins them again, while puntos_pesos only reads them. Each entry
 * carries its text beside the parsed values, so a line that does not parse survives reading and
 * writing. File access is left to the caller.
 */
#include "user/pesos.h"

#include "core/texto.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace comedal {

namespace {

using namespace std::chrono;

// Digits only: a sign or a space rejects the whole date. Callers pass at most four characters, so
// valor cannot overflow.
std::optional<int> cifras(std::string_view texto)
{
    if (texto.empty())
        return std::nullopt;
    int valor = 0;
    for (char c : texto) {
        if (c < '0' || c > '9')
            return std::nullopt;
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

std::string dos_cifras(unsigned valor)
{
    return std::string{static_cast<char>('0' + valor / 10 % 10),
                       static_cast<char>('0' + valor % 10)};
}

std::string linea_de(std::int32_t dia, std::int32_t gramos)
{
    return fecha_de_dia(dia) + ";" + texto_de_gramos(gramos);
}

EntradaPeso entrada_de_linea(std::string_view linea)
{
    EntradaPeso entrada;
    entrada.linea = linea;
    const std::size_t separador = linea.find(';');
    if (separador == std::string_view::npos)
        return entrada;
    // Both halves must parse or neither is kept: "2024-03-05;70,5" gives day 19787 and 70500 g,
    // while a bad weight leaves the day empty too, so the line counts as undated.
    const auto dia = dia_de_fecha(linea.substr(0, separador));
    const auto gramos = gramos_de_texto(linea.substr(separador + 1), ',');
    if (dia && gramos) {
        entrada.dia = dia;
        entrada.gramos = *gramos;
    }
    return entrada;
}

} // namespace

std::optional<std::int32_t> dia_de_fecha(std::string_view fecha)
{
    if (fecha.size() != 10 || fecha[4] != '-' || fecha[7] != '-')
        return std::nullopt;
    const auto anio = cifras(fecha.substr(0, 4));
    const auto mes = cifras(fecha.substr(5, 2));
    const auto dia = cifras(fecha.substr(8, 2));
    if (!anio || !mes || !dia)
        return std::nullopt;
    const year_month_day fecha_civil{year{*anio}, month{static_cast<unsigned>(*mes)},
                                     day{static_cast<unsigned>(*dia)}};
    // Turns away month 13 as well as 2023-02-29, which sys_days would otherwise count on into 1
    // March.
    if (!fecha_civil.ok())
        return std::nullopt;
    return static_cast<std::int32_t>(sys_days{fecha_civil}.time_since_epoch().count());
}

std::string fecha_de_dia(std::int32_t dia)
{
    const year_month_day fecha{sys_days{days{dia}}};
    const int anio = static_cast<int>(fecha.year());
    // dos_cifras keeps the last two digits of its number, so the year goes out as two pairs: 2024
    // gives "20", then "24".
    return dos_cifras(static_cast<unsigned>(anio / 100)) + dos_cifras(static_cast<unsigned>(anio))
        + "-" + dos_cifras(static_cast<unsigned>(fecha.month())) + "-"
        + dos_cifras(static_cast<unsigned>(fecha.day()));
}

std::optional<std::int32_t> gramos_de_texto(std::string_view peso, char separador)
{
    const auto kilos = decimal_de_texto(peso, separador);
    if (!kilos || !std::isfinite(*kilos) || *kilos <= 0 || *kilos >= 10000)
        return std::nullopt;
    // The limit just checked keeps this at 10000000 g at most, well inside 32 bits. The second
    // test is for weights that round away: 0,0001 kg is above 0 but only 0.1 g.
    const std::int32_t gramos = redondear(*kilos * 1000);
    if (gramos <= 0)
        return std::nullopt;
    return gramos;
}

std::string texto_de_gramos(std::int32_t gramos)
{
    std::string texto = entero_a_texto(gramos / 1000);
    // Adding 1000 and cutting the first digit keeps leading zeros: 70050 g gives 1050, "050", then
    // "05", so "70,05". For 70000 g no decimals remain and no comma is written.
    std::string decimales = entero_a_texto(1000 + gramos % 1000).substr(1);
    while (!decimales.empty() && decimales.back() == '0')
        decimales.pop_back();
    if (!decimales.empty())
        texto += "," + decimales;
    return texto;
}

HistorialPesos leer_pesos(std::string_view bytes)
{
    HistorialPesos historial;
    while (!bytes.empty()) {
        std::size_t fin = bytes.find('\n');
        std::size_t siguiente = bytes.size();
        if (fin == std::string_view::npos) {
            fin = bytes.size();
        } else {
            siguiente = fin + 1;
            if (fin > 0 && bytes[fin - 1] == '\r')
                --fin;
        }
        historial.entradas.push_back(entrada_de_linea(bytes.substr(0, fin)));
        bytes.remove_prefix(siguiente);
    }
    return historial;
}

std::string texto_pesos(const HistorialPesos& historial)
{
    std::string salida;
    for (const EntradaPeso& entrada : historial.entradas) {
        salida += entrada.linea;
        salida += "\r\n";
    }
    return salida;
}

std::size_t registrar_peso(HistorialPesos& historial, std::int32_t dia, std::int32_t gramos)
{
    auto& entradas = historial.entradas;
    // An empty day equals no number and sorts below them all, so undated lines never match here
    // and are passed over in the search for a later day.
    const auto mismo_dia = std::find_if(entradas.begin(), entradas.end(),
                                        [dia](const EntradaPeso& e) { return e.dia == dia; });
    if (mismo_dia != entradas.end()) {
        *mismo_dia = EntradaPeso{linea_de(dia, gramos), dia, gramos};
        return 0;
    }
    // Before the first later day, so a clock set back keeps the file in order.
    const auto despues = std::find_if(entradas.begin(), entradas.end(),
                                      [dia](const EntradaPeso& e) { return e.dia > dia; });
    entradas.insert(despues, EntradaPeso{linea_de(dia, gramos), dia, gramos});

    std::size_t fechadas = static_cast<std::size_t>(
        std::count_if(entradas.begin(), entradas.end(),
                      [](const EntradaPeso& e) { return e.dia.has_value(); }));
    std::size_t quitadas = 0;
    // Lines without a date are never dropped: they are not known to be old.
    for (; fechadas > capacidad_pesos; --fechadas, ++quitadas) {
        // Dated entries compare before undated ones, so the minimum is the oldest dated line; one
        // must exist while fechadas exceeds the capacity. The weight just recorded goes itself if
        // it is the oldest.
        const auto mas_antigua = std::min_element(
            entradas.begin(), entradas.end(), [](const EntradaPeso& a, const EntradaPeso& b) {
                return a.dia.has_value() && (!b.dia || *a.dia < *b.dia);
            });
        entradas.erase(mas_antigua);
    }
    return quitadas;
}

std::vector<PuntoPeso> puntos_pesos(const HistorialPesos& historial)
{
    std::map<std::int32_t, std::int32_t> por_dia;
    for (const EntradaPeso& entrada : historial.entradas)
        if (entrada.dia)
            por_dia[*entrada.dia] = entrada.gramos;
    std::vector<PuntoPeso> puntos;
    puntos.reserve(por_dia.size());
    for (const auto& [dia, gramos] : por_dia)
        puntos.push_back({dia, gramos, 0});
    // A window over the last seven calendar days, moved along once.
    std::size_t desde = 0;
    double suma = 0;
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        // The map has left one point per day in rising order, which the window relies on. With
        // days 1, 3 and 8, reaching 8 drops day 1 and divides by the two entries left, not by
        // seven. A point never drops itself, so the divisor is at least 1.
        suma += puntos[i].gramos;
        while (puntos[desde].dia <= puntos[i].dia - 7)
            suma -= puntos[desde++].gramos;
        puntos[i].media_gramos = suma / static_cast<double>(i + 1 - desde);
    }
    return puntos;
}

} // namespace comedal
