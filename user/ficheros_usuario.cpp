/*
 * Turns the text of the four user files into model fields and back, one value per line. Each
 * reader makes one Lector, which holds the position, the line count and the result, and pulls
 * values in file order until the end or a bad number, so what was set before the stop stays set.
 * Diet and exercises share the list templates, where a count line comes first and each entry is a
 * name and a number. The writers build the whole text in memory in that same order. Before saving,
 * escribir_fichero_usuario compares that text with the number of lines expected, so writers and
 * line counts must change together.
 */
#include "user/ficheros_usuario.h"

#include "core/fichero.h"
#include "core/texto.h"

#include <algorithm>
#include <array>
#include <optional>

namespace comedal {

namespace {

using Estado = ResultadoUsuario::Estado;

// A long bad line is shown only by its start, so the box stays readable.
constexpr std::size_t max_texto_mensaje = 60;

// Holds views only, so the bytes and the file name must outlive it. The result starts as correct
// and is changed by numero() and no_cabe() alone.
class Lector {
public:
    Lector(std::string_view bytes, std::string_view fichero)
        : bytes_(bytes)
        , fichero_(fichero)
    {}

    bool al_final() const { return posicion_ >= bytes_.size(); }

    // A line past the end of the file reads as empty text.
    std::string_view texto()
    {
        ++linea_;
        if (al_final())
            return {};
        const Linea linea = linea_en(bytes_, posicion_);
        posicion_ = linea.siguiente;
        return linea.texto;
    }

    // nullopt stops the reading: the result then tells where and why.
    std::optional<std::int32_t> numero()
    {
        const std::string_view linea = texto();
        const auto valor = entero_de_texto(linea);
        if (!valor) {
            resultado.estado = Estado::numero_malo;
            resultado.linea = linea_;
            // Cut by bytes, which is also by characters in Windows-1252; \x85 is the ellipsis of
            // that code page.
            std::string mostrado(linea.substr(0, max_texto_mensaje));
            if (linea.size() > max_texto_mensaje)
                mostrado += '\x85';
            resultado.mensaje = "ERROR en " + std::string(fichero_) + ", l\xEDnea "
                + entero_a_texto(static_cast<std::int64_t>(linea_)) + ": \"" + mostrado
                + "\" no es un n\xFAmero entero v\xE1lido.";
        }
        return valor;
    }

    // The first problem stands, so this never hides a bad number. The other way round, a bad
    // number met later does replace an incomplete result, because it stops the reading.
    void no_cabe()
    {
        if (resultado.estado != Estado::correcto)
            return;
        resultado.estado = Estado::incompleto;
        resultado.mensaje = "AVISO: " + std::string(fichero_)
            + " tiene m\xE1s datos de los que caben; no se ha cargado entero y no se "
              "modificar\xE1 al salir.";
    }

