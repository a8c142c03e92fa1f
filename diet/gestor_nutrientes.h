// The twelve extra nutrients of nutrientes.dat in the program: the file as
// read at start-up and reported once, whether it changed since, a food's
// line kept in step with the editor and the recipes, and the "Nutrientes"
// window for the diet or a day of the diary. The main window calls it after
// loading, when the diet or a food changes, and when it saves.
#pragma once

#include "core/modelo.h"
#include "diet/dieta.h"
#include "diet/nutrientes_dia.h"
#include "food/nutrientes.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace comedal {

class IndiceNombres;
class VentanaNutrientes;

class GestorNutrientes : public QObject {
    Q_OBJECT
public:
    // What the nutrients need of the main window besides its diet.
    struct Enlace : VistaDieta {
        // nutrientes.dat is to be written as the other files are.
        std::function<void()> guardar;
    };

    GestorNutrientes(QWidget* ventana, Enlace enlace);

    // Filled on the loading thread, before the window reads it.
    LecturaNutrientes& lectura();
    // After loading: an unreadable file or lines that did not read, said once.
    void avisar();
    // Changed in this session: written at closing as well.
    bool cambiados() const;

    TotalesNutrientes totales_dieta() const;
    // After the diet changed: the open window follows it.
    void dieta_cambiada();

    // Sets a food's twelve (the editor, a recipe).
    void poner(std::string_view nombre, const ValoresNutrientes& valores);
    // The food's line goes with the last food of its name.
    void alimento_eliminado(const std::string& nombre);

    // The window for the diet, or for a day of the diary as recorded with
    // its entries, whose per-food view takes today's table.
    void abrir_dieta();
    void abrir_dia(const QString& fecha, const ValoresDia& dia,
                   std::vector<TEntradaDieta> entradas);

private:
    VentanaNutrientes* ventana_nutrientes();

    QWidget* ventana_;
    Enlace enlace_;
    LecturaNutrientes lectura_;
    bool cambiados_ = false;
    QPointer<VentanaNutrientes> ventana_nutrientes_;
};

} // namespace comedal
