#include "core/tform1.h"

#include "stats/diario_usuario.h"

#include "core/dialogos.h"
#include "core/fichero.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "user/carpeta.h"
#include "user/clave.h"
#include "user/ficheros_usuario.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace comedal {

namespace {

const QString mensaje_nueva_entrada = QStringLiteral("Se ha creado una nueva entrada de usuario.");

// Characters without a Windows-1252 byte would all become the same '?', so
// different names would share one folder and different passwords one hash.
bool cabe_en_cp1252(const QString& texto)
{
    return a_qstring(a_cp1252(texto)) == texto;
}

const QString mensaje_clave_sin_cp1252 =
    QStringLiteral("La contraseña tiene letras o signos que el programa no puede guardar. "
                   "Escríbala con el alfabeto latino.");

bool tiene_control(std::string_view texto)
{
    for (const char c : texto) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

// The tab's fields as a new user starts with them.
DatosPersonales personales_iniciales()
{
    static const DatosPersonales iniciales{std::string("Seleccionar"), 0, 0, std::string("0"),
                                           {}, {}, std::string("0")};
    return iniciales;
}

} // namespace

bool TForm1::filtro_usuario(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const QString texto = static_cast<QKeyEvent*>(evento)->text();
    if (texto.size() != 1)
        return false;
    const std::string byte = a_cp1252(texto);
    if (byte.size() != 1 || tecla_usuario(byte[0]) == byte[0])
        return false;
    static_cast<QLineEdit*>(objeto)->insert(QStringLiteral("_"));
    return true;
}

void TForm1::cambiar_pestana(int indice)
{
    // The program's own switches never meet the gate.
    const bool antes = cambio_del_programa_;
    cambio_del_programa_ = true;
    PageControl1->setCurrentIndex(indice);
    cambio_del_programa_ = antes;
}

void TForm1::pestana_cambiada()
{
    if (!cambio_del_programa_)
        PageControl1Change();
}

void TForm1::PageControl1Change()
{
    if (usuario_identificado())
        return;
    cambiar_pestana(0);
    mostrar_mensaje(
        QStringLiteral("No puede entrar en los submenús sin antes identificarse como usuario."));
}

void TForm1::Button10Click()
{
    if (Edit5->text().isEmpty()) {
        mostrar_mensaje(
            QStringLiteral("Antes es necesario completar el identificador de usuario."));
        return;
    }
    if (!cabe_en_cp1252(Edit5->text())) {
        mostrar_mensaje(QStringLiteral("El nombre de usuario tiene letras o signos que el "
                                       "programa no puede guardar. Elija un nombre escrito "
                                       "con el alfabeto latino."));
        return;
    }
    if (!cabe_en_cp1252(Edit6->text())) {
        mostrar_mensaje(mensaje_clave_sin_cp1252);
        return;
    }
    const std::string nombre = limpiar_usuario(a_cp1252(Edit5->text()));
    if (tiene_control(nombre)) {
        mostrar_mensaje(QStringLiteral("El nombre de usuario no puede tener saltos de línea "
                                       "ni otros caracteres de control."));
        return;
    }
    Edit5->setText(a_qstring(nombre));
    if (cargar_usuario() && Edit3->text() == Edit6->text() && usuario_con_permiso())
        cambiar_pestana(1);
}

bool TForm1::usuario_identificado() const
{
    // Asked first: with nobody logged in the personal page need not be made.
    return usuario_con_permiso() && Edit2->text() == Edit5->text()
        && Edit3->text() == Edit6->text();
}

bool TForm1::usuario_con_permiso() const
{
    return !modelo_->carpeta_usuario.empty() && !modelo_->clave_rechazada;
}

fs::path TForm1::carpeta_actual() const
{
    return carpeta_de(fs::path("."), modelo_->carpeta_usuario);
}

void TForm1::poner_personales(const DatosPersonales& datos, std::size_t campos)
{
    // In file order; a reading that stopped sets only the fields before it.
    if (campos > 0)
        ComboBox1->poner_texto(a_qstring(datos.sexo));
    if (campos > 1)
        SpinEdit1->setValue(datos.edad);
    if (campos > 2)
        SpinEdit2->setValue(datos.altura);
    if (campos > 3)
        Edit1->setText(a_qstring(datos.peso));
    if (campos > 4)
        Edit2->setText(a_qstring(datos.usuario));
    if (campos > 6)
        Edit8->setText(a_qstring(datos.peso_deseado));
}

void TForm1::vaciar_usuario()
{
    // Nothing of the user before may show, or be saved, as this one's: every
    // page of user data looks as at a fresh start. The pages are made now if
    // they were not yet, as the user's data goes into them.
    for (const PaginaPerezosa* pagina :
         {&pagina_personal_, &pagina_actividad_, &pagina_dieta_, &pagina_estadistica_})
        pagina->asegurar();
    estado_inicial_.restaurar();
    filas_dieta_.clear();
    Modelo& m = *modelo_;
    static_cast<ValoresCalculados&>(m) = ValoresCalculados{};
    m.dieta.fill({});
    m.num_dieta = 0;
    m.ejercicios.fill({});
    m.num_ejercicios = 0;
    m.base_semanal.fill({});
    m.siguiente_dia = 0;
    m.usuario_protegido = {};
    diario_->vaciar();
}

std::optional<std::string> TForm1::leer_de_usuario(const char* fichero, bool& parar)
{
    const Lectura lectura = leer_fichero(carpeta_actual() / fichero);
    if (lectura.estado == Lectura::Estado::no_existe)
        return std::nullopt;
    if (lectura.estado == Lectura::Estado::error) {
        mostrar_error(QStringLiteral("No se pudo leer %1: %2.")
                          .arg(QString::fromLatin1(fichero), a_qstring(lectura.causa)));
        parar = true;
        return std::nullopt;
    }
    return lectura.datos;
}

bool TForm1::aceptar_lectura(const ResultadoUsuario& resultado, bool& protegido)
{
    switch (resultado.estado) {
    case ResultadoUsuario::Estado::correcto:
        return true;
    case ResultadoUsuario::Estado::incompleto:
        protegido = true;
        mostrar_mensaje(a_qstring(resultado.mensaje));
        return true;
    case ResultadoUsuario::Estado::numero_malo:
        mostrar_error(a_qstring(resultado.mensaje));
        return false;
    }
    return false;
}

bool TForm1::cargar_usuario()
{
    Modelo& m = *modelo_;
    // A user whose save failed stays the current one, with nothing of the
    // next one loaded; one whose password was refused has nothing to save.
    if (usuario_con_permiso() && !guardar_usuario(m.carpeta_usuario))
        return false;
    // What was waiting to be saved was the user's before.
    pendientes_ &= ~cambios_usuario;
    m.carpeta_usuario = a_cp1252(Edit5->text());
    m.clave_rechazada = false;

    // No tick, recalculation or change handler runs on half-loaded fields; the
    // whole chain runs once at the end.
    const bool reloj = Timer1->isActive();
    Timer1->stop();
    const auto reanudar = [&] {
        if (reloj)
            Timer1->start();
    };
    bool listo = false;
    {
        const QSignalBlocker b1(ComboBox1), b2(SpinEdit1), b3(SpinEdit2), b4(Edit1), b5(Edit8),
            b6(Edit2), b7(Edit3), b8(ComboBox3), b9(SpinEdit5);
        cargando_usuario_ = true;
        listo = leer_usuario();
        cargando_usuario_ = false;
        // What was read is no change to save.
        pendientes_ &= ~cambios_usuario;
    }
    if (!listo) {
        // A login that could not read the folder whole leaves nobody logged
        // in, so nothing is written over that folder's files.
        m.carpeta_usuario.clear();
        reanudar();
        cambiar_pestana(0);
        return false;
    }
    reanudar();
    Timer1Timer();
    calcular_actividad();
    calcular_dieta();
    calcular_estadistica();
    return true;
}

bool TForm1::leer_usuario()
{
    Modelo& m = *modelo_;
    vaciar_usuario();
    const fs::path carpeta = carpeta_actual();
    std::error_code error;
    const fs::file_status estado = fs::status(carpeta, error);
    if (!fs::exists(estado)) {
        if (const int numero = crear_carpeta_privada(carpeta); numero != 0) {
            mostrar_error(QStringLiteral("No se pudo crear la carpeta del usuario %1: %2.")
                              .arg(Edit5->text(), a_qstring(causa_escritura(numero))));
            return false;
        }
        Edit2->setText(Edit5->text());
        Edit3->setText(Edit6->text());
        // The password guards the folder from its first moment; a folder
        // without one would let anybody in, so it goes again.
        if (!guardar_personales(personales_iniciales())) {
            fs::remove(carpeta, error);
            return false;
        }
        mostrar_mensaje(mensaje_nueva_entrada);
    } else if (!fs::is_directory(estado)) {
        mostrar_error(QStringLiteral("No se pudo crear la carpeta del usuario %1: %2.")
                          .arg(Edit5->text(), QStringLiteral("hay un fichero con ese nombre")));
        return false;
    }

    bool parar = false;
    if (const auto bytes = leer_de_usuario("personal.dat", parar)) {
        DatosPersonales datos;
        std::size_t campos = 0;
        const ResultadoUsuario r = leer_personal(*bytes, datos, campos);
        poner_personales(datos, campos);
        if (campos > 5) {
            const std::string clave = a_cp1252(Edit6->text());
            switch (verificar_clave(datos.linea_clave, clave)) {
            case Verificacion::coincide:
                Edit3->setText(Edit6->text());
                if (!es_linea_cifrada(datos.linea_clave))
                    cifrar_clave_guardada(*bytes, clave);
                break;
            case Verificacion::no_coincide:
                Edit3->clear();
                m.clave_rechazada = true;
                break;
            case Verificacion::sin_recursos:
                mostrar_error(QStringLiteral("No se pudo comprobar la contraseña: no hay "
                                             "memoria suficiente. Cierre otros programas y "
                                             "vuelva a intentarlo."));
                return false;
            }
        }
        bool sin_uso = false;
        if (!aceptar_lectura(r, sin_uso))
            return false;
    }
    if (parar)
        return false;

    if (const auto bytes = leer_de_usuario("ud.dat", parar)) {
        if (!aceptar_lectura(leer_dieta(*bytes, m), m.usuario_protegido.dieta))
            return false;
    }
    if (parar)
        return false;

    if (const auto bytes = leer_de_usuario("lactiv.dat", parar)) {
        Actividad actividad;
        std::size_t campos = 0;
        const ResultadoUsuario r = leer_actividad(*bytes, actividad, campos, m);
        if (campos > 0)
            ComboBox3->poner_texto(a_qstring(actividad.nivel));
        if (campos > 1)
            SpinEdit5->setValue(actividad.horas);
        if (!aceptar_lectura(r, m.usuario_protegido.actividad))
            return false;
    }
    if (parar)
        return false;

    if (const auto bytes = leer_de_usuario("bsem.dat", parar)) {
        if (!aceptar_lectura(leer_semana(*bytes, m), m.usuario_protegido.semana))
            return false;
    }
    if (!parar)
        diario_->leer(carpeta_actual());
    return !parar;
}

void TForm1::cifrar_clave_guardada(const std::string& personal, const std::string& clave)
{
    // A password kept in plain text is replaced as soon as it has been shown
    // to be right; the file's other lines stay as they are.
    const std::string linea = linea_clave(clave);
    std::string error;
    if (linea.empty())
        error = "No se pudo cifrar la contrase\xF1" "a guardada: no hay memoria suficiente.";
    else
        error = escribir_fichero_atomico(carpeta_actual() / "personal.dat",
                                         con_linea_clave(personal, linea));
    if (!error.empty())
        mostrar_error(a_qstring(error) + QStringLiteral(" La contraseña sigue guardada sin "
                                                        "cifrar."));
}

bool TForm1::guardar_usuario(const std::string& carpeta_usuario)
{
    const auto fallos = escribir_ya(cambios_usuario, carpeta_usuario);
    if (fallos.empty())
        return true;
    avisar_fallos(fallos);
    // The food table belongs to no user: only the user's own files keep the
    // user from leaving.
    return std::all_of(fallos.begin(), fallos.end(),
                       [](const auto& fallo) { return es_de_alimentos(fallo.clave); });
}

bool TForm1::guardar_personales(DatosPersonales datos)
{
    if (!cabe_en_cp1252(Edit3->text())) {
        mostrar_mensaje(mensaje_clave_sin_cp1252);
        return false;
    }
    datos.usuario = a_cp1252(Edit2->text());
    datos.linea_clave = linea_clave(a_cp1252(Edit3->text()));
    if (datos.linea_clave.empty()) {
        mostrar_error(QStringLiteral("No se pudo guardar personal.dat: no hay memoria para "
                                     "proteger la contraseña."));
        return false;
    }
    const std::string error =
        escribir_fichero_usuario(carpeta_actual() / "personal.dat", texto_personal(datos),
                                 lineas_personal);
    if (!error.empty()) {
        mostrar_error(a_qstring(error));
        return false;
    }
    return true;
}

bool TForm1::guardar_datos_personales()
{
    DatosPersonales datos;
    datos.sexo = a_cp1252(ComboBox1->texto());
    datos.edad = SpinEdit1->value();
    datos.altura = SpinEdit2->value();
    datos.peso = a_cp1252(Edit1->text());
    datos.peso_deseado = a_cp1252(Edit8->text());
    return guardar_personales(std::move(datos));
}

} // namespace comedal
