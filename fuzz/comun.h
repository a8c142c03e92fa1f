// Checks shared by the fuzz targets.
#pragma once

#include "user/ficheros_usuario.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

namespace comedal::fuzz {

inline void exigir(bool cierto)
{
    if (!cierto)
        std::abort();
}

inline std::string_view como_texto(const std::uint8_t* datos, std::size_t largo)
{
    return {reinterpret_cast<const char*>(datos), largo};
}

// Two texts in one input, cut at the first line feed, which neither a stored
// line nor a name can hold.
inline std::pair<std::string_view, std::string_view> partir(std::string_view bytes)
{
    const std::size_t corte = std::min(bytes.find('\n'), bytes.size());
    return {bytes.substr(0, corte), bytes.substr(std::min(corte + 1, bytes.size()))};
}

// The model read and the one read back; both live across inputs, since one
// is too big to build for every input.
inline std::pair<Modelo&, Modelo&> modelos()
{
    static const auto leido = std::make_unique<Modelo>();
    static const auto releido = std::make_unique<Modelo>();
    return {*leido, *releido};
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
