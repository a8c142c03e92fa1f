#include "food/nutrientes.h"

#include "core/fichero.h"
#include "core/texto.h"
#include "diet/dieta.h"
#include "food/recetas.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comedal {

const std::array<std::string_view, num_nutrientes> columnas_nutrientes = {
    "fibra_g",      "azucares_g",    "grasas_saturadas_g", "sal_g",
    "calcio_mg",    "hierro_mg",     "potasio_mg",         "magnesio_mg",
    "vitamina_c_mg", "vitamina_d_ug", "vitamina_b12_ug",   "folatos_ug",
};

namespace {

// The fields of a line whose every field ends with "/"; nullopt otherwise.
std::optional<std::vector<std::string_view>> campos_de(std::string_view linea)
{
    if (linea.empty() || linea.back() != '/')
        return std::nullopt;
    std::vector<std::string_view> campos;
    std::size_t inicio = 0;
    while (inicio < linea.size()) {
        const std::size_t barra = linea.find('/', inicio);
        campos.push_back(linea.substr(inicio, barra - inicio));
        inicio = barra + 1;
    }
    return campos;
}

// Digits with an optional decimal point between digits: the only form the
// file writes, so a value reads back to the same text.
std::optional<double> numero_del_fichero(std::string_view texto)
{
    // One pass over the text: start-up reads a hundred thousand values.
    std::uint64_t cifras = 0;
    std::size_t punto = std::string_view::npos;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c >= '0' && c <= '9')
            cifras = cifras * 10 + static_cast<std::uint64_t>(c - '0');
        else if (c == '.' && punto == std::string_view::npos)
            punto = i;
        else
            return std::nullopt;
    }
    if (texto.empty() || punto == 0 || punto == texto.size() - 1)
        return std::nullopt;
    // Up to 15 digits the whole number is exact in a double, and one
    // division by an exact power of ten rounds as the full conversion does,
    // at a fraction of its cost.
    static constexpr std::array<double, 16> potencias = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (texto.size() <= 16 && cifras < (std::uint64_t{1} << 53)) {
        const std::size_t decimales =
            punto == std::string_view::npos ? 0 : texto.size() - punto - 1;
        return static_cast<double>(cifras) / potencias[decimales];
    }
    double valor = 0;
    const auto [fin, error] =
        std::from_chars(texto.data(), texto.data() + texto.size(), valor,
                        std::chars_format::fixed);
    if (error != std::errc() || fin != texto.data() + texto.size() || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

std::optional<ValoresNutrientes> valores_de(const std::vector<std::string_view>& campos,
                                            const TablaNutrientes& tabla)
{
    ValoresNutrientes valores;
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        if (tabla.columna[n] < 0)
            continue;
        const std::string_view campo = campos[static_cast<std::size_t>(tabla.columna[n])];
        if (campo.empty())
            continue;
        const auto valor = numero_del_fichero(campo);
        if (!valor)
            return std::nullopt;
        valores.valor[n] = *valor;
        valores.conocidos |= static_cast<std::uint16_t>(1u << n);
    }
    return valores;
}

// A food's line read in one pass, as valores_de over campos_de would: the
// name, and the values when the line has the header's fields and they read.
std::optional<ValoresNutrientes> valores_de_linea(std::string_view linea,
                                                  const TablaNutrientes& tabla,
                                                  const std::array<int, 32>& nutriente_de)
{
    if (linea.empty() || linea.back() != '/')
        return std::nullopt;
    ValoresNutrientes valores;
    std::size_t campo = 0;
    std::size_t inicio = 0;
    while (inicio < linea.size()) {
        const std::size_t barra = linea.find('/', inicio);
        const std::string_view texto = linea.substr(inicio, barra - inicio);
        inicio = barra + 1;
        if (campo == 0 && (texto.empty() || texto.size() > max_nombre))
            return std::nullopt;
        const int n = campo < nutriente_de.size() ? nutriente_de[campo] : -2;
        ++campo;
        if (campo > tabla.campos)
            return std::nullopt;
        if (n == -2) {
            // A column past those the quick path knows: the slow one reads it.
            std::optional<std::vector<std::string_view>> campos = campos_de(linea);
            if (!campos || campos->size() != tabla.campos)
                return std::nullopt;
            return valores_de(*campos, tabla);
        }
        if (n < 0 || texto.empty())
            continue;
        const auto valor = numero_del_fichero(texto);
        if (!valor)
            return std::nullopt;
        valores.valor[static_cast<std::size_t>(n)] = *valor;
        valores.conocidos |= static_cast<std::uint16_t>(1u << n);
    }
    if (campo != tabla.campos)
        return std::nullopt;
    return valores;
}

