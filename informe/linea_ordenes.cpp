/*
 * Carries out the two command-line orders, from the arguments to the exit status. ejecutar_orden
 * checks the arguments and starts Qt without a display; ejecutar reads personal.dat, takes the
 * password, gathers the user's files in one Usuario, loads the food table, calculates and writes
 * the PDF or the CSV files. The order counts: the password is compared with a line of
 * personal.dat, and the calculation works on the lists and foods already in the model. The user's
 * folder and the food table are looked for in the working folder. Messages go to standard error,
 * and status 0 means that no write failed.
 */
#include "informe/linea_ordenes.h"

#include "core/aplicacion.h"
#include "core/fichero.h"
#include "core/reloj.h"
#include "core/texto.h"
#include "core/texto_qt.h"
#include "diet/actividad.h"
#include "diet/ventana_nutrientes.h"
#include "food/fichero_bda.h"
#include "food/nutrientes.h"
#include "informe/exportar.h"
#include "informe/informe.h"
#include "stats/semana.h"
#include "user/carpeta.h"
#include "user/clave.h"
#include "user/metricas.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace comedal {

namespace {

// Two statuses, so that a script can tell them apart: 1 when the order was understood but could
// not be done, such as an unknown user or a wrong password, and 2 for wrong arguments or a refused
// destination.
constexpr int salida_error = 1;
constexpr int salida_uso = 2;

// A message of the program (Windows-1252) on the terminal, in its encoding.
void decir(std::string_view cp1252)
{
    std::cerr << a_qstring(cp1252).toLocal8Bit().toStdString() << '\n';
}

void decir(const QString& texto)
{
    std::cerr << texto.toLocal8Bit().toStdString() << '\n';
}

// One line from standard input; on a terminal, asked for and not echoed.
std::optional<std::string> leer_clave(const QString& usuario)
{
    // With a pipe or a file as standard input there is no prompt and the terminal calls are
    // skipped, so a script can feed the password as one line.
    const bool terminal = ::isatty(STDIN_FILENO) != 0;
    termios antes{};
    if (terminal) {
        std::cerr << QStringLiteral("Contraseña de %1: ").arg(usuario).toLocal8Bit().toStdString()
                  << std::flush;
        ::tcgetattr(STDIN_FILENO, &antes);
        // Only the echo bit is cleared, so the line can still be edited while it is typed.
        // TCSAFLUSH also drops what was typed before the prompt.
        termios sin_eco = antes;
        sin_eco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &sin_eco);
    }
    std::string linea;
    const bool leida = static_cast<bool>(std::getline(std::cin, linea));
    // The settings go back before the result is looked at, so the terminal echoes again even when
    // the input ended without a line. The Enter key was not echoed either, hence the line break.
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        std::cerr << '\n';
    }
    // nullopt is the end of the input with nothing read; an empty line is an empty password and
    // goes on to the comparison.
    if (!leida)
        return std::nullopt;
    // getline removes only '\n', so a line ending in "\r\n" would keep the '\r' and the password
    // would not match.
    if (!linea.empty() && linea.back() == '\r')
        linea.pop_back();
    return a_cp1252(QString::fromLocal8Bit(linea));
}

// What the login reads, read the same way but written nowhere.
struct Usuario {
    std::unique_ptr<Modelo> modelo = std::make_unique<Modelo>();
    DatosPersonales personales;
    // These values stand when there is no lactiv.dat, because leer_lista then returns without
    // calling the reader.
    Actividad actividad{"ninguna", 0};
    HistorialPesos pesos;
    std::string error_pesos;
    Diario diario;
    std::string error_diario;
};

// False, after saying why, when a file exists but could not be read whole
// or holds a bad number.
bool leer_lista(const fs::path& carpeta, const char* nombre,
                const std::function<ResultadoUsuario(std::string_view)>& leer)
{
    // A missing file counts as success and leaves the caller's values as they were: a user need
    // not have every list.
    const Lectura lectura = leer_fichero(carpeta / nombre);
    if (lectura.estado == Lectura::Estado::no_existe)
        return true;
    if (lectura.estado == Lectura::Estado::error) {
        decir("No se pudo leer " + std::string(nombre) + ": " + lectura.causa + ".");
        return false;
    }
    const ResultadoUsuario resultado = leer(lectura.datos);
    // A message does not always stop the order: it is shown, and only a bad number makes the
    // result false.
    if (!resultado.mensaje.empty())
        decir(resultado.mensaje);
    return resultado.estado != ResultadoUsuario::Estado::numero_malo;
}