    ResultadoUsuario resultado;

private:
    std::string_view bytes_;
    std::string_view fichero_;
    std::size_t posicion_ = 0;
    std::size_t linea_ = 0;
};

// Entries up to the end of the file, counted in `leidas`; false when a number
// stopped the reading.
template<typename Registro, std::size_t capacidad, typename LeerEntrada>
bool leer_entradas(Lector& lector, std::array<Registro, capacidad>& tabla,
                   LeerEntrada leer_entrada, std::size_t& leidas)
{
    leidas = 0;
    for (std::size_t i = 0; !lector.al_final(); ++i) {
        // Tested before the entry is read, so tabla[i] is never out of range. A file with exactly
        // `capacidad` entries leaves by the loop condition instead and is not reported. The return
        // is true because no number failed.
        if (i == capacidad) {
            lector.no_cabe();
            return true;
        }
        // The failed entry is not counted, although its first fields may already be in the table:
        // a bad number in the third entry leaves `leidas` at 2.
        if (!leer_entrada(tabla[i]))
            return false;
        leidas = i + 1;
    }
    return true;
}

// Nothing of an earlier user's list may survive a load.
template<typename Registro, std::size_t capacidad>
void vaciar(std::array<Registro, capacidad>& tabla, std::uint16_t& cuenta)
{
    tabla.fill(Registro{});
    cuenta = 0;
}

// A count line and its entries, into an emptied table.
template<typename Registro, std::size_t capacidad, typename LeerEntrada>
void leer_lista(Lector& lector, std::array<Registro, capacidad>& tabla, std::uint16_t& cuenta,
                LeerEntrada leer_entrada)
{
    const auto numero = lector.numero();
    if (!numero)
        return;
    if (*numero < 0 || static_cast<std::size_t>(*numero) > capacidad)
        lector.no_cabe();
    // Clamped before the cast, since a count of -1 would otherwise wrap to 65535 in the 16-bit
    // field.
    cuenta = static_cast<std::uint16_t>(
        std::clamp<std::int64_t>(*numero, 0, static_cast<std::int64_t>(capacidad)));
    // Kept apart from the count line so that the two can be compared: a count of 2 followed by
    // three entries gives 3 here and marks the reading as incomplete.
    std::size_t leidas = 0;
    // Entries past the count would be dropped by the next save.
    if (leer_entradas(lector, tabla, leer_entrada, leidas) && leidas > cuenta)
        lector.no_cabe();
}

// Name and number of a diet entry or an exercise.
template<typename Registro, typename Cantidad>
auto leer_par(Lector& lector, Cantidad Registro::*cantidad)
{
    // The lambda refers to the caller's Lector, so it must not outlive it. The name is stored
    // before the number is known to be good; on failure the quantity keeps its default.
    return [&lector, cantidad](Registro& registro) {
        registro.nombre = recortar(lector.texto(), max_nombre);
        const auto numero = lector.numero();
        if (numero)
            registro.*cantidad = *numero;
        return numero.has_value();
    };
}

void anadir(std::string& salida, std::string_view texto)
{
    salida += texto;
    salida += "\r\n";
}

void anadir(std::string& salida, std::int64_t numero)
{
    anadir(salida, entero_a_texto(numero));
}

// The count goes out as given while the loop stops at the capacity, which keeps the index in
// bounds. A count beyond the capacity thus makes fewer lines than lineas_dieta or lineas_actividad
// expect, and the save is refused.
template<typename Registro, std::size_t capacidad, typename Cantidad>
void anadir_pares(std::string& salida, const std::array<Registro, capacidad>& tabla,
                  std::uint16_t cuenta, Cantidad Registro::*cantidad)
{
    anadir(salida, cuenta);
    for (std::size_t i = 0; i < std::min<std::size_t>(cuenta, capacidad); ++i) {
        anadir(salida, tabla[i].nombre);
        anadir(salida, tabla[i].*cantidad);
    }
}

} // namespace

ResultadoUsuario leer_personal(std::string_view bytes, DatosPersonales& datos,
                               std::size_t& leidas)
{
    Lector lector(bytes, "personal.dat");
    leidas = 0;
    const auto leer_texto = [&](std::string& campo) {
        campo = lector.texto();
        ++leidas;
        return true;
    };
    // Like leer_texto, returns whether to go on, so the && chain below reads in file order and
    // stops at the first bad number. A bad age leaves `leidas` at 1 and the field as the caller
    // had it.
    const auto leer_numero = [&](std::int32_t& campo) {
        const auto numero = lector.numero();
        if (numero) {
            campo = *numero;
            ++leidas;
        }
        return numero.has_value();
    };
    (void)(leer_texto(datos.sexo) && leer_numero(datos.edad) && leer_numero(datos.altura)
           && leer_texto(datos.peso) && leer_texto(datos.usuario)
           && leer_texto(datos.linea_clave) && leer_texto(datos.peso_deseado));
    return lector.resultado;
}

std::string texto_personal(const DatosPersonales& datos)
{
    std::string salida;
    anadir(salida, datos.sexo);
    anadir(salida, datos.edad);
    anadir(salida, datos.altura);
    anadir(salida, datos.peso);
    anadir(salida, datos.usuario);
    anadir(salida, datos.linea_clave);
    anadir(salida, datos.peso_deseado);
    return salida;
}

ResultadoUsuario leer_dieta(std::string_view bytes, Modelo& modelo)
{
    Lector lector(bytes, "ud.dat");
    // Emptied before the count line is read, so a bad count leaves an empty diet.
    vaciar(modelo.dieta, modelo.num_dieta);
    leer_lista(lector, modelo.dieta, modelo.num_dieta,
               leer_par(lector, &TEntradaDieta::peso));
    return lector.resultado;
}

std::string texto_dieta(const Modelo& modelo)
{
    std::string salida;
    anadir_pares(salida, modelo.dieta, modelo.num_dieta, &TEntradaDieta::peso);
    return salida;
}

ResultadoUsuario leer_actividad(std::string_view bytes, Actividad& actividad,
                                std::size_t& leidas, Modelo& modelo)
{
    Lector lector(bytes, "lactiv.dat");
    // Done before the early return below, so a bad hours line also leaves no exercises behind.
    vaciar(modelo.ejercicios, modelo.num_ejercicios);
    leidas = 0;
    actividad.nivel = lector.texto();
    leidas = 1;
    const auto horas = lector.numero();
    if (!horas)
        return lector.resultado;
    actividad.horas = *horas;
    // Stays at 2 when an exercise has the bad number; only the result tells the caller about that.
    leidas = 2;
    leer_lista(lector, modelo.ejercicios, modelo.num_ejercicios,
               leer_par(lector, &TEjercicio::minutos));
    return lector.resultado;
}

std::string texto_actividad(const Actividad& actividad, const Modelo& modelo)
{
    std::string salida;
    anadir(salida, actividad.nivel);
    anadir(salida, actividad.horas);
    anadir_pares(salida, modelo.ejercicios, modelo.num_ejercicios, &TEjercicio::minutos);
    return salida;
}

ResultadoUsuario leer_semana(std::string_view bytes, Modelo& modelo)
{
    Lector lector(bytes, "bsem.dat");
    modelo.base_semanal.fill(TDiaSemana{});
    modelo.siguiente_dia = 0;
    const auto siguiente = lector.numero();
    if (!siguiente)
        return lector.resultado;
    // A slot outside the week would later index past the table, so 7 or -1 leaves slot 0 and the
    // days are still read.
    if (*siguiente < 0 || *siguiente >= static_cast<std::int32_t>(dias_semana))
        lector.no_cabe();
    else
        modelo.siguiente_dia = *siguiente;
    std::size_t dias = 0;
    // There is no count line here: the table has a fixed size, and days the file does not reach
    // stay as default ones. A bad third value leaves the first two of that day set.
    leer_entradas(lector, modelo.base_semanal, [&lector](TDiaSemana& dia) {
        dia.fecha = recortar(lector.texto(), max_fecha);
        for (std::int32_t* campo : {&dia.energia, &dia.grasas, &dia.proteinas,
                                    &dia.carbohidratos}) {
            const auto numero = lector.numero();
            if (!numero)
                return false;
            *campo = *numero;
        }
        return true;
    }, dias);
    return lector.resultado;
}

std::string texto_semana(const Modelo& modelo)
{
    std::string salida;
    anadir(salida, modelo.siguiente_dia);
    // Empty days go out too, since without a count line the reader finds each day by its position.
    for (const TDiaSemana& dia : modelo.base_semanal) {
        anadir(salida, dia.fecha);
        anadir(salida, dia.energia);
        anadir(salida, dia.grasas);
        anadir(salida, dia.proteinas);
        anadir(salida, dia.carbohidratos);
    }
    return salida;
}

std::string con_linea_clave(std::string_view bytes, std::string_view linea)
{
    constexpr std::size_t linea_de_la_clave = 6;
    std::string salida;
    std::size_t inicio = 0;
    for (std::size_t n = 1; n < linea_de_la_clave; ++n) {
        const std::size_t fin = bytes.find('\n', inicio);
        if (fin == std::string_view::npos) {
            // Short file: end its last line, then empty lines up to line 6.
            salida.assign(bytes);
            // An unfinished last line is closed first and counted. With "a", CR LF, "b", the
            // search fails at n = 2; closing "b" makes n 3, and three empty lines fill 3 to 5. Had
            // "b" been closed already, the search would fail at n = 3 with nothing left to close,
            // and the result would be the same.
            if (inicio < bytes.size()) {
                salida += "\r\n";
                ++n;
            }
            for (; n < linea_de_la_clave; ++n)
                salida += "\r\n";
            salida += linea;
            salida += "\r\n";
            return salida;
        }
        inicio = fin + 1;
    }
    salida.assign(bytes.substr(0, inicio));
    salida += linea;
    const std::size_t fin = bytes.find('\n', inicio);
    if (fin == std::string_view::npos) {
        salida += "\r\n";
        return salida;
    }
    // The old line's own ending stays, CR LF or a lone LF.
    const std::size_t final_linea = fin > inicio && bytes[fin - 1] == '\r' ? fin - 1 : fin;
    salida.append(bytes.substr(final_linea));
    return salida;
}

std::string lineas_sin_control(std::string_view fichero, std::string_view texto,
                               std::size_t lineas)
{
    const std::string no_se_pudo = "No se pudo guardar " + std::string(fichero) + ": ";
    const std::string nada = " No se ha escrito nada; corr\xEDjalo y vuelva a guardar.";
    // Grows only at a CR LF pair, so after the scan linea - 1 is the number of line endings: the
    // seven lines of personal.dat leave 8. Text after the last ending adds nothing to it, hence
    // the separate ends_with test.
    std::size_t linea = 1;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // Unsigned, so that accented letters, which are above 0x7F, do not turn negative and fail
        // the test against 0x20.
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
            ++i;
            ++linea;
            inicio = i + 1;
            continue;
        }
        if (c >= 0x20 && c != 0x7F)
            continue;
        // Shows the line only up to the offending byte, which keeps the control character out of
        // the message.
        std::string mostrado(texto.substr(inicio, std::min(i - inicio, max_texto_mensaje)));
        return no_se_pudo + "el dato de la l\xEDnea "
            + entero_a_texto(static_cast<std::int64_t>(linea)) + " (\"" + mostrado
            + "\") contiene un salto de l\xEDnea u otro car\xE1" "cter de control." + nada;
    }
    // A CR LF inside a value is well formed, but makes one line too many.
    if (linea - 1 != lineas || (!texto.empty() && !texto.ends_with("\r\n")))
        return no_se_pudo + "un dato contiene un salto de l\xEDnea." + nada;
    return {};
}

std::size_t lineas_dieta(const Modelo& modelo)
{
    // One count line and two per entry, as anadir_pares writes them: three entries make 7.
    return 1 + 2 * std::size_t{modelo.num_dieta};
}

std::size_t lineas_actividad(const Modelo& modelo)
{
    // Level, hours and count, then two per exercise.
    return 3 + 2 * std::size_t{modelo.num_ejercicios};
}

std::string escribir_fichero_usuario(const std::filesystem::path& ruta, std::string_view texto,
                                     std::size_t lineas)
{
    // Checked before the disk is touched, so a refused text leaves the existing file as it was.
    std::string error = lineas_sin_control(ruta.filename().string(), texto, lineas);
    if (error.empty())
        error = escribir_fichero_atomico(ruta, texto);
    return error;
}

} // namespace comedal
