// Saving as the user goes: what changed is written within two seconds on the
// writer's thread, so a crash loses at most those seconds and the window never
// waits on the disk.
#include "core/tform1.h"

#include "stats/diario_usuario.h"

#include "core/dialogos.h"
#include "core/escritor.h"
#include "core/fichero.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "food/fichero_bda.h"
#include "user/carpeta.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace comedal {

namespace {

// Changes of one second are gathered into one write.
constexpr int espera_guardado_ms = 1000;

const std::filesystem::path fichero_sesion("bda.dat.sesion");

std::string borrar_sesion()
{
    std::error_code error;
    std::filesystem::remove(fichero_sesion, error);
    if (error)
        return "No se pudo borrar " + fichero_sesion.string() + ": "
            + causa_escritura(error.value()) + ".";
    return {};
}

} // namespace

void TForm1::guardar_pronto(unsigned cambios)
{
    pendientes_ |= cambios;
    // Not restarted by later changes: steady typing must not hold the save back.
    if (!temporizador_guardado_->isActive())
        temporizador_guardado_->start(espera_guardado_ms);
}

void TForm1::guardar_pendientes()
{
    temporizador_guardado_->stop();
    unsigned cambios = pendientes_;
    if (cargando_usuario_) {
        // A box of the login runs the timer: the user's fields are half filled
        // until the login ends, but the food table belongs to no user.
        cambios &= cambio_alimentos;
        if (pendientes_ & ~cambio_alimentos)
            temporizador_guardado_->start(espera_guardado_ms);
    }
    entregar(cambios, modelo_->carpeta_usuario);
}

void TForm1::guardar_ahora(unsigned cambios)
{
    entregar(cambios, modelo_->carpeta_usuario);
    if (pendientes_ == 0)
        temporizador_guardado_->stop();
    esperar_escrituras();
}

void TForm1::entregar(unsigned cambios, const std::string& usuario)
{
    pendientes_ &= ~cambios;
    if (cambios & cambios_usuario && usuario_con_permiso() && !cargando_usuario_) {
        const auto carpeta = carpeta_de(std::filesystem::path("."), usuario);
        for (FicheroUsuario& fichero : ficheros_usuario(cambios)) {
            if (fichero.protegido)
                continue;
            const std::filesystem::path ruta = carpeta / fichero.nombre;
            escritor_->encargar(ruta.string(), [ruta, contenido = std::move(fichero.contenido),
                                                lineas = fichero.lineas] {
                return escribir_fichero_usuario(ruta, contenido, lineas);
            });
        }
        // The blocks as they stand, joined on the writer's thread: the
        // window does not copy years of days at every change.
        if (auto bloques = cambios & cambio_diario ? diario_->por_escribir() : std::nullopt) {
            const std::filesystem::path ruta = carpeta / "diario.dat";
            escritor_->encargar(ruta.string(), [ruta, bloques = std::move(*bloques)] {
                return escribir_fichero_atomico(ruta, unir_bloques(bloques));
            });
        }
    }
    if (cambios & cambio_nutrientes && !modelo_->nutrientes_ilegible) {
        escritor_->encargar("nutrientes.dat",
                            [contenido = texto_nutrientes(modelo_->nutrientes)] {
                                return escribir_fichero_atomico("nutrientes.dat", contenido);
                            });
    }
    if (cambios & cambio_alimentos) {
        if (!modelo_->bda_ilegible) {
            // A copy of the table shares its blocks: the lines are made on the
            // writer's thread while the window goes on changing its own.
            escritor_->encargar("bda.dat", [tabla = modelo_->alimentos,
                                            cuantos = modelo_->num_alimentos,
                                            sin_cargar = modelo_->alimentos_sin_cargar] {
                return escribir_fichero_atomico("bda.dat",
                                                texto_alimentos(tabla, cuantos, sin_cargar));
            });
        } else if (modelo_->num_alimentos > 0 || sesion_previa_) {
            // bda.dat stays as it is; the session's foods wait beside it, once,
            // and a session left with none gives the file back as it found it.
            std::string error;
            std::string previo = bytes_sesion(error);
            EscritorFondo::Tarea tarea;
            if (!error.empty())
                tarea = [error] { return error; };
            else if (modelo_->num_alimentos > 0)
                tarea = [contenido = con_alimentos(std::move(previo), *modelo_)] {
                    return escribir_fichero_atomico(fichero_sesion, contenido);
                };
            else if (sesion_previa_->estado == Lectura::Estado::leido)
                tarea = [contenido = std::move(previo)] {
                    return escribir_fichero_atomico(fichero_sesion, contenido);
                };
            else
                tarea = [] { return borrar_sesion(); };
            escritor_->encargar(fichero_sesion.string(), std::move(tarea));
        }
    }
}

