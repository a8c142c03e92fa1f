#include "core/tform1.h"

#include "core/configuracion.h"
#include "core/controles.h"
#include "core/dialogos.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "diet/gestor_nutrientes.h"
#include "food/editor.h"
#include "food/navegador.h"
#include "food/tform2.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace comedal {

namespace {

VistaLista* crear_vista_lista(QWidget* padre, const char* nombre, int x, int y, int ancho,
                              int alto)
{
    auto* vista = new VistaLista(padre);
    colocar(vista, nombre, x, y, ancho, alto);
    vista->setFrameShape(QFrame::NoFrame);
    vista->setIconSize(QSize(16, 16));
    vista->setTextElideMode(Qt::ElideNone);
    vista->setWrapping(true);
    vista->setResizeMode(QListView::Adjust);
    return vista;
}

} // namespace

void TForm1::crear_alimentos()
{
    QWidget* p = TabSheet3;
    crear_etiqueta(p, "LabelTituloAlimentos", 8, 8, QStringLiteral("Base de datos de alimentos"),
                   true);
    Label54 = crear_etiqueta(p, "Label54", 320, 8,
                             QStringLiteral("Descargar base de datos extendidida"));
    QFont subrayada = Label54->font();
    subrayada.setUnderline(true);
    Label54->setFont(subrayada);
    Label54->adjustSize();
    color_texto(Label54, Qt::blue);
    Label54->setCursor(Qt::PointingHandCursor);
    crear_etiqueta(p, "LabelCategorias", 64, 40, QStringLiteral("CATEGORIAS"), true);
    crear_etiqueta(p, "LabelListaCategoria", 248, 40,
                   QStringLiteral("LISTA EN DETALLE DE LA CATEGORÍA"), true);

    // Small icons flow left to right; the food list fills columns.
    ListView1 = crear_vista_lista(p, "ListView1", 8, 56, 201, 161);
    ListView1->setFlow(QListView::LeftToRight);
    ListView1->setSpacing(1);
    colorear(ListView1, Qt::white, Qt::black);
    QFont negrita = ListView1->font();
    negrita.setBold(true);
    ListView1->setFont(negrita);
    for (std::size_t i = 0; i < num_categorias; ++i)
        new QListWidgetItem(ImageList1.value(static_cast<int>(i) + 3), a_qstring(categorias[i]),
                            ListView1);

    ListView2 = crear_vista_lista(p, "ListView2", 232, 56, 265, 161);
    ListView2->setFlow(QListView::TopToBottom);
    colorear(ListView2, color_memo, Qt::black);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    arial.setBold(true);
    ListView2->setFont(arial);

    crear_etiqueta(p, "LabelComponentes", 232, 224, QStringLiteral("Componentes del alimento"),
                   true);
    Panel1 = new QFrame(p);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    colocar(Panel1, "Panel1", 232, 240, 265, 57);
    Label15 = crear_etiqueta(Panel1, "Label15", 8, 4, QStringLiteral("Peso"));
    Label16 = crear_etiqueta(Panel1, "Label16", 8, 20, QStringLiteral("Energía"));
    Label17 = crear_etiqueta(Panel1, "Label17", 8, 36, QStringLiteral("Grasas"));
    Label18 = crear_etiqueta(Panel1, "Label18", 124, 4, QStringLiteral("Proteinas"));
    Label19 = crear_etiqueta(Panel1, "Label19", 124, 20, QStringLiteral("Carbohidratos"));
    Label30 = crear_etiqueta(Panel1, "Label30", 124, 36, QString(44, QLatin1Char('.')));
    Label30->setFixedWidth(137);
    for (QLabel* etiqueta : {Label15, Label16, Label17, Label18, Label19, Label30})
        color_texto(etiqueta, azul_marino);

    Panel2 = new QFrame(p);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    colocar(Panel2, "Panel2", 8, 232, 201, 129);
    crear_etiqueta(Panel2, "LabelDatosEspecificos", 8, 8, QStringLiteral("Datos especificos"),
                   true);
    ListView3 = crear_vista_lista(Panel2, "ListView3", 8, 32, 185, 81);
    ListView3->setFlow(QListView::TopToBottom);
    colorear(ListView3, palette().color(QPalette::Button), Qt::black);
    new QListWidgetItem(ImageList1.value(2), QStringLiteral("Alto contenido en grasas"),
                        ListView3);
    new QListWidgetItem(ImageList1.value(1), QStringLiteral("Contenido moderado de grasas"),
                        ListView3);
    new QListWidgetItem(ImageList1.value(0), QStringLiteral("Contenido bajo en grasas"),
                        ListView3);

    Button2 = crear_boton(p, "Button2", 232, 304, 129, 25, QStringLiteral("Añadir/Modificar"));
    Button3 = crear_boton(p, "Button3", 368, 304, 129, 25, QStringLiteral("Eliminar"));
    Edit4 = crear_edit(p, "Edit4", 232, 336, 201, 19);
    colorear(Edit4, Qt::white, Qt::black);
    Button4 = crear_boton(p, "Button4", 440, 336, 57, 25, QStringLiteral("Buscar"));
    // Beside the title, in space the tab leaves free.
    BotonRecetas = crear_boton(p, "BotonRecetas", 176, 4, 129, 25, QStringLiteral("Recetas..."));
    BotonRecetas->setToolTip(QStringLiteral("Platos hechos con alimentos de la base (Ctrl+R)"));

    conectar_seleccion(ListView1, &TForm1::ListView1SelectItem);
    conectar_seleccion(ListView2, &TForm1::ListView2SelectItem);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(BotonRecetas, &QPushButton::clicked, this, &TForm1::abrir_receta);
    filtrar_eventos(Label54, [this](QObject* o, QEvent* e) { return filtro_enlace(o, e); });
}