// Which nutrient each of the first fields of a line holds: -1 none, -2 past them.
std::array<int, 32> nutriente_por_campo(const TablaNutrientes& tabla)
{
    std::array<int, 32> nutriente_de;
    nutriente_de.fill(-2);
    for (std::size_t c = 0; c < std::min(tabla.campos, nutriente_de.size()); ++c)
        nutriente_de[c] = -1;
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        const auto c = static_cast<std::size_t>(tabla.columna[n]);
        if (tabla.columna[n] >= 0 && c < nutriente_de.size())
            nutriente_de[c] = static_cast<int>(n);
    }
    return nutriente_de;
}

// The name of a line that read: its first field.
std::string_view nombre_de(std::string_view linea)
{
    return linea.substr(0, linea.find('/'));
}

// The slot of the index that holds `nombre`, or the free one where it goes.
std::size_t hueco_de(const TablaNutrientes& tabla, std::string_view nombre)
{
    const std::size_t mascara = tabla.indice_nombres.size() - 1;
    for (std::size_t h = std::hash<std::string_view>{}(nombre) & mascara;;
         h = (h + 1) & mascara) {
        const std::uint32_t entrada = tabla.indice_nombres[h];
        if (entrada == 0 || nombre_de(tabla.lineas[entrada - 1].bytes) == nombre)
            return h;
    }
}

// Past three quarters full the probes grow long; a free slot ends each one.
bool cabe_otro_nombre(const TablaNutrientes& tabla)
{
    return (tabla.nombres + 1) * 4 <= tabla.indice_nombres.size() * 3;
}

// Line i, read, as the one of its name: a later line wins over an earlier.
void indexar_linea(TablaNutrientes& tabla, std::size_t i)
{
    const std::size_t h = hueco_de(tabla, nombre_de(tabla.lineas[i].bytes));
    if (tabla.indice_nombres[h] == 0)
        ++tabla.nombres;
    tabla.indice_nombres[h] = static_cast<std::uint32_t>(i + 1);
}

void indexar(TablaNutrientes& tabla)
{
    const auto leidas = static_cast<std::size_t>(
        std::count_if(tabla.lineas.begin(), tabla.lineas.end(),
                      [](const TablaNutrientes::Linea& linea) { return linea.leida; }));
    // Room for one more name before it has to grow.
    std::size_t huecos = 16;
    while ((leidas + 1) * 4 > huecos * 3)
        huecos *= 2;
    tabla.indice_nombres.assign(huecos, 0);
    tabla.nombres = 0;
    for (std::size_t i = 0; i < tabla.lineas.size(); ++i) {
        if (tabla.lineas[i].leida)
            indexar_linea(tabla, i);
    }
}

// The index of the last line read of `nombre`, or npos.
std::size_t linea_de_nombre(const TablaNutrientes& tabla, std::string_view nombre)
{
    if (tabla.indice_nombres.empty())
        return std::string_view::npos;
    const std::uint32_t entrada = tabla.indice_nombres[hueco_de(tabla, nombre)];
    return entrada == 0 ? std::string_view::npos : entrada - 1;
}

