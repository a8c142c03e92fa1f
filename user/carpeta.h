// User names and the folders they name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace comedal {

// The twelve characters a user name may not hold, Windows-1252 codes.
constexpr std::string_view caracteres_reservados = "?./\\ \xBF:*|\"<>";

// '_' for a reserved character, the character itself otherwise.
char tecla_usuario(char caracter);
// The whole name with every reserved character replaced by '_'.
std::string limpiar_usuario(std::string_view nombre);

// Windows-1252 bytes as UTF-8; every byte keeps a character of its own.
std::string utf8_de_windows1252(std::string_view texto);

// The folder of a user (a Windows-1252 name) inside `trabajo`. The folder's
// name is the user name in UTF-8, so other programs read it as typed and the
// same name always finds the same folder.
std::filesystem::path carpeta_de(const std::filesystem::path& trabajo,
                                 std::string_view usuario);

} // namespace comedal
