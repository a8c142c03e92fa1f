// Checks shared by the fuzz targets of the user files.
#pragma once

#include "user/ficheros_usuario.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace comedal::fuzz {

inline void exigir(bool cierto)
{
    if (!cierto)
        std::abort();
}

// What every reader promises, whatever the bytes: a message exactly when
// something went wrong, naming the file, and a bad line inside the file or
// just past its end.
inline void resultado_coherente(const ResultadoUsuario& resultado, std::string_view bytes,
                                std::string_view fichero)
{
    const bool correcto = resultado.estado == ResultadoUsuario::Estado::correcto;
    exigir(correcto == resultado.mensaje.empty());
    exigir(correcto || resultado.mensaje.find(fichero) != std::string::npos);
    if (resultado.estado == ResultadoUsuario::Estado::numero_malo) {
        const auto lineas = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        exigir(resultado.linea >= 1 && resultado.linea <= lineas + 2);
    }
}

// Name and number pairs of a list, compared up to its count.
template<typename Tabla, typename Cantidad>
bool mismos_pares(const Tabla& una, const Tabla& otra, std::size_t cuenta, Cantidad cantidad)
{
    for (std::size_t i = 0; i < cuenta; ++i) {
        if (una[i].nombre != otra[i].nombre || una[i].*cantidad != otra[i].*cantidad)
            return false;
    }
    return true;
}

template<typename Tabla>
bool nombres_recortados(const Tabla& tabla, std::size_t maximo)
{
    return std::all_of(tabla.begin(), tabla.end(),
                       [maximo](const auto& r) { return r.nombre.size() <= maximo; });
}

} // namespace comedal::fuzz
