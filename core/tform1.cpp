#include "core/tform1.h"

#include "core/accesibilidad.h"
#include "core/configuracion.h"
#include "core/controles.h"
#include "core/escritor.h"
#include "core/iconos.h"
#include "core/peticion_cierre.h"
#include "core/widgets.h"
#include "diet/gestor_nutrientes.h"
#include "diet/sugerencias.h"
#include "food/tform2.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace comedal {

namespace {

const QStringList lineas_memo1 = {
    QStringLiteral("Comedal es un programa educativo (condiciones de uso "),
    QStringLiteral("en el manual)."),
    QStringLiteral("Gracias a su potente base de datos podrá consultar las calorias de"),
    QStringLiteral("centenares de alimentos típicos que consumimos diariamente y en"),
    QStringLiteral("base a su motor de metabolismo artificial calcular la respuesta de "),
    QStringLiteral("nuestro organismo a la alimentación programada. "),
    QStringLiteral("Si es la primera vez que ejecuta este software le recomendamos que "),
    QStringLiteral("lea atentamente el manual adjunto."),
    QStringLiteral("Importante: Este programa esta destinado a fines educativos."),
    QStringLiteral("En ningún caso se pretende sustituir la figura del médico"),
    QStringLiteral("o nutricionista que, en su caso, debe supervisar las dietas creadas "),
    QStringLiteral("con ayuda de los programas dedicados a este fin. Los datos y "),
    QStringLiteral("resultados teóricos que puedan obtenerse con el uso de este "),
    QStringLiteral("programa tienen exclusivamente carácter orientativo, sin que "),
    QStringLiteral("nunca se deban considerar como prescripciones médicas. El "),
    QStringLiteral("usuario asume el mal uso de este software para actividades distintas "),
    QStringLiteral("a las mencionadas anteriormente, y especialmente si se encuentra "),
    QStringLiteral("en caso de necesitar especial supervisión médica para su dieta "),
    QStringLiteral("(personas alérgicas, obesidad y cualesquiera otras que puedan "),
    QStringLiteral("requerir cuidado especial)."),
    QStringLiteral("Aviso legal: este programa se ofrece tal cual, sin garantía de "),
    QStringLiteral("ningún tipo. Los autores no responden de los daños que pudieran "),
    QStringLiteral("derivarse de su uso. Los valores de la base de datos de alimentos "),
    QStringLiteral("proceden de tablas públicas de composición de alimentos y son "),
    QStringLiteral("aproximados. Cada usuario es responsable de sus datos, que se "),
    QStringLiteral("guardan sin cifrar en la carpeta de trabajo, salvo la contraseña, "),
    QStringLiteral("que se guarda como resumen criptográfico."),
};

QWidget* crear_pagina(QTabWidget* pestanas, const char* nombre, const QString& titulo)
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QString::fromLatin1(nombre));
    pagina->setAutoFillBackground(true);
    QPalette paleta = pagina->palette();
    paleta.setColor(QPalette::Window, color_fondo);
    pagina->setPalette(paleta);
    pestanas->addTab(pagina, titulo);
    return pagina;
}

} // namespace

