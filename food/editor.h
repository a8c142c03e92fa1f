// Rules of the food editor that need no window.
#pragma once

#include "core/modelo.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace comedal {

// Why the editor will not store a food under these texts. Each field of
// bda.dat ends at a "/" and an empty one cannot be told from its neighbour,
// so such a food would not read back as it was stored.
enum class Rechazo { ninguno, nombre, categoria };
Rechazo rechazo_alimento(std::string_view nombre, std::string_view categoria);

// The editor leaves the table's last slot free.
bool cabe_otro_alimento(const Modelo& modelo);

// Appends `alimento` with its texts cut to their stored lengths; false,
// changing nothing, when it does not fit.
bool anadir_alimento(Modelo& modelo, const TAlimento& alimento);

// Overwrites the first food named exactly `nombre` with `alimento` (texts
// cut); its index, or nullopt when no food has that name.
std::optional<std::uint16_t> modificar_alimento(Modelo& modelo, std::string_view nombre,
                                                const TAlimento& alimento);

// Removes the food at `indice`, moving the later ones down one place and
// leaving the freed last place empty. False when `indice` holds no food.
bool eliminar_alimento(Modelo& modelo, std::uint16_t indice);

} // namespace comedal