// The first three lists end the order at the first failure, since || does not go on to the next
// one. An unreadable pesos.dat or diario.dat only leaves its cause in u, and ejecutar decides what
// to do with it.
bool leer_listas(const fs::path& carpeta, Usuario& u)
{
    Modelo& m = *u.modelo;
    std::size_t campos = 0;
    if (!leer_lista(carpeta, "ud.dat", [&](std::string_view b) { return leer_dieta(b, m); })
        || !leer_lista(carpeta, "lactiv.dat", [&](std::string_view b) {
               return leer_actividad(b, u.actividad, campos, m);
           })
        || !leer_lista(carpeta, "bsem.dat", [&](std::string_view b) { return leer_semana(b, m); }))
        return false;
    const Lectura pesos = leer_fichero(carpeta / "pesos.dat");
    if (pesos.estado == Lectura::Estado::error)
        u.error_pesos = pesos.causa;
    else
        u.pesos = leer_pesos(pesos.datos);
    const Lectura diario = leer_fichero(carpeta / "diario.dat");
    if (diario.estado == Lectura::Estado::error)
        u.error_diario = diario.causa;
    else
        u.diario = leer_diario(diario.datos);
    return true;
}

// The folders of `ruta` that do not exist, made private; 0 or the error number.
int crear_carpetas(const fs::path& ruta)
{
    // Works from the top down by calling itself on the parent first. For a/b/c with only a in
    // place, the calls go down to a, which exists, then a/b is made and then a/b/c. The empty path
    // ends the descent of a relative one, and the error argument keeps fs::exists from throwing.
    std::error_code error;
    if (ruta.empty() || fs::exists(ruta, error))
        return 0;
    if (const int numero = crear_carpetas(ruta.parent_path()); numero != 0)
        return numero;
    return crear_carpeta_privada(ruta);
}

// The whole calculation chain, as a login ends it.
std::vector<FilaDieta> calcular(Usuario& u)
{
    Modelo& m = *u.modelo;
    // A reference, so the clamped fields and the filled-in weight are also the ones the report
    // receives later.
    DatosPersonales& p = u.personales;
    // The fields' ranges, as the window applies them.
    p.edad = std::clamp(p.edad, 0, 120);
    p.altura = std::clamp(p.altura, 0, 250);
    EntradaMetricas entrada;
    entrada.peso = p.peso;
    entrada.peso_deseado = p.peso_deseado;
    const std::string altura = entero_a_texto(p.altura);
    entrada.altura_texto = altura;
    entrada.altura = p.altura;
    entrada.sexo = p.sexo;
    entrada.edad = p.edad;
    // The weight fields turn '.' into ',', so stored weights carry the decimal
    // comma whatever the locale of the script that runs this.
    entrada.separador_decimal = ',';
    const ResultadoMetricas metricas = calcular_metricas(entrada, m);
    // An empty desired weight is the ideal one, as the next tick would find it.
    if (metricas.peso_deseado_rellenado) {
        // The filled weight goes both into the user's data and into a second pass, whose result is
        // not needed: it runs for what it leaves in the model.
        p.peso_deseado = entero_a_texto(*metricas.peso_deseado_rellenado);
        entrada.peso_deseado = p.peso_deseado;
        calcular_metricas(entrada, m);
    }
    calcular_actividad(m, u.actividad.nivel, u.actividad.horas);
    // Built from the model as it is now, so the food table must be loaded before this function is
    // called.
    IndiceNombres indice;
    indice.reconstruir(m);
    std::vector<FilaDieta> filas = calcular_totales(m, indice);
    calcular_medias(m);
    return filas;
}

