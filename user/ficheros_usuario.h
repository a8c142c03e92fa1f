// The four files of a user's folder: personal.dat, ud.dat, lactiv.dat and
// bsem.dat. One value per line, Windows-1252, CR LF; a lone LF also ends a
// line when reading.
#pragma once

#include "core/modelo.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace comedal {

// How a user file was read.
struct ResultadoUsuario {
    enum class Estado {
        correcto,      // read to the end, everything held
        numero_malo,   // stopped at a line that holds no whole number; what
                       // came before it is set, the rest is not
        incompleto,    // read, but the file held more than the tables take
                       // (entries past a capacity, a count beyond one, a next
                       // slot outside 0..6); nothing was written out of bounds
    };
    Estado estado = Estado::correcto;
    std::size_t linea = 0;  // 1-based line of a bad number
    std::string mensaje;    // Windows-1252, for the box; empty when correct
};

// personal.dat as texts, the way the personal data tab holds them.
struct DatosPersonales {
    std::string sexo;
    std::int32_t edad = 0;
    std::int32_t altura = 0;
    std::string peso;
    std::string usuario;
    std::string linea_clave;  // as stored: hashed or plain form
    std::string peso_deseado;
};

// Reads personal.dat. `leidas` tells how many of the seven fields were set,
// in file order (sexo, edad, altura, peso, usuario, linea_clave,
// peso_deseado): all seven unless a number line stopped the reading. Lines
// past the end of the file read as empty text, so a short file sets all
// seven unless an empty number line stops it. Numbers are as written; the
// window limits age and height to their fields' ranges.
ResultadoUsuario leer_personal(std::string_view bytes, DatosPersonales& datos,
                               std::size_t& leidas);
// The seven lines; `datos.linea_clave` is written as given (the caller puts
// linea_clave(password) there).
std::string texto_personal(const DatosPersonales& datos);

// ud.dat into modelo.dieta / num_dieta.
ResultadoUsuario leer_dieta(std::string_view bytes, Modelo& modelo);
std::string texto_dieta(const Modelo& modelo);

// lactiv.dat: the level text and hours go to the caller (they live in the
// window's fields), the exercises into modelo.ejercicios / num_ejercicios.
// `leidas` counts the fixed lines set (level, hours) before a bad number.
struct Actividad {
    std::string nivel;
    std::int32_t horas = 0;
};
ResultadoUsuario leer_actividad(std::string_view bytes, Actividad& actividad,
                                std::size_t& leidas, Modelo& modelo);
std::string texto_actividad(const Actividad& actividad, const Modelo& modelo);

// bsem.dat into modelo.base_semanal / siguiente_dia; always 36 lines out.
ResultadoUsuario leer_semana(std::string_view bytes, Modelo& modelo);
std::string texto_semana(const Modelo& modelo);

// personal.dat's bytes with its password line (line 6) replaced by `linea`
// and every other line kept byte for byte; a file too short to hold line 6 is
// given empty lines up to it, which read as they did before.
std::string con_linea_clave(std::string_view bytes, std::string_view linea);

// Empty when `texto` is exactly `lineas` lines, each ending in CR LF and
// holding no other control character; else why not (Windows-1252), naming
// `fichero`. A value with a line break would move every line after it.
std::string lineas_sin_control(std::string_view fichero, std::string_view texto,
                               std::size_t lineas);

// The lines each writer makes.
constexpr std::size_t lineas_personal = 7;
std::size_t lineas_dieta(const Modelo& modelo);
std::size_t lineas_actividad(const Modelo& modelo);
constexpr std::size_t lineas_semana = 1 + 5 * dias_semana;

// Writes a user file whole, after lineas_sin_control; an empty text on
// success, else the reason, and nothing written.
std::string escribir_fichero_usuario(const std::filesystem::path& ruta, std::string_view texto,
                                     std::size_t lineas);

} // namespace comedal
