#include "food/fichero_bda.h"

#include "core/fichero.h"
#include "core/texto.h"

#include <array>
#include <charconv>
#include <istream>
#include <ostream>

namespace comedal {

namespace {

constexpr std::size_t campos_por_linea = 7;

struct Campos {
    std::array<std::string_view, campos_por_linea> campos{};
    // What follows the seventh field's separator: the reader ignores it, the
    // writer puts it back.
    std::string_view resto;
};

// The fields of a line by the reader's token rule: the first character of a
// field is always taken, even a "/", and the last character of the line never.
Campos cortar_campos(std::string_view linea)
{
    Campos cortados;
    const std::size_t largo = linea.size();
    std::size_t p = 0;
    for (auto& campo : cortados.campos) {
        const std::size_t inicio = p;
        if (p + 1 < largo) {
            // The first character is taken whatever it is; the token then runs
            // to the next "/" or to the line's last character, never past it.
            const std::size_t barra = linea.substr(0, largo - 1).find('/', p + 1);
            p = barra == std::string_view::npos ? largo - 1 : barra;
        }
        campo = linea.substr(std::min(inicio, largo), p - inicio);
        ++p;
    }
    // A last character that is not "/" ended the seventh field as its
    // separator; it is kept too, so nothing of the line is dropped.
    const std::size_t separador = p - 1;
    if (separador < largo && linea[separador] != '/')
        p = separador;
    cortados.resto = linea.substr(std::min(p, largo));
    return cortados;
}

std::string mensaje_numero(std::size_t linea, std::string_view campo)
{
    return "ERROR en bda.dat, l\xEDnea " + entero_a_texto(static_cast<std::int64_t>(linea))
        + ": \"" + std::string(campo) + "\" no es un n\xFAmero entero v\xE1lido.\r\n"
        + "Los alimentos desde esa l\xEDnea no se han cargado y se conservar\xE1n "
          "en el fichero.";
}

std::string mensaje_tabla_llena()
{
    return "AVISO: bda.dat tiene m\xE1s alimentos de los que caben ("
        + entero_a_texto(capacidad_alimentos)
        + "). Los restantes no se muestran, pero se conservar\xE1n en el fichero.";
}

void anadir_numero(std::string& salida, std::int32_t valor)
{
    char buffer[16];
    auto [fin, error] = std::to_chars(buffer, buffer + sizeof buffer, valor);
    (void)error;
    salida.append(buffer, fin);
    salida += '/';
}

} // namespace

std::string texto_alimentos(const Modelo& modelo)
{
    return texto_alimentos(modelo.alimentos, modelo.num_alimentos, modelo.alimentos_sin_cargar);
}

std::string texto_alimentos(const TablaAlimentos& tabla, std::size_t cuantos,
                            std::string_view sin_cargar)
{
    std::string salida;
    salida.reserve(cuantos * 64 + sin_cargar.size());
    for (std::size_t i = 0; i < cuantos; ++i) {
        const TAlimento& a = tabla[i];
        salida += a.nombre;
        salida += '/';
        salida += a.categoria;
        salida += '/';
        anadir_numero(salida, a.energia);
        anadir_numero(salida, a.proteinas);
        anadir_numero(salida, a.grasas);
        anadir_numero(salida, a.carbohidratos);
        anadir_numero(salida, a.porcion);
        salida += a.resto;
        salida += "\r\n";
    }
    salida += sin_cargar;
    return salida;
}

namespace {

// Fills the table from bda.dat's bytes as they arrive, a block at a time, so
// a large file is never held whole beside the table it fills.
class LectorBda {
public:
    explicit LectorBda(Modelo& modelo) : modelo_(modelo)
    {
        modelo_.num_alimentos = 0;
        modelo_.alimentos_sin_cargar.clear();
    }

    void leer(std::string_view bloque)
    {
        if (parado_) {
            modelo_.alimentos_sin_cargar.append(bloque);
            return;
        }
        const std::size_t salto = bloque.find('\n');
        if (salto == std::string_view::npos) {
            pendiente_.append(bloque);
            return;
        }
        std::size_t inicio = 0;
        if (!pendiente_.empty()) {
            // The line begun in an earlier block ends in this one.
            pendiente_.append(bloque.substr(0, salto + 1));
            inicio = salto + 1;
            const bool sigue = tomar(pendiente_, 0);
            if (!sigue) {
                modelo_.alimentos_sin_cargar.append(bloque.substr(inicio));
                return;
            }
            pendiente_.clear();
        }
        // Whole lines straight from the block; the last one, unended, waits.
        const std::size_t ultimo = bloque.rfind('\n');
        if (ultimo + 1 > inicio && !tomar(bloque.substr(0, ultimo + 1), inicio))
            modelo_.alimentos_sin_cargar.append(bloque.substr(ultimo + 1));
        else
            pendiente_.assign(bloque.substr(ultimo + 1));
    }