int ejecutar(const std::string& orden, const QString& nombre, const fs::path& destino)
{
    // Not even the report of a user who types the right password may land
    // on bda.dat, recetas.dat or a user's files.
    if (destino_en_datos(destino, ".", orden == "--informe" ? std::vector<std::string>()
                                                            : nombres_csv())) {
        decir(aviso_destino_en_datos(texto_del_sistema(destino.c_str())));
        return salida_uso;
    }
    // The folder is found by the cleaned name, while the prompt and the messages keep the name as
    // it was typed.
    const std::string usuario = limpiar_usuario(a_cp1252(nombre));
    const fs::path carpeta = carpeta_de(fs::path("."), usuario);
    Usuario u;
    const Lectura personal = leer_fichero(carpeta / "personal.dat");
    if (personal.estado == Lectura::Estado::no_existe) {
        decir(QStringLiteral("No existe el usuario %1 en %2.")
                  .arg(nombre, QString::fromStdString(fs::current_path().string())));
        return salida_error;
    }
    if (personal.estado == Lectura::Estado::error) {
        decir("No se pudo leer personal.dat: " + personal.causa + ".");
        return salida_error;
    }
    std::size_t campos = 0;
    const ResultadoUsuario leido = leer_personal(personal.datos, u.personales, campos);
    if (leido.estado == ResultadoUsuario::Estado::numero_malo) {
        decir(leido.mensaje);
        return salida_error;
    }
    const auto clave = leer_clave(nombre);
    // The tests run from left to right, so *clave is read only when there is a line. An ended
    // input, too few fields in personal.dat and a wrong password all give the same message.
    if (!clave || campos < 6 || !comprobar_clave(u.personales.linea_clave, *clave)) {
        decir(QStringLiteral("Contraseña incorrecta para el usuario %1.").arg(nombre));
        return salida_error;
    }
    if (!leer_listas(carpeta, u))
        return salida_error;
    Modelo& m = *u.modelo;
    const ResultadoCarga carga = cargar_alimentos(fs::path("."), m);
    // A problem with the food table is told but does not end the order: the calculation goes on
    // with what the model holds.
    if (carga.estado != ResultadoCarga::Estado::correcto)
        decir(carga.mensaje);
    const std::vector<FilaDieta> filas = calcular(u);

    std::string error;
    if (orden == "--informe") {
        EntradaInforme entrada;
        entrada.usuario = usuario;
        // The clock is read once and the printed date is made from that same number, so the two
        // agree even around midnight.
        entrada.hoy = dia_hoy();
        entrada.fecha = fecha_en_letra(entrada.hoy);
        entrada.personales = u.personales;
        entrada.actividad = u.actividad;
        // A month ahead, the statistics tab's default day.
        entrada.pronostico = entrada_de_modelo(m, u.personales.sexo, u.personales.edad,
                                               u.actividad.nivel, u.actividad.horas, 30, 30);
        // Moved, not copied: nothing below reads u.pesos again, and the same holds for the diary
        // in this branch.
        entrada.pesos = std::move(u.pesos);
        entrada.error_pesos = u.error_pesos;
        entrada.diario = std::move(u.diario);
        entrada.error_diario = u.error_diario;
        // nutrientes.dat beside bda.dat, when there is one to read.
        std::string sin_referencias;
        entrada.referencias = referencias_incluidas(sin_referencias);
        if (cargar_nutrientes(fs::path("."), m.nutrientes).estado
            == LecturaNutrientes::Estado::leido) {
            // A second index, because the one in calcular ends with that function.
            IndiceNombres indice;
            indice.reconstruir(m);
            entrada.nutrientes_dia = totales_nutrientes(m, indice);
        }
        // The whole PDF is made in memory first, so the destination is touched only once there is
        // a report to write.
        const QByteArray pdf = informe_pdf(m, filas, entrada);
        error = escribir_fichero_atomico(destino, std::string_view(pdf.data(), pdf.size()));
    } else if (!u.error_diario.empty()) {
        // The report is still made with an unreadable diary, but the export stops here, before it
        // makes any folder.
        error = "No se pudo leer diario.dat: " + u.error_diario + ".";
    } else if (const int numero = crear_carpetas(destino); numero != 0) {
        error = "No se pudo crear la carpeta " + texto_del_sistema(destino.c_str()) + ": "
            + causa_escritura(numero) + ".";
    } else {
        // A user without a diary gets no diary files.
        const ResultadoExportacion resultado =
            exportar_csv(destino, m, filas, u.diario.dias.empty() ? nullptr : &u.diario);
        // Success prints nothing; the message is built only when some file could not be written.
        if (!resultado.no_escritos.empty())
            error = mensaje_exportacion(resultado, texto_del_sistema(destino.c_str()));
    }
    if (!error.empty()) {
        decir(error);
        return salida_error;
    }
    return 0;
}

} // namespace

// nullopt leaves the arguments to the window. Only the first argument decides, so anything but the
// two orders is passed over without a message.
std::optional<int> ejecutar_orden(int argc, char* argv[])
{
    if (argc < 2)
        return std::nullopt;
    const std::string orden = argv[1];
    if (orden != "--informe" && orden != "--exportar")
        return std::nullopt;
    // Four with the program's own name: the program, the order, the user and the destination.
    if (argc != 4) {
        std::cerr << "Uso: comedal --informe USUARIO FICHERO.pdf\n"
                     "     comedal --exportar USUARIO CARPETA\n";
        return salida_uso;
    }
    // Nothing is shown, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacion(argc, argv);
    preparar_aplicacion();
    // The user name is decoded from the terminal's encoding, but the destination keeps its bytes,
    // so a path that is not valid text there still names the same file.
    return ejecutar(orden, QString::fromLocal8Bit(argv[2]), fs::path(argv[3]));
}

} // namespace comedal
