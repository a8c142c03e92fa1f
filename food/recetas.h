// Recipes: dishes built from foods of the table, kept in recetas.dat beside
// bda.dat, and what a dish's food holds per portion.
#pragma once

#include "core/modelo.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace comedal {

class IndiceNombres;

struct Ingrediente {
    std::string nombre;  // the food's name as the table writes it
    std::int32_t gramos = 0;
};

struct Receta {
    std::string nombre;
    std::string categoria;
    std::int32_t porcion = 0;
    // Weight of the finished dish; 0 means the sum of the ingredients' grams.
    std::int32_t peso_final = 0;
    std::vector<Ingrediente> ingredientes;
};

// recetas.dat block by block, in file order. A block that does not read is
// kept as its bytes, to be written back where it was.
struct Recetario {
    std::vector<std::variant<Receta, std::string>> bloques;
};

// Largest grams, portion or finished weight a recipe holds.
constexpr std::int32_t max_gramos_receta = 999999;

// Any bytes: blocks are lines up to an empty line. A block reads when it has
// a name, a category, a portion and a finished weight, then "grams/name"
// lines, each within its limits.
Recetario leer_recetas(std::string_view bytes);
// Windows-1252, CR LF, an empty line after each block.
std::string texto_recetas(const Recetario& recetario);

struct LecturaRecetas {
    enum class Estado { leido, no_existe, ilegible };
    Estado estado = Estado::leido;
    Recetario recetario;
    std::string mensaje;  // Windows-1252, for the error box when ilegible
};
// recetas.dat in `carpeta`.
LecturaRecetas cargar_recetas(const std::filesystem::path& carpeta);
// Replaces recetas.dat in `carpeta` atomically; empty text or the reason.
std::string guardar_recetas(const std::filesystem::path& carpeta, const Recetario& recetario);

// The first recipe named exactly `nombre`, or null.
const Receta* buscar_receta(const Recetario& recetario, std::string_view nombre);
// Replaces the first recipe of that name, or adds it after the others.
void poner_receta_en(Recetario& recetario, const Receta& receta);
// The food that a recipe named `nombre` stores its dish in: the one named
// exactly so, else the last that folds like it (the one the diet counts), so
// that a dish never becomes a second food named like one already there.
std::optional<std::uint16_t> alimento_de_receta(const Modelo& modelo, const IndiceNombres& indice,
                                                std::string_view nombre);
// Names of the recipes that read, in file order.
std::vector<std::string> nombres_recetas(const Recetario& recetario);

// Energy, fat, protein and carbohydrates, unrounded.
struct ValoresPlato {
    double energia = 0;
    double grasas = 0;
    double proteinas = 0;
    double carbohidratos = 0;
};

struct CalculoReceta {
    // What each ingredient brings; nullopt when no food has its name.
    std::vector<std::optional<ValoresPlato>> por_ingrediente;
    ValoresPlato total;
    // The finished weight, or the sum of the grams when it is 0.
    std::int64_t peso = 0;
    // The dish's food: the name, category and portion of the recipe and the
    // values per portion, whole numbers (0 when the weight is not positive).
    TAlimento alimento;
};

// The dish from the food table as it is now. An ingredient is the last food
// whose name matches (as the diet finds them) and brings value / portion x
// grams (nothing with a portion of 0); the totals are added in row order; a
// value per portion is total x portion / weight, nearest integer, ties to even.
// scripts/generar_bda.py computes the shipped dishes by this same rule.
CalculoReceta calcular_receta(const Receta& receta, const Modelo& modelo,
                              const IndiceNombres& indice);

// Names of a chain of recipes that leads from `receta` back to itself
// (the recipe's name first and last), or empty when there is none. Other
// dishes are followed through the recipes of `recetario`; the recipe of
// `receta`'s name there is replaced by `receta`.
std::vector<std::string> ciclo_receta(const Receta& receta, const Recetario& recetario);

} // namespace comedal
