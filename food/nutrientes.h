// nutrientes.dat: twelve more nutrients per 100 g of each food, beside
// bda.dat. Windows-1252, CR LF, every field followed by "/"; a first line
// names the columns, then one line per food keyed by its name. An empty
// field is unknown.
#pragma once

#include "core/modelo.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace comedal {

class IndiceNombres;
struct Receta;

// The columns a reader knows, in ValoresNutrientes order.
extern const std::array<std::string_view, num_nutrientes> columnas_nutrientes;

// The header of a new file: "nombre/" and the twelve columns.
std::string cabecera_nutrientes();

struct LecturaNutrientes {
    enum class Estado {
        leido,      // read; lines that did not read are kept in the table
        no_existe,  // no extra nutrients, not an error
        ilegible,   // exists but could not be read whole: never written over
    };
    Estado estado = Estado::leido;
    std::size_t lineas_malas = 0;
    std::string mensaje;  // Windows-1252, for the error box
};

// Any bytes. A first line that does not start with the column "nombre" makes
// the whole file unreadable: none of it could be told apart.
LecturaNutrientes leer_nutrientes(std::string_view bytes, TablaNutrientes& tabla);
// The header and every line, CR LF; lines are written back as they were
// unless they were changed.
std::string texto_nutrientes(const TablaNutrientes& tabla);

// nutrientes.dat in `carpeta`; the table is empty unless it was read.
LecturaNutrientes cargar_nutrientes(const std::filesystem::path& carpeta,
                                    TablaNutrientes& tabla);

// nutrientes.dat of a folder read on a thread of its own while the program
// starts, before the folder is the program's. The window takes it once it
// holds the folder; a file replaced or changed since is read again, so what
// another window saved in between is never lost.
class NutrientesAnticipados {
public:
    explicit NutrientesAnticipados(std::filesystem::path carpeta);
    ~NutrientesAnticipados();
    NutrientesAnticipados(const NutrientesAnticipados&) = delete;
    NutrientesAnticipados& operator=(const NutrientesAnticipados&) = delete;

    // Until the read is done.
    void esperar();
    // What cargar_nutrientes would give now; a second call reads again.
    LecturaNutrientes tomar(TablaNutrientes& tabla);

    // What tells a file from one that replaced or changed it.
    struct Firma {
        bool existe = false;
        std::uint64_t dispositivo = 0;
        std::uint64_t nodo = 0;
        std::int64_t largo = 0;
        std::int64_t modificado_ns = 0;
        std::int64_t cambiado_ns = 0;
        bool operator==(const Firma&) const = default;
    };

private:
    std::filesystem::path carpeta_;
    std::optional<Firma> firma_;  // none when the file could not be looked at
    TablaNutrientes tabla_;
    LecturaNutrientes lectura_;
    bool tomado_ = false;
    std::thread hilo_;  // last: it starts once the rest is made
};

// The values of a food by its exact name, or none when it has no line.
std::optional<ValoresNutrientes> nutrientes_de(const TablaNutrientes& tabla,
                                               std::string_view nombre);
// The last line read of a food by its exact name, or null.
const TablaNutrientes::Linea* linea_del_alimento(const TablaNutrientes& tabla,
                                                 std::string_view nombre);
// True when no line names a food: no extra nutrients to show or record.
bool sin_nutrientes(const TablaNutrientes& tabla);

// Sets the twelve of a food: its line is rewritten in place (columns the
// reader does not know kept), or a line is added at the end.
void poner_nutrientes(TablaNutrientes& tabla, std::string_view nombre,
                      const ValoresNutrientes& valores);
// Removes the food's line(s); false when it had none.
bool quitar_nutrientes(TablaNutrientes& tabla, std::string_view nombre);

// A value as the file writes it: decimal point, no trailing zeros.
std::string texto_valor_nutriente(double valor);
// A value as a person types it (decimal point or comma); nullopt when it is
// not a number of zero or more.
std::optional<double> valor_nutriente_de_texto(std::string_view texto);

// A dish's twelve per 100 g from its ingredients by the recipes' rule: each
// ingredient brings value x grams / 100, the sum is divided by the finished
// weight (or the sum of the grams). An ingredient the table lacks, or whose
// value is unknown, makes that value unknown; so does a weight of 0. Values
// are kept to three significant digits (at most four decimals).
ValoresNutrientes nutrientes_de_receta(const Receta& receta, const Modelo& modelo,
                                       const IndiceNombres& indice);

} // namespace comedal
