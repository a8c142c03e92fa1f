// Saving as the user goes: what changed is written within two seconds on the
// writer's thread, so a crash loses at most those seconds and the window never
// waits on the disk.
#include "core/tform1.h"

#include "core/dialogos.h"
#include "core/escritor.h"
#include "core/fichero.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "food/fichero_bda.h"
#include "user/carpeta.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace comedal {

namespace {

// Changes of one second are gathered into one write.
constexpr int espera_guardado_ms = 1000;

const std::filesystem::path fichero_sesion("bda.dat.sesion");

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
    if (cargando_usuario_) {
        // A box of the login runs the timer; the login ends first.
        temporizador_guardado_->start(espera_guardado_ms);
        return;
    }
    const unsigned cambios = std::exchange(pendientes_, 0u);
    if (cambios & cambios_usuario && usuario_con_permiso()) {
        const auto carpeta = carpeta_de(std::filesystem::path("."), modelo_->carpeta_usuario);
        for (FicheroUsuario& fichero : ficheros_usuario(cambios)) {
            if (fichero.protegido)
                continue;
            const std::filesystem::path ruta = carpeta / fichero.nombre;
            escritor_->encargar(ruta.string(), [ruta, contenido = std::move(fichero.contenido),
                                                lineas = fichero.lineas] {
                return escribir_fichero_usuario(ruta, contenido, lineas);
            });
        }
        if (cambios & cambio_diario && diario_anotado_ && !diario_ilegible_) {
            // The blocks as they stand, joined on the writer's thread: the
            // window does not copy years of days at every change.
            const std::filesystem::path ruta = carpeta / "diario.dat";
            escritor_->encargar(ruta.string(), [ruta, bloques = bloques_diario(*diario_)] {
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
        } else if (modelo_->num_alimentos > 0) {
            // bda.dat stays as it is; the session's foods wait beside it, once.
            std::string error;
            std::string previo = bytes_sesion(error);
            if (error.empty()) {
                escritor_->encargar(fichero_sesion.string(),
                                    [contenido = con_alimentos(std::move(previo), *modelo_)] {
                                        return escribir_fichero_atomico(fichero_sesion, contenido);
                                    });
            } else {
                escritor_->encargar(fichero_sesion.string(), [error] { return error; });
            }
        }
    }
}

std::string TForm1::bytes_sesion(std::string& error)
{
    if (sesion_previa_)
        return *sesion_previa_;
    const Lectura anterior = leer_fichero(fichero_sesion);
    if (anterior.estado == Lectura::Estado::error) {
        error = "No se pudo guardar " + fichero_sesion.string()
            + ": no se pudo leer lo que ya guardaba (" + anterior.causa + ").";
        return {};
    }
    sesion_previa_ = anterior.datos;
    return anterior.datos;
}

void TForm1::escrituras_terminadas()
{
    for (EscritorFondo::Hecho& hecho : escritor_->recoger()) {
        const auto avisado = std::find(fallos_avisados_.begin(), fallos_avisados_.end(),
                                       hecho.clave);
        if (hecho.error.empty()) {
            if (avisado != fallos_avisados_.end())
                fallos_avisados_.erase(avisado);
        } else if (avisado == fallos_avisados_.end()) {
            // Once: the next change tries again, and closing does as always.
            fallos_avisados_.push_back(hecho.clave);
            mostrar_error(a_qstring(hecho.error));
        }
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

void TForm1::adelantar_escrituras(unsigned cambios)
{
    // What the closing or the user change writes at once must not be
    // overtaken by an older state still on its way.
    pendientes_ &= ~cambios;
    if (pendientes_ == 0)
        temporizador_guardado_->stop();
    escritor_->esperar();
    // The write that follows tries again and reports its own failure.
    escritor_->recoger();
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
