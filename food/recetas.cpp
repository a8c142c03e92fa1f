/*
 * Turns the text of recetas.dat into a list of blocks and back, looks recipes up by name, and
 * works out a dish's values and the loops among recipes. On reading, the text is cut at empty
 * lines and each block is tried as a recipe; one that fails stays as raw bytes, so writing can put
 * it back in its place. The lookups pass over those raw blocks. Values come from the food table
 * through the name index, whose positions are used on the table directly, so both must describe
 * the same foods. Loops are sought among the recipes alone, without the table.
 */
#include "food/recetas.h"

#include "core/fichero.h"
#include "core/nombres.h"
#include "core/texto.h"
#include "diet/dieta.h"

#include <algorithm>
#include <set>

namespace comedal {

namespace {

// A refused number makes receta_de refuse the whole block, which then stays as its bytes. For
// example "0150" would be written back as "150", so it does not count as a quantity.
std::optional<std::int32_t> cantidad(std::string_view texto)
{
    const auto valor = entero_de_texto(texto);
    if (!valor || *valor < 0 || *valor > max_gramos_receta)
        return std::nullopt;
    // Written back without blanks, signs or leading zeros: only that form
    // comes back byte for byte.
    if (entero_a_texto(*valor) != texto)
        return std::nullopt;
    return valor;
}

bool nombre_valido(std::string_view nombre)
{
    return !nombre.empty() && nombre.size() <= max_nombre;
}

// The lines of one block, or nullopt when they do not make a recipe.
std::optional<Receta> receta_de(const std::vector<std::string_view>& lineas)
{
    if (lineas.size() < 4 || !nombre_valido(lineas[0]) || lineas[1].size() > max_categoria)
        return std::nullopt;
    const auto porcion = cantidad(lineas[2]);
    const auto peso_final = cantidad(lineas[3]);
    if (!porcion || !peso_final)
        return std::nullopt;
    Receta receta{std::string(lineas[0]), std::string(lineas[1]), *porcion, *peso_final, {}};
    for (std::size_t i = 4; i < lineas.size(); ++i) {
        // Only the first slash separates, so a name may hold others: "150/Pan 1/2" gives 150 grams
        // of "Pan 1/2".
        const std::size_t barra = lineas[i].find('/');
        if (barra == std::string_view::npos)
            return std::nullopt;
        const auto gramos = cantidad(lineas[i].substr(0, barra));
        const std::string_view nombre = lineas[i].substr(barra + 1);
        if (!gramos || !nombre_valido(nombre))
            return std::nullopt;
        receta.ingredientes.push_back({std::string(nombre), *gramos});
    }
    return receta;
}

void anadir_linea(std::string& texto, std::string_view linea)
{
    texto += linea;
    texto += "\r\n";
}

// Null for a block kept as bytes. The pointer leads into the block itself, so it is good only
// until that block is replaced or the list grows.
const Receta* receta_en(const std::variant<Receta, std::string>& bloque)
{
    return std::get_if<Receta>(&bloque);
}

} // namespace

Recetario leer_recetas(std::string_view bytes)
{
    Recetario recetario;
    std::vector<std::string_view> lineas;
    std::size_t inicio_bloque = 0;
    // `fin` is where the empty line starts, or the end of the bytes. A raw block thus keeps its
    // own last line end but not the empty line: in "Pan\r\nA\r\n\r\n" it is the first 8 bytes.
    // With no lines gathered nothing is added, so several empty lines in a row count as one.
    const auto cerrar_bloque = [&](std::size_t fin) {
        if (lineas.empty())
            return;
        if (auto receta = receta_de(lineas))
            recetario.bloques.emplace_back(std::move(*receta));
        else
            recetario.bloques.emplace_back(std::string(bytes.substr(inicio_bloque,
                                                                    fin - inicio_bloque)));
        lineas.clear();
    };
    for (std::size_t i = 0; i < bytes.size();) {
        const Linea linea = linea_en(bytes, i);
        if (linea.texto.empty()) {
            cerrar_bloque(i);
        } else {
            if (lineas.empty())
                inicio_bloque = i;
            lineas.push_back(linea.texto);
        }
        i = linea.siguiente;
    }
    // The last block may have no empty line after it to close it.
    cerrar_bloque(bytes.size());
    return recetario;
}

// Name and category must not be empty in a recipe given here, since an empty line ends a block
// when the text is read again.
std::string texto_recetas(const Recetario& recetario)
{
    std::string texto;
    for (const auto& bloque : recetario.bloques) {
        if (const Receta* receta = receta_en(bloque)) {
            anadir_linea(texto, receta->nombre);
            anadir_linea(texto, receta->categoria);
            anadir_linea(texto, entero_a_texto(receta->porcion));
            anadir_linea(texto, entero_a_texto(receta->peso_final));
            for (const Ingrediente& ingrediente : receta->ingredientes)
                anadir_linea(texto, entero_a_texto(ingrediente.gramos) + "/" + ingrediente.nombre);
        } else {
            const std::string& crudo = std::get<std::string>(bloque);
            texto += crudo;
            // The last block of a file may end without its line end.
            if (!crudo.ends_with('\n'))
                texto += "\r\n";
        }
        // Ends both kinds of block; without it the next block would be read as more lines of this
        // one.
        texto += "\r\n";
    }
    return texto;
}

LecturaRecetas cargar_recetas(const std::filesystem::path& carpeta)
{
    LecturaRecetas resultado;
    const Lectura lectura = leer_fichero(carpeta / "recetas.dat");
    switch (lectura.estado) {
    case Lectura::Estado::leido:
        resultado.recetario = leer_recetas(lectura.datos);
        break;
    case Lectura::Estado::no_existe:
        resultado.estado = LecturaRecetas::Estado::no_existe;
        break;
    // The list stays empty here as it does when there is no file, so only the state tells the
    // caller that recipes may exist on disk.
    case Lectura::Estado::error:
        resultado.estado = LecturaRecetas::Estado::ilegible;
        // The escape ends at the "n", which is not a hex digit; a letter from a to f right after
        // it would be taken as part of the number.
        resultado.mensaje = "No se pudo leer recetas.dat: " + lectura.causa
            + ".\r\nLas recetas no se guardar\xE1n mientras no se pueda leer entero.";
        break;
    }
    return resultado;
}

std::string guardar_recetas(const std::filesystem::path& carpeta, const Recetario& recetario)
{
    return escribir_fichero_atomico(carpeta / "recetas.dat", texto_recetas(recetario));
}

const Receta* buscar_receta(const Recetario& recetario, std::string_view nombre)
{
    for (const auto& bloque : recetario.bloques) {
        const Receta* receta = receta_en(bloque);
        if (receta && receta->nombre == nombre)
            return receta;
    }
    return nullptr;
}

// Names are compared exactly, and later recipes of the same name are left as they are. Replacing
// in place keeps the order of the file.
void poner_receta_en(Recetario& recetario, const Receta& receta)
{
    for (auto& bloque : recetario.bloques) {
        if (const Receta* puesta = receta_en(bloque); puesta && puesta->nombre == receta.nombre) {
            bloque = receta;
            return;
        }
    }
    recetario.bloques.emplace_back(receta);
}

std::optional<std::uint16_t> alimento_de_receta(const Modelo& modelo, const IndiceNombres& indice,
                                                std::string_view nombre)
{
    const std::span<const std::uint16_t> hallados = indice.buscar(nombre);
    // An exact spelling wins over a later food that only folds alike, whereas calcular_receta
    // takes the last match for an ingredient.
    for (std::uint16_t i : hallados)
        if (modelo.alimentos[i].nombre == nombre)
            return i;
    if (hallados.empty())
        return std::nullopt;
    return hallados.back();
}

std::vector<std::string> nombres_recetas(const Recetario& recetario)
{
    std::vector<std::string> nombres;
    for (const auto& bloque : recetario.bloques)
        if (const Receta* receta = receta_en(bloque))
            nombres.push_back(receta->nombre);
    return nombres;
}

CalculoReceta calcular_receta(const Receta& receta, const Modelo& modelo,
                              const IndiceNombres& indice)
{
    CalculoReceta calculo;
    // 64 bits, because 2148 ingredients of 999999 grams already pass the 32-bit limit.
    std::int64_t suma_gramos = 0;
    for (const Ingrediente& ingrediente : receta.ingredientes) {
        suma_gramos += ingrediente.gramos;
        const auto hallados = indice.buscar(ingrediente.nombre);
        // An ingredient without a food still weighs in the sum of grams but adds no values. Its
        // empty entry keeps por_ingrediente in step with the recipe's rows.
        if (hallados.empty()) {
            calculo.por_ingrediente.emplace_back();
            continue;
        }
        const TAlimento& a = modelo.alimentos[hallados.back()];
        ValoresPlato v;
        // A portion of 0 would divide by zero; the ingredient then counts as known, with four
        // zeros. Otherwise 200 kcal per portion of 100 and 150 grams give 200 / 100 x 150 = 300.
        if (a.porcion != 0) {
            const auto aporta = [&](std::int32_t valor) {
                return static_cast<double>(valor) / a.porcion * ingrediente.gramos;
            };
            v = {aporta(a.energia), aporta(a.grasas), aporta(a.proteinas),
                 aporta(a.carbohidratos)};
        }
        calculo.total.energia += v.energia;
        calculo.total.grasas += v.grasas;
        calculo.total.proteinas += v.proteinas;
        calculo.total.carbohidratos += v.carbohidratos;
        calculo.por_ingrediente.push_back(v);
    }
    calculo.peso = receta.peso_final > 0 ? receta.peso_final : suma_gramos;

    TAlimento& plato = calculo.alimento;
    plato.nombre = receta.nombre;
    plato.categoria = receta.categoria;
    plato.porcion = receta.porcion;
    if (calculo.peso > 0) {
        // Rounds once, from the unrounded total: 505 kcal in a dish of 200 grams with a portion of
        // 100 is 252.5, stored as 252.
        const auto por_porcion = [&](double total) {
            return redondear(total * receta.porcion / static_cast<double>(calculo.peso));
        };
        plato.energia = por_porcion(calculo.total.energia);
        plato.proteinas = por_porcion(calculo.total.proteinas);
        plato.grasas = por_porcion(calculo.total.grasas);
        plato.carbohidratos = por_porcion(calculo.total.carbohidratos);
    }
    return calculo;
}

namespace {

// The recipe used for a dish of that name: `propia` for its own name.
const Receta* receta_de_plato(std::string_view nombre, const Receta& propia,
                              const Recetario& recetario)
{
    // Tested before the stored recipes, so that an edited recipe is followed instead of its saved
    // form.
    if (mismo_nombre(propia.nombre, nombre))
        return &propia;
    for (const auto& bloque : recetario.bloques) {
        const Receta* receta = receta_en(bloque);
        if (receta && mismo_nombre(receta->nombre, nombre))
            return receta;
    }
    return nullptr;
}

// Depth-first search for a way back to `propia`. On true `camino` holds the whole chain; on false
// it is as it was on entry, while `vistas` keeps the dishes already followed. Skipping those loses
// nothing: each is either still being followed further up or was found not to lead back.
bool buscar_ciclo(const Receta& actual, const Receta& propia, const Recetario& recetario,
                  std::vector<std::string>& camino, std::set<std::string>& vistas)
{
    for (const Ingrediente& ingrediente : actual.ingredientes) {
        if (mismo_nombre(propia.nombre, ingrediente.nombre)) {
            camino.push_back(ingrediente.nombre);
            return true;
        }
        const Receta* otra = receta_de_plato(ingrediente.nombre, propia, recetario);
        // Each dish is followed once: a loop among others never ends here.
        if (!otra || !vistas.insert(plegar_nombre(otra->nombre)).second)
            continue;
        camino.push_back(ingrediente.nombre);
        if (buscar_ciclo(*otra, propia, recetario, camino, vistas))
            return true;
        camino.pop_back();
    }
    return false;
}

} // namespace

std::vector<std::string> ciclo_receta(const Receta& receta, const Recetario& recetario)
{
    // With A made from B and B from A the result is A, B, A; a recipe that lists itself gives its
    // name twice. The last name is spelled as the ingredient has it, which may differ from the
    // first.
    std::vector<std::string> camino{receta.nombre};
    std::set<std::string> vistas{plegar_nombre(receta.nombre)};
    if (buscar_ciclo(receta, receta, recetario, camino, vistas))
        return camino;
    return {};
}

} // namespace comedal
