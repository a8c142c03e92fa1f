#include "core/tform1.h"

#include "core/controles.h"
#include "core/dialogos.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "food/navegador.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace comedal {

namespace {

const QStringList lineas_memo3 = {
    QStringLiteral("Esta sección del programa le permite introducir la dieta diaria. Añada "),
    QStringLiteral("los datos referentes a todos los alimentos que ha ingerido en un día. "),
    QStringLiteral("Puede introducir platos completos o por ingredientes, el orden es "),
    QStringLiteral("indiferente. Ponga todos y cada uno de los alimentos o platos que ha "),
    QStringLiteral("ingerido a lo largo del día. Aparecerán los datos informativos de "),
    QStringLiteral("nutrientes y los valores recomendados. Arriba aparece un gráfico que "),
    QStringLiteral("visualiza las proporciones necesarias de los nutrientes básicos. "),
    QStringLiteral("También "),
    QStringLiteral("puede utilizar esta sección para realizar el cálculo de una receta de "),
    QStringLiteral("cocina, o para contruirse sus propias dietas ajustadas. Recuerde que "),
    QStringLiteral("los resultados son una guía para su conocimiento, y que siempre "),
    QStringLiteral("deberá acudir a un médico especializado para que le asesore sobre la "),
    QStringLiteral("utilización de una determinada dieta."),
};

} // namespace

void TForm1::crear_dieta()
{
    QWidget* p = TabSheet4;
    Label31 = crear_etiqueta(p, "Label31", 8, 8,
                             QStringLiteral("Cálculo de componentes de tu dieta diaria"), true);
    Label41 = crear_etiqueta(p, "Label41", 328, 8, QStringLiteral("FECHA"));
    Edit7 = crear_edit(p, "Edit7", 368, 8, 129, 19);
    Edit7->setReadOnly(true);
    colorear(Edit7, QColor(192, 220, 192), Qt::black);
    QFont sistema(QStringLiteral("System"));
    sistema.setPixelSize(13);
    sistema.setBold(true);
    Edit7->setFont(sistema);
    crear_linea(p, "Bevel12", 8, 32, 489, true);
    crear_linea(p, "Bevel13", 329, 32, 233, false);
    crear_linea(p, "Bevel14", 328, 168, 169, true);

    Label32 = crear_etiqueta(p, "Label32", 8, 216, QStringLiteral("Alimento"), true);
    Label33 = crear_etiqueta(p, "Label33", 184, 216, QStringLiteral("Peso (Gr)"));
    ComboBox2 = new Desplegable(p, false);
    colocar(ComboBox2, "ComboBox2", 8, 232, 169, 21);
    ComboBox2->poner_texto(QString());
    filtrar_eventos(ComboBox2, [this](QObject* o, QEvent* e) { return filtro_caja_dieta(o, e); });
    Memo3 = crear_memo(p, "Memo3", 8, 296, 489, 57, lineas_memo3);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Eliminaralimento1 = PopupMenu1->addAction(QStringLiteral("Eliminar alimento"));
    Eliminaralimento1->setObjectName(QStringLiteral("Eliminaralimento1"));
}

void TForm1::Memo3Enter()
{
    ComboBox2->setFocus(Qt::OtherFocusReason);
}

void TForm1::ComboBox2KeyUp()
{
    const QString texto = ComboBox2->texto();
    if (texto.size() < 3)
        return;
    const std::vector<std::uint16_t> encontrados = buscar_alimentos(*modelo_, a_cp1252(texto));
    QStringList nombres;
    nombres.reserve(static_cast<qsizetype>(encontrados.size()));
    for (std::uint16_t i : encontrados)
        nombres.append(a_qstring(modelo_->alimentos[i].nombre));
    ComboBox2->anadir_en_orden(nombres);
    if (encontrados.empty()) {
        mostrar_mensaje(QStringLiteral("No se ha encontrado ningún elemento que coincida."));
        ComboBox2->clear();
        ComboBox2->poner_texto(QString());
    }
}

bool TForm1::filtro_caja_dieta(QObject*, QEvent* evento)
{
    if (evento->type() == QEvent::KeyRelease)
        ComboBox2KeyUp();
    return false;
}

} // namespace comedal