std::string TForm1::bytes_sesion(std::string& error)
{
    if (sesion_previa_)
        return sesion_previa_->datos;
    Lectura anterior = leer_fichero(fichero_sesion);
    if (anterior.estado == Lectura::Estado::error) {
        error = "No se pudo guardar " + fichero_sesion.string()
            + ": no se pudo leer lo que ya guardaba (" + anterior.causa + ").";
        return {};
    }
    sesion_previa_ = std::move(anterior);
    return sesion_previa_->datos;
}

std::vector<EscritorFondo::Hecho> TForm1::resultados_escritor()
{
    // The last result of each file is the one that counts.
    std::vector<EscritorFondo::Hecho> ultimos;
    for (EscritorFondo::Hecho& hecho : escritor_->recoger()) {
        const auto mismo = std::find_if(ultimos.begin(), ultimos.end(), [&](const auto& otro) {
            return otro.clave == hecho.clave;
        });
        if (mismo != ultimos.end())
            *mismo = std::move(hecho);
        else
            ultimos.push_back(std::move(hecho));
    }
    std::vector<EscritorFondo::Hecho> fallos;
    for (EscritorFondo::Hecho& hecho : ultimos) {
        if (hecho.error.empty()) {
            std::erase(fallos_avisados_, hecho.clave);
            continue;
        }
        // Not written: the next change and closing try it again.
        pendientes_ |= cambio_de(hecho.clave);
        fallos.push_back(std::move(hecho));
    }
    return fallos;
}

unsigned TForm1::cambio_de(const std::string& clave) const
{
    const std::filesystem::path ruta(clave);
    if (ruta == "bda.dat" || ruta == fichero_sesion)
        return cambio_alimentos;
    if (ruta == "nutrientes.dat")
        return cambio_nutrientes;
    // A file of an earlier user is nothing the current one has to save.
    if (!usuario_con_permiso()
        || ruta.parent_path()
            != carpeta_de(std::filesystem::path("."), modelo_->carpeta_usuario))
        return 0;
    const std::filesystem::path nombre = ruta.filename();
    if (nombre == "ud.dat")
        return cambio_dieta;
    if (nombre == "lactiv.dat")
        return cambio_actividad;
    if (nombre == "bsem.dat")
        return cambio_semana;
    if (nombre == "diario.dat")
        return cambio_diario;
    return 0;
}

void TForm1::escrituras_terminadas()
{
    for (const EscritorFondo::Hecho& fallo : resultados_escritor()) {
        // Once: the next change tries again, and closing says it again.
        if (std::find(fallos_avisados_.begin(), fallos_avisados_.end(), fallo.clave)
            != fallos_avisados_.end())
            continue;
        fallos_avisados_.push_back(fallo.clave);
        mostrar_error(a_qstring(fallo.error));
    }
}

void TForm1::esperar_escrituras()
{
    escritor_->esperar();
    escrituras_terminadas();
}

bool TForm1::guardando() const
{
    return escritor_->ocupado();
}

std::vector<EscritorFondo::Hecho> TForm1::escribir_ya(unsigned cambios,
                                                      const std::string& usuario)
{
    // Through the writer, which keeps each file's writes in order: nothing
    // older still on its way can overtake these.
    temporizador_guardado_->stop();
    entregar(pendientes_ | cambios, usuario);
    escritor_->esperar();
    return resultados_escritor();
}

void TForm1::avisar_fallos(const std::vector<EscritorFondo::Hecho>& fallos)
{
    // One box for all of them; each text names its file and its cause.
    QStringList textos;
    for (const EscritorFondo::Hecho& fallo : fallos) {
        textos.append(a_qstring(fallo.error));
        if (std::find(fallos_avisados_.begin(), fallos_avisados_.end(), fallo.clave)
            == fallos_avisados_.end())
            fallos_avisados_.push_back(fallo.clave);
    }
    mostrar_error(textos.join(QLatin1Char('\n')));
}

bool TForm1::es_de_alimentos(const std::string& clave)
{
    const std::filesystem::path ruta(clave);
    return ruta == "bda.dat" || ruta == fichero_sesion || ruta == "nutrientes.dat";
}

std::vector<TForm1::FicheroUsuario> TForm1::ficheros_usuario(unsigned cambios) const
{
    const Modelo& m = *modelo_;
    std::vector<FicheroUsuario> ficheros;
    if (cambios & cambio_dieta)
        ficheros.push_back({"ud.dat", m.usuario_protegido.dieta, texto_dieta(m), lineas_dieta(m)});
    if (cambios & cambio_actividad) {
        Actividad actividad;
        actividad.nivel = a_cp1252(ComboBox3->texto());
        actividad.horas = SpinEdit5->value();
        ficheros.push_back({"lactiv.dat", m.usuario_protegido.actividad,
                            texto_actividad(actividad, m), lineas_actividad(m)});
    }
    if (cambios & cambio_semana)
        ficheros.push_back({"bsem.dat", m.usuario_protegido.semana, texto_semana(m),
                            lineas_semana});
    return ficheros;
}

} // namespace comedal