void poner_cabecera(TablaNutrientes& tabla, std::string_view cabecera)
{
    tabla.cabecera = std::string(cabecera);
    tabla.columna.fill(-1);
    const auto campos = campos_de(cabecera);
    tabla.campos = campos ? campos->size() : 0;
    if (!campos)
        return;
    for (std::size_t c = 1; c < campos->size(); ++c) {
        for (std::size_t n = 0; n < num_nutrientes; ++n) {
            if ((*campos)[c] == columnas_nutrientes[n] && tabla.columna[n] < 0)
                tabla.columna[n] = static_cast<int>(c);
        }
    }
}

} // namespace

std::string cabecera_nutrientes()
{
    std::string cabecera = "nombre/";
    for (std::string_view columna : columnas_nutrientes) {
        cabecera += columna;
        cabecera += '/';
    }
    return cabecera;
}

namespace {

// The table keeps the bytes it was read from: its lines are views into them.
LecturaNutrientes leer_texto(std::shared_ptr<const std::string> texto, TablaNutrientes& tabla)
{
    tabla = {};
    const std::string_view bytes = *texto;
    LecturaNutrientes lectura;
    if (bytes.empty()) {
        poner_cabecera(tabla, cabecera_nutrientes());
        return lectura;
    }
    Linea primera = linea_en(bytes, 0);
    const auto cabecera = campos_de(primera.texto);
    if (!cabecera || cabecera->front() != "nombre") {
        lectura.estado = LecturaNutrientes::Estado::ilegible;
        lectura.mensaje = "ERROR: nutrientes.dat no empieza por la l\xEDnea de columnas "
                          "\"nombre/...\".\r\nLos nutrientes adicionales no se muestran y el "
                          "fichero no se modificar\xE1.";
        tabla = {};
        return lectura;
    }
    poner_cabecera(tabla, primera.texto);
    const std::array<int, 32> nutriente_de = nutriente_por_campo(tabla);
    const auto lineas = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    tabla.lineas.reserve(lineas + 1);
    hacer_paginas(tabla.lineas.data(), tabla.lineas.capacity() * sizeof(TablaNutrientes::Linea));
    for (std::size_t inicio = primera.siguiente; inicio < bytes.size();) {
        const Linea linea = linea_en(bytes, inicio);
        inicio = linea.siguiente;
        TablaNutrientes::Linea& leida = tabla.lineas.emplace_back();
        leida.bytes = linea.texto;
        // Only checked here: the values are read again, by the same routine,
        // when a food's are asked for.
        leida.leida = valores_de_linea(linea.texto, tabla, nutriente_de).has_value();
        if (!leida.leida && !linea.texto.empty())
            ++lectura.lineas_malas;
    }
    tabla.textos.push_back(std::move(texto));
    indexar(tabla);
    return lectura;
}

} // namespace

LecturaNutrientes leer_nutrientes(std::string_view bytes, TablaNutrientes& tabla)
{
    return leer_texto(std::make_shared<const std::string>(bytes), tabla);
}

std::string texto_nutrientes(const TablaNutrientes& tabla)
{
    std::size_t largo = tabla.cabecera.size() + 2;
    for (const auto& linea : tabla.lineas)
        largo += linea.bytes.size() + 2;
    std::string texto;
    texto.reserve(largo);
    texto += tabla.cabecera;
    texto += "\r\n";
    for (const auto& linea : tabla.lineas) {
        texto += linea.bytes;
        texto += "\r\n";
    }
    return texto;
}

LecturaNutrientes cargar_nutrientes(const std::filesystem::path& carpeta,
                                    TablaNutrientes& tabla)
{
    Lectura fichero = leer_fichero(carpeta / "nutrientes.dat");
    LecturaNutrientes lectura;
    switch (fichero.estado) {
    case Lectura::Estado::leido:
        // The bytes read are the table's own: no copy of the file.
        return leer_texto(std::make_shared<const std::string>(std::move(fichero.datos)),
                          tabla);
    case Lectura::Estado::no_existe:
        lectura.estado = LecturaNutrientes::Estado::no_existe;
        break;
    case Lectura::Estado::error:
        lectura.estado = LecturaNutrientes::Estado::ilegible;
        lectura.mensaje = "ERROR: No se pudo leer nutrientes.dat: " + fichero.causa
            + ".\r\nLos nutrientes adicionales no se muestran y el fichero no se "
              "modificar\xE1.";
        break;
    }
    tabla = {};
    poner_cabecera(tabla, cabecera_nutrientes());
    return lectura;
}

