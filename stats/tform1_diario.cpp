// Where the main window meets the food diary: the diary's state and rules are
// DiarioUsuario's; the window tells it of the diet list and its saves.
#include "core/tform1.h"

#include "diet/gestor_nutrientes.h"
#include "stats/diario_usuario.h"

namespace comedal {

DiarioUsuario* TForm1::crear_diario()
{
    DiarioUsuario::Enlace enlace;
    static_cast<VistaDieta&>(enlace) = vista_dieta();
    enlace.dieta_cambiada = [this] {
        guardar_pronto(cambio_dieta);
        calcular_dieta();
    };
    enlace.guardar = [this] { guardar_pronto(cambio_diario); };
    enlace.con_permiso = [this] { return usuario_con_permiso(); };
    enlace.abrir_nutrientes = [this](const QString& fecha, const DiaDiario& dia) {
        nutrientes_->abrir_dia(fecha, valores_de_dia(dia), entradas_de_dieta(dia.entradas));
    };
    return new DiarioUsuario(this, std::move(enlace));
}

DiarioUsuario& TForm1::diario_usuario()
{
    return *diario_;
}

const Diario& TForm1::diario() const
{
    return diario_->diario();
}

void TForm1::anotar_diario()
{
    diario_->anotar();
}

void TForm1::abrir_diario()
{
    if (!usuario_identificado()) {
        PageControl1Change();
        return;
    }
    diario_->abrir();
}

} // namespace comedal