    // The end of the file: a last line without an LF still counts.
    ResultadoCarga terminar()
    {
        if (!parado_ && !pendiente_.empty())
            tomar(pendiente_, 0);
        pendiente_.clear();
        return std::move(resultado_);
    }

private:
    // The lines of `datos` from `inicio` on; false once the reading stops,
    // with what is left of `datos` kept raw.
    bool tomar(std::string_view datos, std::size_t inicio)
    {
        while (inicio < datos.size()) {
            const auto [linea, siguiente] = linea_en(datos, inicio);
            ++numero_linea_;
            if (linea.size() >= 2 && !tomar_linea(linea)) {
                parado_ = true;
                resultado_.linea = numero_linea_;
                modelo_.alimentos_sin_cargar.assign(datos.substr(inicio));
                return false;
            }
            inicio = siguiente;
        }
        return true;
    }

    bool tomar_linea(std::string_view linea)
    {
        if (modelo_.num_alimentos >= capacidad_alimentos) {
            resultado_.estado = ResultadoCarga::Estado::tabla_llena;
            resultado_.mensaje = mensaje_tabla_llena();
            return false;
        }
        const auto [campos, resto] = cortar_campos(linea);
        std::array<std::int32_t, 5> numeros{};
        for (std::size_t n = 0; n < numeros.size(); ++n) {
            const auto valor = entero_de_texto(campos[n + 2]);
            if (!valor) {
                resultado_.estado = ResultadoCarga::Estado::linea_erronea;
                resultado_.mensaje = mensaje_numero(numero_linea_, campos[n + 2]);
                return false;
            }
            numeros[n] = *valor;
        }
        TAlimento& a = modelo_.alimentos[modelo_.num_alimentos];
        a.nombre = campos[0].substr(0, max_nombre);
        a.categoria = campos[1].substr(0, max_categoria);
        a.energia = numeros[0];
        a.proteinas = numeros[1];
        a.grasas = numeros[2];
        a.carbohidratos = numeros[3];
        a.porcion = numeros[4];
        a.resto = resto;
        ++modelo_.num_alimentos;
        return true;
    }

    Modelo& modelo_;
    ResultadoCarga resultado_;
    std::size_t numero_linea_ = 0;
    std::string pendiente_;  // the start of a line whose LF is still to come
    bool parado_ = false;
};

} // namespace

ResultadoCarga leer_alimentos(std::istream& entrada, Modelo& modelo)
{
    LectorBda lector(modelo);
    char bloque[65536];
    while (entrada.read(bloque, sizeof bloque) || entrada.gcount() > 0)
        lector.leer(std::string_view(bloque, static_cast<std::size_t>(entrada.gcount())));
    return lector.terminar();
}

void escribir_alimentos(std::ostream& salida, const Modelo& modelo)
{
    const std::string texto = texto_alimentos(modelo);
    salida.write(texto.data(), static_cast<std::streamsize>(texto.size()));
}

ResultadoCarga cargar_alimentos(const std::filesystem::path& carpeta, Modelo& modelo)
{
    ResultadoCarga resultado;
    {
        LectorBda lector(modelo);
        const Lectura lectura = leer_fichero_por_partes(
            carpeta / "bda.dat", [&lector](std::string_view bloque) { lector.leer(bloque); });
        switch (lectura.estado) {
        case Lectura::Estado::leido:
            return lector.terminar();
        case Lectura::Estado::no_existe:
            resultado.estado = ResultadoCarga::Estado::sin_fichero;
            resultado.mensaje = "ERROR: No se encontr\xF3 BDA";
            break;
        case Lectura::Estado::error:
            resultado.estado = ResultadoCarga::Estado::ilegible;
            resultado.mensaje = "ERROR: No se pudo leer bda.dat: " + lectura.causa
                + ".\r\nLa base de datos de alimentos queda vac\xED" "a y el fichero no se "
                  "modificar\xE1 al salir.";
            break;
        }
    }
    // What came before a read error is not the table: it stays empty.
    modelo.num_alimentos = 0;
    modelo.alimentos_sin_cargar.clear();
    return resultado;
}

std::string guardar_alimentos(const std::filesystem::path& carpeta, const Modelo& modelo)
{
    return guardar_alimentos_en(carpeta / "bda.dat", modelo);
}

std::string guardar_alimentos_en(const std::filesystem::path& ruta, const Modelo& modelo)
{
    return escribir_fichero_atomico(ruta, texto_alimentos(modelo));
}

std::string anadir_alimentos_en(const std::filesystem::path& ruta, const Modelo& modelo)
{
    const Lectura anterior = leer_fichero(ruta);
    if (anterior.estado == Lectura::Estado::error) {
        return "No se pudo guardar " + ruta.filename().string() + ": no se pudo leer lo que "
            "ya guardaba (" + anterior.causa + ").";
    }
    return escribir_fichero_atomico(ruta, con_alimentos(anterior.datos, modelo));
}

std::string con_alimentos(std::string bytes, const Modelo& modelo)
{
    if (!bytes.empty() && bytes.back() != '\n')
        bytes += "\r\n";
    bytes += texto_alimentos(modelo);
    return bytes;
}

std::size_t contar_alimentos(std::string_view bytes)
{
    std::size_t cuenta = 0;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        const Linea linea = linea_en(bytes, inicio);
        if (linea.texto.size() >= 2)
            ++cuenta;
        inicio = linea.siguiente;
    }
    return cuenta;
}

} // namespace comedal
