/*
 * Reads the table of references and sets a day's sixteen values against it. A single numbering
 * joins the parts: 0 to 3 are the food table's four values and 4 + n is extra nutrient n, so a
 * reference row's valor leads straight to its figure. Totals come from diet or diary entries by
 * way of the name index, are carried in ValoresDia, and end either as one day's figures or as
 * means over several days. A value that is lacking is counted beside the total, not treated as a
 * known zero.
 */
#include "diet/nutrientes_dia.h"

#include "diet/dieta.h"
#include "food/nutrientes.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace comedal {

namespace {

constexpr std::array<std::string_view, 4> claves_cuatro = {
    "energia_kcal", "grasas_g", "proteinas_g", "carbohidratos_g"};

// Empty cells are kept: "a", tab, "b", tab gives three cells, the last one empty. The cells are
// views into linea and hold only while its text does.
std::vector<std::string_view> celdas_de(std::string_view linea)
{
    std::vector<std::string_view> celdas;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t tab = linea.find('\t', inicio);
        // Without a further tab, npos - inicio is still larger than what remains, and substr cuts
        // it to the end of the line.
        celdas.push_back(linea.substr(inicio, tab - inicio));
        if (tab == std::string_view::npos)
            return celdas;
        inicio = tab + 1;
    }
}

std::optional<std::size_t> valor_de_clave(std::string_view clave)
{
    for (std::size_t i = 0; i < claves_cuatro.size(); ++i) {
        if (claves_cuatro[i] == clave)
            return i;
    }
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        if (columnas_nutrientes[n] == clave)
            return 4 + n;
    }
    return std::nullopt;
}

} // namespace

// The first bad row ends the reading with an empty list. error is written only on failure, so a
// caller that tests it must pass it in empty.
std::vector<ReferenciaNutriente> leer_referencias(std::string_view tsv, std::string& error)
{
    std::vector<ReferenciaNutriente> filas;
    std::array<bool, num_valores_dia> visto{};
    std::size_t numero = 0;
    bool cabecera = true;
    for (std::size_t inicio = 0; inicio < tsv.size();) {
        std::size_t fin = tsv.find('\n', inicio);
        if (fin == std::string_view::npos)
            fin = tsv.size();
        std::string_view linea = tsv.substr(inicio, fin - inicio);
        // With no final newline this becomes size + 1, which ends the loop just as size does.
        inicio = fin + 1;
        // Counts the heading and blank lines too, so the number in a message is the line a text
        // editor shows.
        ++numero;
        if (!linea.empty() && linea.back() == '\r')
            linea.remove_suffix(1);
        // The exchange comes first in the condition so that the first line is dropped whatever it
        // holds, even when it is blank.
        if (std::exchange(cabecera, false) || linea.empty())
            continue;
        const auto celdas = celdas_de(linea);
        const std::string donde = "fila " + std::to_string(numero) + ": ";
        if (celdas.size() != 6) {
            error = donde + "hacen falta 6 columnas";
            return {};
        }
        const auto valor = valor_de_clave(celdas[0]);
        if (!valor || visto[*valor]) {
            error = donde + "clave desconocida o repetida";
            return {};
        }
        visto[*valor] = true;
        ReferenciaNutriente fila;
        fila.clave = std::string(celdas[0]);
        fila.nombre = std::string(celdas[1]);
        fila.unidad = std::string(celdas[2]);
        const auto [final, fallo] = std::from_chars(
            celdas[3].data(), celdas[3].data() + celdas[3].size(), fila.referencia);
        // The number must fill the whole cell: "12,5" stops at the comma and is refused. Writing
        // !(x > 0) rather than x <= 0 also refuses NaN, and a zero would later be a divisor in
        // figuras_nutrientes.
        if (fallo != std::errc() || final != celdas[3].data() + celdas[3].size()
            || !(fila.referencia > 0)) {
            error = donde + "la referencia no es un número positivo";
            return {};
        }
        // The comparison is byte by byte with the accented UTF-8 words, so a spelling without the
        // accent or with a capital is refused.
        if (celdas[4] != "m\xC3\xADnimo" && celdas[4] != "m\xC3\xA1ximo") {
            error = donde + "el límite es «mínimo» o «máximo»";
            return {};
        }
        fila.maximo = celdas[4] == "m\xC3\xA1ximo";
        fila.fuente = std::string(celdas[5]);
        fila.valor = *valor;
        filas.push_back(std::move(fila));
    }
    // Repeated keys were refused above, so a full visto means exactly one row for each of the
    // sixteen values.
    if (std::find(visto.begin(), visto.end(), false) != visto.end()) {
        error = "falta algún nutriente";
        return {};
    }
    return filas;
}

namespace {

// `valores` per 100 g, none when the food has none; 0 g brings nothing.
std::array<std::optional<double>, num_nutrientes>
aporta_de(const std::optional<ValoresNutrientes>& valores, std::int32_t peso)
{
    std::array<std::optional<double>, num_nutrientes> aporta{};
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        // Weight is tested before the values, so 0 g gives a known 0 even for a food without data.
        // Otherwise 5 per 100 g at 250 g gives 12.5, and an unknown value stays nullopt.
        if (peso == 0)
            aporta[n] = 0.0;
        else if (valores && valores->conocido(n))
            aporta[n] = valores->valor[n] * peso / 100.0;
    }
    return aporta;
}

} // namespace

