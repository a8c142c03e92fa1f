// Rules of the food browser that need no window.
#pragma once

#include "core/modelo.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace comedal {

// The count of foods, never past the table's slots, so that a scan cannot
// read outside it.
std::uint16_t alimentos_en_tabla(const Modelo& modelo);

// Fat-level icon of a food: 0 low, 1 moderate, 2 high.
int icono_grasa(const TAlimento& alimento);

// Indexes of the foods whose category equals `categoria` exactly, in table order.
std::vector<std::uint16_t> alimentos_de_categoria(const Modelo& modelo,
                                                  std::string_view categoria);

// Indexes of the foods whose name contains `patron` by the name rule, in
// table order; empty for an empty pattern.
std::vector<std::uint16_t> buscar_alimentos(const Modelo& modelo, std::string_view patron);

// Index of the last food whose name equals `nombre` exactly (case and accents
// significant); 0 when there is none.
std::uint16_t ultimo_con_nombre(const Modelo& modelo, std::string_view nombre);
// The same, nullopt when there is none.
std::optional<std::uint16_t> buscar_ultimo_con_nombre(const Modelo& modelo,
                                                      std::string_view nombre);

} // namespace comedal
