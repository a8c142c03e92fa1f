// The name rule against a plain implementation written from its description:
// fold each byte, scan forward restarting after a broken match, and equality
// as the scan with equal lengths, the same either way round.
#include "comun.h"
#include "core/nombres.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz = comedal::fuzz;
using fuzz::exigir;

namespace {

unsigned char plegar(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 'a' + 'A');
    switch (c) {
    case 0xF1: return 0xD1;
    case 0xE1: case 0xC1: return 'A';
    case 0xE9: case 0xC9: return 'E';
    case 0xED: case 0xCD: return 'I';
    case 0xF3: case 0xD3: return 'O';
    case 0xFA: case 0xDA: return 'U';
    default: return c;
    }
}

std::string plegado(std::string_view texto)
{
    std::string salida;
    for (char c : texto)
        salida += static_cast<char>(plegar(static_cast<unsigned char>(c)));
    return salida;
}

// Positions from 1, as the rule counts them.
bool contiene(std::string_view patron, std::string_view texto)
{
    const std::string p = plegado(patron);
    const std::string t = plegado(texto);
    std::size_t a = 1;
    if (!t.empty() && t.size() >= p.size()) {
        for (std::size_t k = 1; k <= t.size(); ++k) {
            if (a <= p.size())
                a = t[k - 1] == p[a - 1] ? a + 1 : 1;
        }
    }
    return a > p.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo)
{
    const std::string_view bytes = fuzz::como_texto(datos, largo);
    const auto [patron, texto] = fuzz::partir(bytes);

    exigir(comedal::plegar_nombre(bytes) == plegado(bytes));
    const bool contenido = comedal::contiene_nombre(patron, texto);
    exigir(contenido == contiene(patron, texto));
    // The scan only ever reports a real occurrence.
    exigir(!contenido || plegado(texto).find(plegado(patron)) != std::string::npos);
    const bool mismo = comedal::mismo_nombre(patron, texto);
    exigir(mismo == (patron.size() == texto.size() && contiene(patron, texto)));
    exigir(mismo == comedal::mismo_nombre(texto, patron));
    exigir(mismo == (plegado(patron) == plegado(texto)));
    return 0;
}