TForm1::TForm1(QWidget* padre, NutrientesAnticipados* anticipados)
    : QWidget(padre), modelo_(std::make_unique<Modelo>())
{
    // Reading the food table (and, on a screen whose logo was not drawn at
    // build time, drawing it) takes about as long as the fonts take to load:
    // a thread does it while the window is built.
    std::promise<QImage> logo;
    logo_ = logo.get_future();
    carga_ = std::async(std::launch::async, [logo = std::move(logo), modelo = modelo_.get(),
                                             nutrientes = &nutrientes_->lectura(), anticipados,
                                             densidad = devicePixelRatio()]() mutable {
        QImage imagen;
        if (densidad == 1)
            imagen = dibujo_guardado(QStringLiteral(":/logo-200.argb"), QSize(200, 200));
        if (imagen.isNull())
            imagen = dibujar_svg(QStringLiteral(":/logo.svg"), QSize(200, 200), densidad);
        logo.set_value(std::move(imagen));
        ResultadoCarga carga = cargar_alimentos(std::filesystem::path("."), *modelo);
        *nutrientes = anticipados
            ? anticipados->tomar(modelo->nutrientes)
            : cargar_nutrientes(std::filesystem::path("."), modelo->nutrientes);
        return carga;
    });
    setObjectName(QStringLiteral("Form1"));
    new PeticionCierre(this);
    setWindowTitle(QStringLiteral("Comedal - Edición 2006"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(513, 403);
    setWindowIcon(icono_svg(QStringLiteral(":/icono.svg")));
    QFont fuente(QStringLiteral("MS Sans Serif"));
    fuente.setPixelSize(11);
    setFont(fuente);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, color_fondo);
    setPalette(paleta);
    setAutoFillBackground(true);

    cargar_iconos();

    PageControl1 = new QTabWidget(this);
    colocar(PageControl1, "PageControl1", 0, 0, 513, 403);
    // A click on a tab takes the focus to the tab strip, so the new page's
    // enter event waits until the user goes into the page.
    PageControl1->tabBar()->setFocusPolicy(Qt::StrongFocus);
    // Six captions share 513 pixels, as on the original tab strip.
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; }"));
    PageControl1->setUsesScrollButtons(false);
    TabSheet1 = crear_pagina(PageControl1, "TabSheet1", QStringLiteral("Presentación"));
    TabSheet2 = crear_pagina(PageControl1, "TabSheet2", QStringLiteral("Datos personales"));
    TabSheet5 = crear_pagina(PageControl1, "TabSheet5", QStringLiteral("Cálculo de actividad"));
    TabSheet3 = crear_pagina(PageControl1, "TabSheet3", QStringLiteral("B.D. Alimentos"));
    TabSheet4 = crear_pagina(PageControl1, "TabSheet4", QStringLiteral("Cálculo de dieta"));
    TabSheet6 = crear_pagina(PageControl1, "TabSheet6", QStringLiteral("Estadística"));

    pagina_personal_.vigilar(TabSheet2);
    pagina_actividad_.vigilar(TabSheet5);
    pagina_alimentos_.vigilar(TabSheet3);
    pagina_dieta_.vigilar(TabSheet4);
    pagina_estadistica_.vigilar(TabSheet6);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    temporizador_guardado_ = new QTimer(this);
    temporizador_guardado_->setSingleShot(true);
    escritor_ = std::make_unique<EscritorFondo>([this] {
        QMetaObject::invokeMethod(this, &TForm1::escrituras_terminadas, Qt::QueuedConnection);
    });

    conectar();
    {
        // A line edit lays out its empty text in the application's font before
        // it takes the window's. While the first page is made that font is
        // the window's, so no other face loads before a dialog needs it.
        const QFont de_la_aplicacion = QApplication::font();
        QApplication::setFont(fuente);
        pagina_presentacion_.asegurar();
        QApplication::setFont(de_la_aplicacion);
    }
    cambiar_pestana(0);
    Timer1->start();
    FormCreate();
}

TForm1::~TForm1()
{
    // The children are destroyed after this body; a focus move or a key
    // among them must not reach a half-destroyed window.
    disconnect(conexion_foco_);
    quitar_filtros(this);
    // Its thread calls back into this window: it ends while the window is whole.
    escritor_.reset();
}

TForm2* EditorAlPedir::get() const
{
    if (!editor_)
        editor_ = new TForm2(dueno_);
    return editor_;
}

Modelo& TForm1::modelo()
{
    return *modelo_;
}

void TForm1::cargar_iconos()
{
    static const char* const nombres[] = {
        "00_grasa_baja",      "01_grasa_moderada",     "02_grasa_alta",
        "03_aceites",         "04_dulces",             "05_alcoholicas",
        "06_no_alcoholicas",  "07_carnes",             "08_cereales_basicos",
        "09_cereales_no_preparados", "10_condimentos", "11_comida_rapida",
        "12_frutas",          "13_frutos_secos",       "14_pescados",
        "15_lacteos",         "16_salsas",             "17_vegetales",
        "18_preparados",      "19_platos_espanoles",
    };
    for (const char* nombre : nombres)
        ImageList1.append(icono_svg(QStringLiteral(":/lista/%1.svg").arg(QLatin1String(nombre))));
}

