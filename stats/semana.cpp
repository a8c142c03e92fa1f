/*
 * Keeps a small ring of saved days inside Modelo and derives the averages and the energy balance
 * from it. siguiente_dia is the slot written next, and an empty date marks a free slot. After
 * saving or deleting, calcular_medias has to run before balance_energetico, which reads the stored
 * average.
 */
#include "stats/semana.h"

#include "core/nombres.h"
#include "core/texto.h"

#include <algorithm>

namespace comedal {

namespace {

bool vacio(const TDiaSemana& dia)
{
    return dia.fecha.empty();
}

} // namespace

GuardarDia guardar_dia(Modelo& modelo, std::string_view fecha)
{
    if (modelo.total_energia == 0)
        return GuardarDia::insuficiente;
    // The cut date is both compared and stored, so the check sees exactly what will be kept.
    const std::string guardada = recortar(fecha, max_fecha);
    if (guardada.empty())
        return GuardarDia::repetido;
    for (const TDiaSemana& dia : modelo.base_semanal) {
        if (mismo_nombre(guardada, dia.fecha))
            return GuardarDia::repetido;
    }
    // An index outside the ring falls back to slot 0.
    const std::size_t slot =
        modelo.siguiente_dia >= 0 && modelo.siguiente_dia < static_cast<std::int32_t>(dias_semana)
            ? static_cast<std::size_t>(modelo.siguiente_dia)
            : 0;
    modelo.base_semanal[slot] = {guardada, modelo.total_energia, modelo.total_grasas,
                                 modelo.total_proteinas, modelo.total_carbohidratos};
    // After slot 6 comes (6 + 1) % 7 = 0, so a full ring overwrites its oldest day.
    modelo.siguiente_dia = static_cast<std::int32_t>((slot + 1) % dias_semana);
    return GuardarDia::guardado;
}

std::vector<std::size_t> dias_guardados(const Modelo& modelo)
{
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < dias_semana; ++i) {
        if (!vacio(modelo.base_semanal[i]))
            slots.push_back(i);
    }
    return slots;
}

void borrar_dia(Modelo& modelo, std::size_t fila)
{
    const std::vector<std::size_t> slots = dias_guardados(modelo);
    if (fila >= slots.size())
        return;
    const std::size_t borrado = slots[fila];
    // Oldest first: a full ring starts at siguiente_dia, a filling one at 0.
    const bool lleno = slots.size() == dias_semana;
    const std::size_t inicio = lleno && modelo.siguiente_dia >= 0
            && modelo.siguiente_dia < static_cast<std::int32_t>(dias_semana)
        ? static_cast<std::size_t>(modelo.siguiente_dia)
        : 0;
    // For a full ring with siguiente_dia 3 and slot 4 deleted, slots 3, 5, 6, 0, 1, 2 move to 0 to
    // 5 and siguiente_dia becomes 6.
    std::vector<TDiaSemana> quedan;
    for (std::size_t k = 0; k < dias_semana; ++k) {
        const std::size_t i = (inicio + k) % dias_semana;
        if (i != borrado && !vacio(modelo.base_semanal[i]))
            quedan.push_back(modelo.base_semanal[i]);
    }
    for (std::size_t i = 0; i < dias_semana; ++i)
        modelo.base_semanal[i] = i < quedan.size() ? quedan[i] : TDiaSemana{};
    // At least one day has gone, so this stays below dias_semana.
    modelo.siguiente_dia = static_cast<std::int32_t>(quedan.size());
}

void calcular_medias(Modelo& modelo)
{
    std::int64_t energia = 0, grasas = 0, proteinas = 0, carbohidratos = 0, dias = 0;
    for (const TDiaSemana& dia : modelo.base_semanal) {
        if (vacio(dia))
            continue;
        ++dias;
        energia += dia.energia;
        grasas += dia.grasas;
        proteinas += dia.proteinas;
        carbohidratos += dia.carbohidratos;
    }
    // With no day stored the sums are 0, and dividing by 1 gives averages of 0.
    dias = std::max<std::int64_t>(dias, 1);
    modelo.media_energia = saturar(energia / dias);
    modelo.media_grasas = saturar(grasas / dias);
    modelo.media_proteinas = saturar(proteinas / dias);
    modelo.media_carbohidratos = saturar(carbohidratos / dias);
}

std::int32_t balance_energetico(const Modelo& modelo)
{
    // Positive means surplus. The 64-bit difference cannot overflow before saturar brings it into
    // range.
    return saturar(std::int64_t{modelo.media_energia} - modelo.gasto_actividad
                   - modelo.gasto_ejercicio);
}

} // namespace comedal