namespace {

// A row of the food list: where its name lies in the list's copy of the names,
// and which of the window's icons it shows. The name becomes text only when
// the row is shown or asked for.
class ElementoAlimento : public QListWidgetItem {
public:
    ElementoAlimento(const std::string* nombres, std::size_t inicio, std::size_t largo,
                     const QList<QIcon>* iconos, int icono)
        : QListWidgetItem(nullptr, QListWidgetItem::UserType), nombres_(nombres),
          inicio_(inicio), largo_(largo), iconos_(iconos), icono_(icono)
    {
    }

    QVariant data(int papel) const override
    {
        if (papel == Qt::DisplayRole || papel == Qt::EditRole)
            return a_qstring(std::string_view(*nombres_).substr(inicio_, largo_));
        if (papel == Qt::DecorationRole)
            return iconos_->value(icono_);
        return QListWidgetItem::data(papel);
    }

private:
    const std::string* nombres_;
    std::size_t inicio_;
    std::size_t largo_;
    // The window's ImageList1, which lives as long as the window.
    const QList<QIcon>* iconos_;
    int icono_;
};

// The names the rows read, in one piece. A child of the list's model, it goes
// only after the model has deleted the rows.
class NombresFilas : public QObject {
public:
    using QObject::QObject;
    std::string texto;
};

} // namespace

void TForm1::llenar_lista_alimentos(const std::vector<std::uint16_t>& indices)
{
    // Rebuilding the list must not look like a change of selection.
    const QSignalBlocker sin_eventos(ListView2);
    ListView2->setUpdatesEnabled(false);
    // Columns as wide as the longest name, as a list-style view has them;
    // one grid size also keeps the layout of 10000 items quick. Widths add
    // up per byte from a table: shaping every name would cost more than the
    // list itself.
    if (!avance_lista2_) {
        const QFontMetrics medidas(ListView2->font());
        avance_lista2_ = std::make_unique<std::array<int, 256>>();
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            (*avance_lista2_)[byte] = medidas.horizontalAdvance(a_qstring(std::string_view(&c, 1)));
        }
    }
    // Each food's width is added up once per table.
    if (ancho_alimento_.empty()) {
        ancho_alimento_.resize(alimentos_en_tabla(*modelo_));
        for (std::size_t i = 0; i < ancho_alimento_.size(); ++i) {
            int largo = 0;
            for (unsigned char c : modelo_->alimentos[i].nombre.vista())
                largo += (*avance_lista2_)[c];
            ancho_alimento_[i] = largo;
        }
    }
    int ancho = 0;
    {
        // The view learns of the new rows at once below, as from a reset;
        // told row by row it would do the work of a reset for every row.
        const QSignalBlocker sin_avisos(ListView2->model());
        ListView2->clear();
        // The rows keep a copy of the names as they are now, as a list of
        // texts would, in one piece; the old rows that read it are gone.
        if (!nombres_lista2_)
            nombres_lista2_ = &(new NombresFilas(ListView2->model()))->texto;
        std::string& nombres = *nombres_lista2_;
        nombres.clear();
        std::size_t total = 0;
        for (std::uint16_t i : indices)
            total += modelo_->alimentos[i].nombre.size();
        nombres.reserve(total);
        for (std::uint16_t i : indices)
            nombres += modelo_->alimentos[i].nombre;
        std::size_t inicio = 0;
        for (std::uint16_t i : indices) {
            const TAlimento& alimento = modelo_->alimentos[i];
            if (i < ancho_alimento_.size())
                ancho = std::max(ancho, ancho_alimento_[i]);
            ListView2->addItem(new ElementoAlimento(&nombres, inicio, alimento.nombre.size(),
                                                    &ImageList1, icono_grasa(alimento)));
            inicio += alimento.nombre.size();
        }
    }
    ListView2->reset();
    const QFontMetrics medidas(ListView2->font());
    ListView2->setGridSize(QSize(ancho + 24, std::max(18, medidas.height() + 2)));
    ListView2->doItemsLayout();
    // A rebuilt list starts at its first item, whatever the old one showed.
    ListView2->horizontalScrollBar()->setValue(0);
    ListView2->verticalScrollBar()->setValue(0);
    ListView2->setUpdatesEnabled(true);
}

