/*
 * Finds foods by name and uses them to total the diet, add entries to it and look up portions; it
 * also removes entries and computes bar lengths. IndiceNombres stores positions in the model's
 * food table, not copies of the foods, so reconstruir must run again whenever that table changes
 * and before any lookup relies on it. Names are folded both when indexed and when searched, which
 * is what makes the two sides match.
 */
#include "diet/dieta.h"

#include "core/nombres.h"
#include "core/texto.h"
#include "food/navegador.h"

#include <algorithm>

namespace comedal {

void IndiceNombres::reconstruir(const Modelo& modelo)
{
    por_nombre_.clear();
    plegados_.clear();
    // Offsets into the joined names, one more than there are foods: name i runs from inicio_[i] up
    // to inicio_[i + 1]. Folded names "pan" and "leche" give 0, 3, 8.
    inicio_.assign(1, 0);
    const std::uint16_t n = alimentos_en_tabla(modelo);
    por_nombre_.reserve(n);
    inicio_.reserve(n + 1u);
    for (std::uint16_t i = 0; i < n; ++i) {
        std::string plegado = plegar_nombre(modelo.alimentos[i].nombre);
        // Appended before the string is moved into the map as its key.
        plegados_ += plegado;
        inicio_.push_back(static_cast<std::uint32_t>(plegados_.size()));
        por_nombre_[std::move(plegado)].push_back(i);
    }
}

std::vector<std::uint16_t> IndiceNombres::contienen(std::string_view patron) const
{
    std::vector<std::uint16_t> indices;
    // An empty pattern matches no food.
    if (patron.empty())
        return indices;
    const std::string plegado = plegar_nombre(patron);
    const std::string_view todos = plegados_;
    for (std::size_t i = 0; i + 1 < inicio_.size(); ++i) {
        if (contiene_plegado(plegado, todos.substr(inicio_[i], inicio_[i + 1] - inicio_[i])))
            indices.push_back(static_cast<std::uint16_t>(i));
    }
    return indices;
}

// The span points into the index itself, so it must not be kept across a call to reconstruir.
// Positions are in ascending order, so back() is the last food of that name in the table.
std::span<const std::uint16_t> IndiceNombres::buscar(std::string_view nombre) const
{
    const auto hallado = por_nombre_.find(plegar_nombre(nombre));
    if (hallado == por_nombre_.end())
        return {};
    return hallado->second;
}

std::int32_t valor_por_peso(const TAlimento& alimento, std::int32_t peso, Nutriente nutriente)
{
    // Avoids dividing by zero. Otherwise the value scales with weight: 250 for a portion of 100
    // becomes 375 at a weight of 150.
    if (alimento.porcion == 0)
        return 0;
    std::int32_t valor = 0;
    switch (nutriente) {
    case Nutriente::energia:
        valor = alimento.energia;
        break;
    case Nutriente::grasas:
        valor = alimento.grasas;
        break;
    case Nutriente::proteinas:
        valor = alimento.proteinas;
        break;
    case Nutriente::carbohidratos:
        valor = alimento.carbohidratos;
        break;
    }
    return redondear(static_cast<double>(valor) / alimento.porcion * peso);
}

std::optional<std::int32_t> porcion_de(const Modelo& modelo, const IndiceNombres& indice,
                                       std::string_view nombre)
{
    const auto alimentos = indice.buscar(nombre);
    if (alimentos.empty())
        return std::nullopt;
    return modelo.alimentos[alimentos.back()].porcion;
}

std::vector<FilaDieta> calcular_totales(Modelo& modelo, const IndiceNombres& indice)
{
    std::vector<FilaDieta> filas;
    std::int64_t energia = 0, grasas = 0, proteinas = 0, carbohidratos = 0;
    const std::size_t entradas = std::min<std::size_t>(modelo.num_dieta, capacidad_dieta);
    for (std::size_t e = 0; e < entradas; ++e) {
        const TEntradaDieta& entrada = modelo.dieta[e];
        const auto alimentos = indice.buscar(entrada.nombre);
        if (alimentos.empty())
            continue;
        const TAlimento& ultimo = modelo.alimentos[alimentos.back()];
        // When three foods share the name, the entry counts three times the last one's values,
        // each rounded before multiplying, while filas gets one row for each food.
        const std::int64_t veces = static_cast<std::int64_t>(alimentos.size());
        energia += veces * valor_por_peso(ultimo, entrada.peso, Nutriente::energia);
        carbohidratos += veces * valor_por_peso(ultimo, entrada.peso, Nutriente::carbohidratos);
        proteinas += veces * valor_por_peso(ultimo, entrada.peso, Nutriente::proteinas);
        grasas += veces * valor_por_peso(ultimo, entrada.peso, Nutriente::grasas);
        for (std::uint16_t a : alimentos)
            filas.push_back({static_cast<std::uint16_t>(e), a});
    }
    modelo.total_energia = saturar(energia);
    modelo.total_grasas = saturar(grasas);
    modelo.total_proteinas = saturar(proteinas);
    modelo.total_carbohidratos = saturar(carbohidratos);
    return filas;
}

bool anadir_a_dieta(Modelo& modelo, const IndiceNombres& indice, std::string_view nombre,
                    std::int32_t peso)
{
    const auto alimentos = indice.buscar(nombre);
    for (std::uint16_t a : alimentos) {
        // A name held by several foods stops at the last free slot.
        if (modelo.num_dieta >= capacidad_dieta)
            break;
        // Stores the food's own spelling from the table, not the text that was searched for.
        modelo.dieta[modelo.num_dieta] = {modelo.alimentos[a].nombre.str(), peso};
        ++modelo.num_dieta;
    }
    // True means the name was found, even if a full list took none of its foods.
    return !alimentos.empty();
}

void quitar_de_dieta(Modelo& modelo, std::size_t i)
{
    const std::size_t n = std::min<std::size_t>(modelo.num_dieta, capacidad_dieta);
    if (i >= n)
        return;
    // Closes the gap in order: removing entry 1 of 4 moves 2 and 3 down one place, then the
    // vacated slot 3 is cleared.
    std::move(modelo.dieta.begin() + static_cast<std::ptrdiff_t>(i) + 1,
              modelo.dieta.begin() + static_cast<std::ptrdiff_t>(n),
              modelo.dieta.begin() + static_cast<std::ptrdiff_t>(i));
    modelo.dieta[n - 1] = {};
    modelo.num_dieta = static_cast<std::uint16_t>(n - 1);
}

std::optional<int> largo_barra(std::int32_t total, std::int32_t recomendacion, int ancho)
{
    if (total <= 0)
        return std::nullopt;
    // From -1 down, the divisor below would be zero or negative, so the bar takes the full width.
    if (recomendacion <= -1)
        return ancho;
    // The added 1 lets a recommendation of 0 divide. With a width of 200, a recommendation of 1999
    // and a total of 1000, the length is 200 / 2000 * 1000 = 100.
    const std::int32_t largo =
        redondear(static_cast<double>(ancho) / (static_cast<double>(recomendacion) + 1) * total);
    // Anything past the right edge is cut there anyway.
    return std::min(largo, 1000000);
}

} // namespace comedal