namespace {

std::optional<NutrientesAnticipados::Firma> firma_de(const std::filesystem::path& ruta)
{
    struct stat datos {};
    if (::stat(ruta.c_str(), &datos) != 0) {
        if (errno == ENOENT)
            return NutrientesAnticipados::Firma{};
        return std::nullopt;
    }
    const auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    return NutrientesAnticipados::Firma{true,
                                        static_cast<std::uint64_t>(datos.st_dev),
                                        static_cast<std::uint64_t>(datos.st_ino),
                                        static_cast<std::int64_t>(datos.st_size),
                                        ns(datos.st_mtim),
                                        ns(datos.st_ctim)};
}

} // namespace

NutrientesAnticipados::NutrientesAnticipados(std::filesystem::path carpeta)
    : carpeta_(std::move(carpeta)), hilo_([this] {
          // Behind the window's own start on a busy machine.
          ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
          // Looked at before the read: a file replaced in between then
          // differs at the check, and is read again.
          firma_ = firma_de(carpeta_ / "nutrientes.dat");
          lectura_ = cargar_nutrientes(carpeta_, tabla_);
      })
{
}

NutrientesAnticipados::~NutrientesAnticipados()
{
    esperar();
}

void NutrientesAnticipados::esperar()
{
    if (hilo_.joinable())
        hilo_.join();
}

LecturaNutrientes NutrientesAnticipados::tomar(TablaNutrientes& tabla)
{
    esperar();
    const auto ahora = firma_de(carpeta_ / "nutrientes.dat");
    if (tomado_ || !firma_ || !ahora || *firma_ != *ahora)
        return cargar_nutrientes(carpeta_, tabla);
    tomado_ = true;
    tabla = std::move(tabla_);
    return std::move(lectura_);
}

const TablaNutrientes::Linea* linea_del_alimento(const TablaNutrientes& tabla,
                                                 std::string_view nombre)
{
    const std::size_t i = linea_de_nombre(tabla, nombre);
    return i == std::string_view::npos ? nullptr : &tabla.lineas[i];
}

std::optional<ValoresNutrientes> nutrientes_de(const TablaNutrientes& tabla,
                                               std::string_view nombre)
{
    const TablaNutrientes::Linea* linea = linea_del_alimento(tabla, nombre);
    if (!linea)
        return std::nullopt;
    if (linea->puesta != 0)
        return tabla.puestos[linea->puesta - 1];
    return valores_de_linea(linea->bytes, tabla, nutriente_por_campo(tabla));
}

bool sin_nutrientes(const TablaNutrientes& tabla)
{
    return tabla.nombres == 0;
}

std::string texto_valor_nutriente(double valor)
{
    // The largest double has 309 digits before the point.
    char buffer[512];
    const auto [fin, error] =
        std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed);
    if (error != std::errc())
        return "0";
    return std::string(buffer, fin);
}

std::optional<double> valor_nutriente_de_texto(std::string_view texto)
{
    std::string limpio(texto);
    for (char& c : limpio) {
        if (c == ',')
            c = '.';
    }
    while (!limpio.empty() && limpio.front() == ' ')
        limpio.erase(limpio.begin());
    while (!limpio.empty() && limpio.back() == ' ')
        limpio.pop_back();
    return numero_del_fichero(limpio);
}