// fila holds positions in the diet and the food table, so it must come from the model as it stands
// now; after either changes, the rows have to be computed again.
std::array<std::optional<double>, num_nutrientes>
nutrientes_de_fila(const Modelo& modelo, const FilaDieta& fila)
{
    return aporta_de(nutrientes_de(modelo.nutrientes, modelo.alimentos[fila.alimento].nombre),
                     modelo.dieta[fila.entrada].peso);
}

std::array<std::optional<double>, num_nutrientes>
nutrientes_de_entrada(const Modelo& modelo, const IndiceNombres& indice,
                      const TEntradaDieta& entrada)
{
    const auto alimentos = indice.buscar(entrada.nombre);
    std::optional<ValoresNutrientes> valores;
    // buscar gives table order, so back() is the last food of that name, the same one the totals
    // use.
    if (!alimentos.empty())
        valores = nutrientes_de(modelo.nutrientes, modelo.alimentos[alimentos.back()].nombre);
    return aporta_de(valores, entrada.peso);
}

TotalesNutrientes totales_nutrientes(const Modelo& modelo, const IndiceNombres& indice)
{
    // Keeps the span inside the diet array even if the stored count exceeds its capacity.
    const std::size_t entradas = std::min<std::size_t>(modelo.num_dieta, capacidad_dieta);
    return totales_nutrientes(modelo, indice, {modelo.dieta.data(), entradas}, false);
}

TotalesNutrientes totales_nutrientes(const Modelo& modelo, const IndiceNombres& indice,
                                     std::span<const TEntradaDieta> entradas,
                                     bool ausente_sin_valor)
{
    TotalesNutrientes totales;
    for (const TEntradaDieta& entrada : entradas) {
        if (entrada.peso == 0)
            continue;
        const auto alimentos = indice.buscar(entrada.nombre);
        if (alimentos.empty() && !ausente_sin_valor)
            continue;
        // An absent food that gets this far counts once. Two foods of the same name count twice:
        // at 3 per 100 g, an entry of 200 g adds 2 x 6 = 12, or 2 to sin_valor if the value is
        // unknown.
        const auto veces = static_cast<std::uint16_t>(std::max<std::size_t>(alimentos.size(), 1));
        std::optional<ValoresNutrientes> valores;
        if (!alimentos.empty())
            valores = nutrientes_de(modelo.nutrientes, modelo.alimentos[alimentos.back()].nombre);
        for (std::size_t n = 0; n < num_nutrientes; ++n) {
            if (valores && valores->conocido(n))
                totales.total[n] += veces * (valores->valor[n] * entrada.peso / 100.0);
            else
                totales.sin_valor[n] = static_cast<std::uint16_t>(totales.sin_valor[n] + veces);
        }
    }
    return totales;
}

std::vector<FiguraNutriente> figuras_nutrientes(
    const std::vector<ReferenciaNutriente>& referencias, const ValoresDia& dia,
    const std::optional<std::array<std::int32_t, 4>>& propias)
{
    std::vector<FiguraNutriente> figuras;
    figuras.reserve(referencias.size());
    for (const ReferenciaNutriente& referencia : referencias) {
        FiguraNutriente figura;
        // Points into referencias, so that vector must outlive the figures and must not be changed
        // meanwhile.
        figura.referencia = &referencia;
        if (referencia.valor < 4) {
            figura.total = dia.cuatro[referencia.valor];
            if (propias)
                figura.propia = (*propias)[referencia.valor];
        } else if (dia.con_extra) {
            const std::size_t n = referencia.valor - 4;
            figura.total = dia.extra.total[n];
            figura.sin_valor = dia.extra.sin_valor[n];
        } else {
            figura.desconocido = true;
        }
        figura.parte = figura.total / referencia.referencia;
        // Reaching a maximum exactly is not exceeding it: 20 of 20 gives 1.0 and passes, 30 of 20
        // gives 1.5 and is marked. An unknown figure keeps total 0 and is not marked.
        figura.excedido = referencia.maximo && figura.parte > 1.0;
        figuras.push_back(figura);
    }
    return figuras;
}

MediaNutrientes media_nutrientes(const std::vector<ValoresDia>& dias)
{
    MediaNutrientes media;
    media.dias = dias.size();
    if (dias.empty())
        return media;
    std::array<double, num_valores_dia> suma{};
    for (const ValoresDia& dia : dias) {
        for (std::size_t v = 0; v < 4; ++v)
            suma[v] += dia.cuatro[v];
        for (std::size_t n = 0; n < num_nutrientes; ++n) {
            // A day without the twelve adds nothing here yet still counts in the divisor. Totals
            // of 10 and 20 plus one such day average 30 / 3 = 10, with one incomplete day noted.
            // The first four values have no such case, so their incomplete counts stay 0.
            if (dia.con_extra)
                suma[4 + n] += dia.extra.total[n];
            if (!dia.con_extra || dia.extra.sin_valor[n] > 0)
                ++media.dias_incompletos[4 + n];
        }
    }
    for (std::size_t v = 0; v < num_valores_dia; ++v)
        media.media[v] = suma[v] / static_cast<double>(dias.size());
    return media;
}

} // namespace comedal