void TForm1::ListView1SelectItem(QListWidgetItem* item, bool)
{
    const std::string categoria = a_cp1252(item->text());
    modelo_->categoria_sel = recortar(categoria, max_categoria);
    mostrar_categoria(categoria);
}

void TForm1::mostrar_categoria(const std::string& categoria)
{
    llenar_lista_alimentos(alimentos_de_categoria(*modelo_, categoria));
}

void TForm1::refrescar_lista2()
{
    mostrar_categoria(modelo_->categoria_sel);
}

void TForm1::ListView2SelectItem(QListWidgetItem* item, bool)
{
    modelo_->alimento_sel = recortar(a_cp1252(item->text()), max_nombre);
    const TAlimento& a = modelo_->alimentos[ultimo_con_nombre(*modelo_, modelo_->alimento_sel)];
    poner_texto(Label15, QStringLiteral("Peso %1 (gr)").arg(a.porcion));
    poner_texto(Label16, QStringLiteral("Energia %1 (kcal)").arg(a.energia));
    poner_texto(Label17, QStringLiteral("Grasas %1 (gr)").arg(a.grasas));
    poner_texto(Label18, QStringLiteral("Proteinas %1 (gr)").arg(a.proteinas));
    poner_texto(Label19, QStringLiteral("Carbohidratos %1 (gr)").arg(a.carbohidratos));
    Label30->setText(QLatin1Char('"') + a_qstring(a.categoria) + QLatin1Char('"'));
}

void TForm1::Button4Click()
{
    const std::string patron = a_cp1252(Edit4->text());
    if (patron.empty()) {
        llenar_lista_alimentos({});
        return;
    }
    const std::vector<std::uint16_t> encontrados = buscar_alimentos(*modelo_, patron);
    llenar_lista_alimentos(encontrados);
    if (encontrados.empty())
        mostrar_mensaje(QStringLiteral("No se ha encontrado ningún elemento."));
}

void TForm1::Label54Click()
{
    mostrar_mensaje(QStringLiteral("Comedal puede ampliar su base de datos de alimentos "
                                   "fácilmente. Contacte con nosotros para más información "
                                   "en email: ")
                    + QString::fromUtf8(email_base_datos));
}

bool TForm1::filtro_enlace(QObject*, QEvent* evento)
{
    if (evento->type() != QEvent::MouseButtonRelease)
        return false;
    Label54Click();
    return true;
}

void TForm1::Button2Click()
{
    Form2->ComboBox1->poner_texto(a_qstring(modelo_->categoria_sel));
    Form2->Edit1->setText(a_qstring(modelo_->alimento_sel));
    const TAlimento& a = modelo_->alimentos[ultimo_con_nombre(*modelo_, modelo_->alimento_sel)];
    Form2->SpinEdit1->setValue(a.energia);
    Form2->SpinEdit2->setValue(a.grasas);
    Form2->SpinEdit3->setValue(a.proteinas);
    Form2->SpinEdit4->setValue(a.carbohidratos);
    Form2->SpinEdit5->setValue(a.porcion);
    // An open editor stays where the user put it.
    if (!Form2->isVisible())
        Form2->move(frameGeometry().center() - Form2->rect().center());
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::Button3Click()
{
    if (!buscar_ultimo_con_nombre(*modelo_, modelo_->alimento_sel))
        return;
    if (!preguntar(QStringLiteral("BORRAR ENTRADA"), QStringLiteral("¿Desea eliminar elemento?")))
        return;
    // The question keeps the event loop running, so the place is found again.
    const auto indice = buscar_ultimo_con_nombre(*modelo_, modelo_->alimento_sel);
    if (!indice)
        return;
    const std::string nombre = modelo_->alimentos[*indice].nombre.str();
    if (!eliminar_alimento(*modelo_, *indice))
        return;
    alimentos_cambiados();
    nutrientes_->alimento_eliminado(nombre);
    mostrar_categoria(modelo_->categoria_sel);
}

} // namespace comedal
