// comedal --informe USUARIO FICHERO.pdf and comedal --exportar USUARIO CARPETA:
// the report or the three spreadsheet files without opening the window, for
// people who keep their records with scripts. They read the user's folder in
// the working folder and write nothing into it.
#pragma once

#include <optional>

namespace comedal {

// The exit status when the arguments ask for one of these; nullopt when they
// ask for the window.
std::optional<int> ejecutar_orden(int argc, char* argv[]);

} // namespace comedal
