// Where the main window meets the extra nutrients: their state and rules are
// GestorNutrientes'; the window tells it of loading, the diet and the foods.
#include "core/tform1.h"

#include "diet/gestor_nutrientes.h"

namespace comedal {

GestorNutrientes* TForm1::crear_nutrientes()
{
    GestorNutrientes::Enlace enlace;
    static_cast<VistaDieta&>(enlace) = vista_dieta();
    enlace.guardar = [this] { guardar_pronto(cambio_nutrientes); };
    return new GestorNutrientes(this, std::move(enlace));
}

void TForm1::abrir_nutrientes()
{
    if (!usuario_identificado()) {
        PageControl1Change();
        return;
    }
    nutrientes_->abrir_dieta();
}

void TForm1::poner_nutrientes_alimento(std::string_view nombre,
                                       const ValoresNutrientes& valores)
{
    nutrientes_->poner(nombre, valores);
}

TotalesNutrientes TForm1::totales_nutrientes_dieta()
{
    return nutrientes_->totales_dieta();
}

} // namespace comedal
