#include "core/tform1.h"

#include "core/dialogos.h"
#include "core/fichero.h"
#include "core/texto_qt.h"
#include "diet/gestor_nutrientes.h"
#include "food/fichero_bda.h"

#include <algorithm>
#include <filesystem>

namespace comedal {

namespace {

// Where the foods of sessions that could not read bda.dat wait for the user.
const std::filesystem::path fichero_sesion("bda.dat.sesion");

} // namespace

void TForm1::FormCreate()
{
    // The table was read on the start-up thread; the model is the window's
    // alone again from here.
    ResultadoCarga carga;
    if (carga_.valid()) {
        carga = carga_.get();
    } else {
        carga = cargar_alimentos(std::filesystem::path("."), *modelo_);
        nutrientes_->lectura() = cargar_nutrientes(std::filesystem::path("."), modelo_->nutrientes);
    }
    modelo_->carpeta_usuario.clear();
    modelo_->bda_ilegible = carga.estado == ResultadoCarga::Estado::ilegible;
    tabla_renovada();
    switch (carga.estado) {
    case ResultadoCarga::Estado::correcto:
        break;
    case ResultadoCarga::Estado::sin_fichero:
    case ResultadoCarga::Estado::tabla_llena:
        mostrar_mensaje(a_qstring(carga.mensaje));
        break;
    case ResultadoCarga::Estado::linea_erronea:
    case ResultadoCarga::Estado::ilegible:
        mostrar_error(a_qstring(carga.mensaje));
        break;
    }
    avisar_de_alimentos_de_sesiones();
    nutrientes_->avisar();
}

void TForm1::avisar_de_alimentos_de_sesiones()
{
    // Only a file known to be there is worth a word; closing checks again
    // before adding to it.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(fichero_sesion, error)))
        return;
    const Lectura sesion = leer_fichero(fichero_sesion);
    if (sesion.estado == Lectura::Estado::no_existe)
        return;
    if (sesion.estado == Lectura::Estado::error) {
        mostrar_error(QStringLiteral("bda.dat.sesion guarda alimentos de sesiones anteriores, "
                                     "pero no se pudo leer: %1.")
                          .arg(a_qstring(sesion.causa)));
        return;
    }
    mostrar_mensaje(QStringLiteral("bda.dat.sesion guarda %1 alimentos añadidos en sesiones "
                                   "anteriores en las que bda.dat no se pudo leer. Añádalos a "
                                   "bda.dat con el editor o con un editor de texto; mientras "
                                   "bda.dat no se pueda leer, los nuevos se añadirán a ese "
                                   "fichero.")
                        .arg(contar_alimentos(sesion.datos)));
}

bool TForm1::FormClose()
{
    // Every file is tried, whichever fails: one that cannot be written keeps
    // none of the others from their save.
    const unsigned cambios = cambio_alimentos | (nutrientes_->cambiados() ? cambio_nutrientes : 0u)
        | (usuario_con_permiso() ? cambios_usuario : 0u);
    const auto fallos = escribir_ya(cambios, modelo_->carpeta_usuario);
    const bool sesion_escrita = std::none_of(fallos.begin(), fallos.end(), [](const auto& f) {
        return std::filesystem::path(f.clave) == fichero_sesion;
    });
    if (modelo_->bda_ilegible && modelo_->num_alimentos > 0 && sesion_escrita)
        mostrar_mensaje(QStringLiteral(
            "bda.dat no se pudo leer al arrancar y no se ha modificado. Los alimentos de "
            "esta sesión se han añadido a bda.dat.sesion."));
    if (fallos.empty())
        return true;
    avisar_fallos(fallos);
    return cerrar_tras_fallo();
}

bool TForm1::cerrar_tras_fallo()
{
    // The first failure keeps the window open so nothing is lost; after that
    // the user may still leave, but only by saying so.
    if (!cierre_fallido_) {
        cierre_fallido_ = true;
        return false;
    }
    return preguntar(QStringLiteral("SALIR SIN GUARDAR"),
                     QStringLiteral("No se han podido guardar todos los datos. "
                                    "¿Desea salir sin guardar los cambios?"));
}

} // namespace comedal