void TForm1::crear_presentacion()
{
    QWidget* p = TabSheet1;
    Bevel1 = new QFrame(p);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    colocar(Bevel1, "Bevel1", 15, 16, 217, 217);
    Image1 = new QLabel(p);
    colocar(Image1, "Image1", 22, 22, 200, 200);
    Image1->setAlignment(Qt::AlignCenter);
    // Drawn from the SVG at the screen's density, so it stays sharp at any
    // scale; the drawing started with the window.
    Image1->setPixmap(QPixmap::fromImage(logo_.get()));

    Label23 = crear_etiqueta(p, "Label23", 256, 16, QStringLiteral("Comedal - Edición 2006"), true);
    Label21 = crear_etiqueta(p, "Label21", 256, 32, QStringLiteral("Desarrollado por"), true);
    Label22 = crear_etiqueta(p, "Label22", 288, 48,
                             QStringLiteral("El equipo de Comedal"));
    Label24 = crear_etiqueta(p, "Label24", 264, 64, QStringLiteral("Programado por"), true);
    Label25 = crear_etiqueta(p, "Label25", 296, 80,
                             QStringLiteral("Ingenieros fundadores de Comedal"));
    Label27 = crear_etiqueta(p, "Label27", 264, 96, QStringLiteral("Documentación por"), true);
    Label26 = crear_etiqueta(p, "Label26", 296, 112,
                             QStringLiteral("Equipo de documentación de Comedal"));
    Label66 = crear_etiqueta(p, "Label66", 240, 136,
                             QStringLiteral("Email: ") + QString::fromUtf8(email_contacto));
    Bevel10 = crear_linea(p, "Bevel10", 232, 152, 257, true);
    Label28 = crear_etiqueta(p, "Label28", 248, 160, QStringLiteral("USUARIO"));
    Edit5 = crear_edit(p, "Edit5", 304, 160, 185, 19);
    colorear(Edit5, QColor(192, 192, 192), Qt::black);
    Label29 = crear_etiqueta(p, "Label29", 243, 184, QStringLiteral("Contraseña"));
    Edit6 = crear_edit(p, "Edit6", 304, 184, 185, 19);
    colorear(Edit6, QColor(192, 220, 192), QColor(0, 128, 0));
    ocultar_con_asteriscos(Edit6);
    Button10 = crear_boton(p, "Button10", 408, 208, 81, 25, QStringLiteral("Aceptar"));
    Bevel11 = crear_linea(p, "Bevel11", 16, 240, 473, true);
    Memo1 = crear_memo(p, "Memo1", 16, 248, 473, 105, lineas_memo1);

    setTabOrder(Memo1, Edit5);
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, Button10);

    connect(Memo1, &MemoAyuda::entrada, this, &TForm1::Memo1Enter);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    filtrar_eventos(Edit5, [this](QObject* o, QEvent* e) { return filtro_usuario(o, e); });
}

void TForm1::conectar()
{
    // Recalculation chain, in the order of the wiring table; each page wires
    // its own controls when they are made.
    // TabSheet2Exit, TabSheet5Enter, TabSheet4Enter and TabSheet6Enter come
    // from focus moves between pages, see foco_cambiado.
    conexion_foco_ = connect(qApp, &QApplication::focusChanged, this, &TForm1::foco_cambiado);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    // Tab gate.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::pestana_cambiada);

    connect(temporizador_guardado_, &QTimer::timeout, this, &TForm1::guardar_pendientes);

    // Report and export, from anywhere in the window.
    auto* imprimir = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(imprimir, &QShortcut::activated, this, &TForm1::imprimir_informe);
    auto* exportar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(exportar, &QShortcut::activated, this, &TForm1::exportar_informe);
    // Recipes, on the food tab.
    auto* recetas = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(recetas, &QShortcut::activated, this, &TForm1::abrir_receta);
    auto* diario = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    connect(diario, &QShortcut::activated, this, &TForm1::abrir_diario);
    auto* nutrientes = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(nutrientes, &QShortcut::activated, this, &TForm1::abrir_nutrientes);
}

