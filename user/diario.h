// diario.dat, the food diary: one block per day, each line one value,
// Windows-1252 and CR LF (a lone LF also ends a line when reading):
//
//   date (AAAA-MM-DD, as pesos.dat)
//   energy, fat, protein, carbohydrates of the day (4 lines)
//   number of entries
//   per entry: name, grams, energy, fat, protein, carbohydrates (6 lines)
//   optionally, the day's twelve extra nutrients in one line:
//     nutrientes/fibra_g:18.5:1/azucares_g:3.25:0/.../
//   each the column of nutrientes.dat, the total and how many foods lacked it
//   an empty line, which closes the block (or the file's end)
//
// The values are those of the food table on that day, so a later change of a
// food does not rewrite history. A block that does not read is kept as its
// bytes and written back so.
#pragma once

#include "core/modelo.h"
#include "diet/dieta.h"
#include "diet/nutrientes_dia.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace comedal {

// Ten years of days, as the weight history.
constexpr std::size_t capacidad_diario = 3660;

// Energy, fat, protein, carbohydrates: the order of the weekly base.
using Valores = std::array<std::int32_t, 4>;

struct EntradaDiario {
    std::string nombre;
    std::int32_t peso = 0;
    Valores valores{};
};

struct DiaDiario {
    // The block as on disk, closing empty line included; shared with the
    // writer's copies, never changed once made.
    std::shared_ptr<const std::string> bytes;
    // The day number (days since 1970-01-01) when the block reads whole.
    std::optional<std::int32_t> dia;
    Valores totales{};
    std::vector<EntradaDiario> entradas;
    // The twelve as recorded that day; none for a day recorded without them.
    std::optional<TotalesNutrientes> nutrientes;
};

struct Diario {
    // In file order; recorded days go in date order.
    std::vector<DiaDiario> dias;
    // Empty lines of a file that holds no day yet, written back before the
    // first one.
    std::string vacias;
};

Diario leer_diario(std::string_view bytes);
// The file's bytes: every block as it is held.
std::string texto_diario(const Diario& diario);

// The blocks as they stand, cheap to copy; the writer joins them on its own
// thread.
using BloquesDiario = std::vector<std::shared_ptr<const std::string>>;
BloquesDiario bloques_diario(const Diario& diario);
std::string unir_bloques(const BloquesDiario& bloques);

// Today's diet as one day: the diet list's entries with what each adds to the
// totals (the rows of `filas`), and the model's totals.
DiaDiario dia_de_dieta(std::int32_t dia, const Modelo& modelo,
                       const std::vector<FilaDieta>& filas,
                       const TotalesNutrientes* nutrientes = nullptr);

// A day's sixteen as the Nutrientes window and the report show them.
ValoresDia valores_de_dia(const DiaDiario& dia);
// The day's foods and weights, as the diet list holds its own.
std::vector<TEntradaDieta> entradas_de_dieta(const std::vector<EntradaDiario>& entradas);

// A day of the given entries; its totals are their sums.
DiaDiario dia_de_entradas(std::int32_t dia, std::vector<EntradaDiario> entradas,
                          const TotalesNutrientes* nutrientes = nullptr);

// The one rule for a food's name in the file, for the reader and the writer:
// at most 60 bytes, none of them a control character.
bool nombre_de_diario(std::string_view nombre);
// The first entry whose name breaks that rule, if any.
const EntradaDiario* entrada_sin_anotar(const DiaDiario& dia);

// More readable days than the diary keeps: such a file is never written.
bool diario_desbordado(const Diario& diario);

// The readable block of day `dia`, if there is one.
const DiaDiario* buscar_dia(const Diario& diario, std::int32_t dia);

// Puts `nuevo` in place of the readable block of its date, or in date order
// before the first later day. Past the capacity the oldest days go (blocks
// that do not read never go: they are not known to be old); returns how many.
// A day with a name the reader refuses, or an over-full diary, changes nothing.
std::size_t registrar_dia(Diario& diario, DiaDiario nuevo);

// Takes the readable block of day `dia` out; false when there was none.
bool quitar_dia(Diario& diario, std::int32_t dia);

// A food's values for `peso` grams, from what it gave at `peso_base` grams,
// rounded as the diet rounds.
Valores valores_a_peso(const Valores& base, std::int32_t peso_base, std::int32_t peso);

// Blocks that do not read.
std::size_t dias_ilegibles(const Diario& diario);

// The readable days, newest first; a repeated date counts once (the last).
std::vector<const DiaDiario*> dias_recientes(const Diario& diario);

// Of the days newest first, those not after `hoy`: a clock set ahead once does
// not make its day the newest for good.
std::vector<const DiaDiario*> dias_hasta(const std::vector<const DiaDiario*>& recientes,
                                        std::int32_t hoy);

// Averages of the `ultimos` newest readable days (integer division) and how
// many of them reached the recommended energy.
struct MediaDiario {
    std::size_t dias = 0;
    Valores medias{};
    std::size_t por_encima = 0;
};
MediaDiario media_diario(const std::vector<const DiaDiario*>& recientes, std::size_t ultimos,
                         std::int32_t energia_recomendada);

} // namespace comedal
