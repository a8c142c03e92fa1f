// The day's diet: lookups of foods by name, totals and the bar scale.
#pragma once

#include "core/modelo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace comedal {

// The food table indexed by folded name. Rebuilt after every change of the
// table, so a lookup finds what a scan of the table in order would find.
class IndiceNombres {
public:
    void reconstruir(const Modelo& modelo);
    // Indexes of the foods whose name equals `nombre` after folding, in table
    // order; empty when none does.
    std::span<const std::uint16_t> buscar(std::string_view nombre) const;
    // What buscar_alimentos finds, over the names folded once at rebuilding.
    std::vector<std::uint16_t> contienen(std::string_view patron) const;

private:
    std::unordered_map<std::string, std::vector<std::uint16_t>> por_nombre_;
    // Every folded name in table order, one after the other; food i's name
    // runs from inicio_[i] to inicio_[i + 1].
    std::string plegados_;
    std::vector<std::uint32_t> inicio_;
};

enum class Nutriente { energia, grasas, proteinas, carbohidratos };

// The food's value of a nutrient for `peso` grams: value / portion x weight in
// floating point, nearest integer with ties to even. A portion of 0 gives 0.
std::int32_t valor_por_peso(const TAlimento& alimento, std::int32_t peso, Nutriente nutriente);

// Portion of the last food named `nombre`; nullopt when none is.
std::optional<std::int32_t> porcion_de(const Modelo& modelo, const IndiceNombres& indice,
                                       std::string_view nombre);

// One row of the diet list: the entry it shows and the icon of the food it
// matched. An entry that matches n foods shows n rows; one that matches none
// shows none.
struct FilaDieta {
    std::uint16_t entrada;
    std::uint16_t alimento;
};

// What the diary and the nutrients read of the main window's diet: the model,
// its name index and the rows of the diet list as calcular_dieta left them.
struct VistaDieta {
    std::function<Modelo&()> modelo;
    std::function<const IndiceNombres&()> indice;
    std::function<const std::vector<FilaDieta>&()> filas;
};

// Rows and the four totals (model's total_*); each row adds the values of the
// last food of its entry's name, as a scan of the table would.
std::vector<FilaDieta> calcular_totales(Modelo& modelo, const IndiceNombres& indice);

// Appends one entry per food named like `nombre` (the food's own name), while
// the diet has room; false when no food matched.
bool anadir_a_dieta(Modelo& modelo, const IndiceNombres& indice, std::string_view nombre,
                    std::int32_t peso);

// Removes entry `i` from the diet, moving the later ones down.
void quitar_de_dieta(Modelo& modelo, std::size_t i);

// Length in pixels of a bar whose full width `ancho` stands for the
// recommendation; nullopt when no bar is drawn (total 0 or less). A
// recommendation of -1 or below, which leaves no scale, fills the row.
std::optional<int> largo_barra(std::int32_t total, std::int32_t recomendacion, int ancho);

} // namespace comedal