void TForm1::pagina_construida(QWidget* pagina)
{
    // A text field would take Ctrl+E as "end of line" (Ctrl+H as a backspace) and
    // keep it from the window.
    for (QLineEdit* campo : pagina->findChildren<QLineEdit*>()) {
        filtrar_eventos(campo, [](QObject*, QEvent* evento) {
            if (evento->type() != QEvent::ShortcutOverride)
                return false;
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            return tecla->modifiers() == Qt::ControlModifier
                && (tecla->key() == Qt::Key_E || tecla->key() == Qt::Key_P
                    || tecla->key() == Qt::Key_H || tecla->key() == Qt::Key_N);
        });
    }
    // The table names controls of every page; those of pages not made yet
    // get their names when they are.
    poner_nombres_accesibles(pagina);
    // The pages of user data, as they start, for every login to show again.
    if (pagina != TabSheet1 && pagina != TabSheet3)
        estado_inicial_.tomar(pagina);
}

void TForm1::conectar_seleccion(VistaLista* lista,
                                void (TForm1::*manejador)(QListWidgetItem*, bool))
{
    // The item losing the selection is reported first.
    connect(lista, &QListWidget::currentItemChanged, this,
            [this, manejador](QListWidgetItem* ahora, QListWidgetItem* antes) {
                if (antes)
                    (this->*manejador)(antes, false);
                if (ahora)
                    (this->*manejador)(ahora, true);
            });
}

void TForm1::conectar_menu(VistaInforme* lista, QMenu* menu)
{
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lista, &QWidget::customContextMenuRequested, this,
            [lista, menu](const QPoint& punto) {
                menu->popup(lista->viewport()->mapToGlobal(punto));
            });
}

QWidget* TForm1::pagina_de(QWidget* control) const
{
    for (QWidget* pagina : {TabSheet1, TabSheet2, TabSheet5, TabSheet3, TabSheet4, TabSheet6}) {
        if (control && (control == pagina || pagina->isAncestorOf(control)))
            return pagina;
    }
    return nullptr;
}

void TForm1::foco_cambiado(QWidget*, QWidget* ahora)
{
    // Only moves inside this window count: a message box or another window
    // taking the focus for a while is no exit from the page, and coming back
    // to the same control is no entry.
    if (!ahora || ahora->window() != this)
        return;
    QWidget* pagina_antes = pagina_de(ultimo_foco_);
    QWidget* pagina_ahora = pagina_de(ahora);
    ultimo_foco_ = ahora;
    if (pagina_antes == pagina_ahora)
        return;
    if (pagina_antes == TabSheet2)
        TabSheet2Exit();
    if (pagina_ahora == TabSheet5)
        TabSheet5Enter();
    else if (pagina_ahora == TabSheet4)
        TabSheet4Enter();
    else if (pagina_ahora == TabSheet6)
        TabSheet6Enter();
}

void TForm1::closeEvent(QCloseEvent* evento)
{
    PeticionCierre::atendida(windowHandle());
    if (FormClose()) {
        // The editor goes with the window, and what it holds is dropped.
        if (Form2.creado())
            Form2->hide();
        evento->accept();
    } else {
        evento->ignore();
    }
}

void TForm1::Memo1Enter()
{
    Edit6->setFocus(Qt::OtherFocusReason);
}

void TForm1::Memo2Enter()
{
    Button1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Memo5Enter()
{
    ComboBox3->setFocus(Qt::OtherFocusReason);
}

void TForm1::Memo4Enter()
{
    ComboBox3->setFocus(Qt::OtherFocusReason);
}

void TForm1::TabSheet2Exit()
{
    Timer1Timer();
    calcular_actividad();
    calcular_dieta();
}

void TForm1::TabSheet5Enter()
{
    Timer1Timer();
    calcular_actividad();
}

void TForm1::TabSheet4Enter()
{
    Timer1Timer();
    calcular_actividad();
    calcular_dieta();
}

void TForm1::TabSheet6Enter()
{
    Timer1Timer();
    calcular_actividad();
    calcular_estadistica();
}

void TForm1::ComboBox3Change()
{
    guardar_pronto(cambio_actividad);
    Timer1Timer();
    calcular_actividad();
}

void TForm1::SpinEdit5Change()
{
    if (SpinEdit5->texto().isEmpty()) {
        const QSignalBlocker sin_recursion(SpinEdit5);
        SpinEdit5->setValue(0);
    }
    guardar_pronto(cambio_actividad);
    Timer1Timer();
    calcular_actividad();
}

} // namespace comedal