void poner_nutrientes(TablaNutrientes& tabla, std::string_view nombre,
                      const ValoresNutrientes& valores)
{
    if (tabla.campos == 0)
        poner_cabecera(tabla, cabecera_nutrientes());
    const std::size_t hallada = linea_de_nombre(tabla, nombre);
    std::vector<std::string_view> campos(tabla.campos);
    std::array<std::string, num_nutrientes> escritos;
    if (hallada != std::string_view::npos) {
        const auto viejos = campos_de(tabla.lineas[hallada].bytes);
        for (std::size_t c = 0; c < campos.size() && viejos && c < viejos->size(); ++c)
            campos[c] = (*viejos)[c];
    }
    campos[0] = nombre;
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        if (tabla.columna[n] < 0)
            continue;
        if (valores.conocido(n))
            escritos[n] = texto_valor_nutriente(valores.valor[n]);
        campos[static_cast<std::size_t>(tabla.columna[n])] = escritos[n];
    }
    auto bytes = std::make_shared<std::string>();
    for (std::string_view campo : campos) {
        *bytes += campo;
        *bytes += '/';
    }
    TablaNutrientes::Linea linea{*bytes, true, 0};
    tabla.textos.push_back(std::move(bytes));
    // What the file can hold: a nutrient without a column stays unknown.
    ValoresNutrientes guardados;
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        if (tabla.columna[n] >= 0 && valores.conocido(n)) {
            guardados.valor[n] = valores.valor[n];
            guardados.conocidos |= static_cast<std::uint16_t>(1u << n);
        }
    }
    // Kept as given: read back from the text, a value the text cannot hold
    // (a negative one, say) would change before the file is even saved.
    tabla.puestos.push_back(guardados);
    linea.puesta = static_cast<std::uint32_t>(tabla.puestos.size());
    if (hallada != std::string_view::npos) {
        tabla.lineas[hallada] = linea;
        return;
    }
    tabla.lineas.push_back(linea);
    if (cabe_otro_nombre(tabla))
        indexar_linea(tabla, tabla.lineas.size() - 1);
    else
        indexar(tabla);
}

bool quitar_nutrientes(TablaNutrientes& tabla, std::string_view nombre)
{
    const std::size_t antes = tabla.lineas.size();
    std::erase_if(tabla.lineas, [nombre](const TablaNutrientes::Linea& linea) {
        return linea.leida && nombre_de(linea.bytes) == nombre;
    });
    if (tabla.lineas.size() == antes)
        return false;
    indexar(tabla);
    return true;
}

namespace {

// Three significant digits, at most four decimals: the generator of the
// shipped table writes dishes so, and a shipped recipe saved unchanged must
// give its line back as it was.
double tres_cifras(double valor)
{
    if (valor == 0)
        return 0;
    const int decimales =
        std::min(4, std::max(0, 2 - static_cast<int>(std::floor(std::log10(std::abs(valor))))));
    // Exact and free of the locale, as Python's formatting is.
    char texto[512];
    const auto escrito = std::to_chars(texto, texto + sizeof texto, valor,
                                       std::chars_format::fixed, decimales);
    double redondeado = valor;
    std::from_chars(texto, escrito.ptr, redondeado);
    return redondeado;
}

} // namespace

ValoresNutrientes nutrientes_de_receta(const Receta& receta, const Modelo& modelo,
                                       const IndiceNombres& indice)
{
    std::array<double, num_nutrientes> total{};
    std::uint16_t conocidos = (1u << num_nutrientes) - 1;
    std::int64_t suma_gramos = 0;
    for (const Ingrediente& ingrediente : receta.ingredientes) {
        suma_gramos += ingrediente.gramos;
        const auto hallados = indice.buscar(ingrediente.nombre);
        std::optional<ValoresNutrientes> valores;
        if (!hallados.empty())
            valores = nutrientes_de(modelo.nutrientes, modelo.alimentos[hallados.back()].nombre);
        if (!valores) {
            conocidos = 0;
            continue;
        }
        conocidos &= valores->conocidos;
        for (std::size_t n = 0; n < num_nutrientes; ++n)
            total[n] += valores->valor[n] * ingrediente.gramos / 100.0;
    }
    const std::int64_t peso = receta.peso_final > 0 ? receta.peso_final : suma_gramos;
    ValoresNutrientes plato;
    if (peso <= 0)
        return plato;
    plato.conocidos = conocidos;
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        if (plato.conocido(n))
            plato.valor[n] = tres_cifras(total[n] * 100 / static_cast<double>(peso));
    }
    return plato;
}

} // namespace comedal
