// The seven-day weekly base: saving and deleting days, averages and balance.
#pragma once

#include "core/modelo.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace comedal {

enum class GuardarDia {
    guardado,
    insuficiente,  // the day's energy is 0
    repetido,      // that date is stored already, or there is no date
};

// Stores the day's totals under `fecha` in slot siguiente_dia, which moves on
// around the ring. Dates are compared whole after folding, so "5/12/26" is
// not taken for "15/12/26".
GuardarDia guardar_dia(Modelo& modelo, std::string_view fecha);

// The slots shown as rows, in slot order: the non-empty ones.
std::vector<std::size_t> dias_guardados(const Modelo& modelo);

// Deletes the day shown in row `fila`. The other days keep their order of
// saving in slots 0, 1, ..., and siguiente_dia points at the first empty slot,
// so a full base loses its oldest day only at the next save.
void borrar_dia(Modelo& modelo, std::size_t fila);

// The four averages over the stored days (integer division, 0 with no day).
void calcular_medias(Modelo& modelo);

// media_energia - gasto_actividad - gasto_ejercicio.
std::int32_t balance_energetico(const Modelo& modelo);

} // namespace comedal
