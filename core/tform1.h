// The main window. Controls keep the names of the window's form; handlers are
// defined in the folder of the subsystem they belong to.
#pragma once

#include "core/escritor.h"
#include "core/estado_inicial.h"
#include "core/fichero.h"
#include "core/modelo.h"
#include "core/pagina.h"
#include "diet/dieta.h"
#include "diet/nutrientes_dia.h"
#include "food/nutrientes.h"
#include "food/fichero_bda.h"
#include "informe/informe_datos.h"
#include "stats/pronostico.h"
#include "user/diario.h"
#include "user/ficheros_usuario.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QMenu;
class QPainter;
class QScrollBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidgetItem;

namespace comedal {

class CajaDibujo;
class CampoEntero;
class DialogoReceta;
class DiarioUsuario;
class GestorNutrientes;
class Desplegable;
class MemoAyuda;
class ModeloSugerencias;
class TForm1;
class TForm2;
class VistaInforme;
class VistaLista;

// The food editor, created hidden the first time it is used: the first screen
// does not show it. Reads as the dialog's pointer.
class EditorAlPedir {
public:
    explicit EditorAlPedir(TForm1* dueno) : dueno_(dueno) {}
    TForm2* get() const;
    TForm2* operator->() const { return get(); }
    operator TForm2*() const { return get(); }
    bool creado() const { return editor_ != nullptr; }

private:
    TForm1* dueno_;
    mutable TForm2* editor_ = nullptr;
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `nutrientes`, when given, is nutrientes.dat read while the program
    // started; it must outlive the constructor.
    explicit TForm1(QWidget* padre = nullptr, NutrientesAnticipados* nutrientes = nullptr);
    ~TForm1() override;

    Modelo& modelo();

    // Start-up and shutdown.
    void FormCreate();
    // False when the window must stay open.
    bool FormClose();

    // Help memos pass the focus on.
    void Memo1Enter();
    void Memo2Enter();
    void Memo5Enter();
    void Memo4Enter();
    void Memo3Enter();

    // Recalculation chain.
    void TabSheet2Exit();
    void TabSheet5Enter();
    void TabSheet4Enter();
    void TabSheet6Enter();
    void ComboBox3Change();
    void SpinEdit5Change();

    // Personal data and body metrics.
    void Timer1Timer();
    void Button1Click();

    // Activity and exercise.
    void calcular_actividad();
    void Button8Click();
    void Eliminarejercicio1Click();

    // Food browser.
    void ListView1SelectItem(QListWidgetItem* item, bool seleccionado);
    void mostrar_categoria(const std::string& categoria);
    void refrescar_lista2();
    void ListView2SelectItem(QListWidgetItem* item, bool seleccionado);
    void Button4Click();
    void Label54Click();

    // Day's diet and its bars.
    void ComboBox2KeyUp();
    void ComboBox2Change();
    void Button5Click();
    void Eliminaralimento1Click();
    void Button7Click();
    void calcular_dieta();
    void dibujar_barras(QPainter& pintor);

    // Weekly base, forecast and equilibrium.
    void Button6Click();
    void calcular_estadistica();
    void Eliminardadelabase1Click();
    void PaintBox2Paint(QPainter& pintor);
    void ScrollBar1Change();
    void SpinEdit6Change();
    void PaintBox2MouseDown(QPoint punto);
    void Button9Click();
    // Every change of the food table (add, modify, delete) ends here so that
    // what is derived from the table stays in step with it, and the table is
    // saved.
    void alimentos_cambiados();

    // Food editor.
    void Button2Click();
    void Button3Click();

    // The recipe dialog ("Recetas" on the food tab, Ctrl+R there), with the
    // recipe of the food selected, if it has one.
    void abrir_receta();
    // The food table by name, as the diet looks foods up.
    const IndiceNombres& indice_alimentos();

    // Login, tab gate and the user's files.
    void PageControl1Change();
    void Button10Click();
    // False when the login stopped: the previous user's lists could not be
    // saved, or the new user's folder could not be made or read whole.
    bool cargar_usuario();
    // Writes the user's files and whatever else is pending at once. False
    // when one of the user's files could not be written; every failure is
    // listed in one error box.
    bool guardar_usuario(const std::string& carpeta_usuario);
    // False, after its error box, when personal.dat was not written.
    bool guardar_datos_personales();
    // Switches tab as the program, past the gate.
    void cambiar_pestana(int indice);

    // Saved as the user goes: a change reaches its file within two seconds,
    // written on a thread of its own; the window only hands the bytes over.
    enum Cambio : unsigned {
        cambio_dieta = 1u,
        cambio_actividad = 2u,
        cambio_semana = 4u,
        cambio_diario = 16u,
        cambios_usuario = cambio_dieta | cambio_actividad | cambio_semana | cambio_diario,
        cambio_alimentos = 8u,
        cambio_nutrientes = 32u,
    };
    void guardar_pronto(unsigned cambios);
    // What the save timer runs: the bytes of every changed file go to the writer.
    void guardar_pendientes();
    // An explicit save that stores more than the window's own files (a
    // recipe beside its dish): these are written now, and waited for.
    void guardar_ahora(unsigned cambios);
    // Until the writes handed over have ended, and their results shown.
    void esperar_escrituras();
    bool guardando() const;

    // Report (Ctrl+P), spreadsheet export (Ctrl+E) and the weight history.
    void imprimir_informe();
    void exportar_informe();
    // Today's weight into pesos.dat, after the save button wrote personal.dat.
    void anotar_peso();

    // The food diary, diario.dat: today's entry follows every change of the
    // diet list; the "Diario" view (Ctrl+H) looks back over the days.
    void anotar_diario();
    void abrir_diario();
    const Diario& diario() const;
    DiarioUsuario& diario_usuario();

    // The twelve extra nutrients of nutrientes.dat: the "Nutrientes" window
    // (Ctrl+N) for the diet or a day of the diary, a food's values set by the
    // editor or a recipe, and its line removed with the food.
    void abrir_nutrientes();
    void poner_nutrientes_alimento(std::string_view nombre, const ValoresNutrientes& valores);
    TotalesNutrientes totales_nutrientes_dieta();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QTimer* Timer1 = nullptr;
    QList<QIcon> ImageList1;

private:
    // Each page's controls are made when it is first shown or used.
    void pagina_construida(QWidget* pagina);
    PaginaPerezosa pagina_presentacion_{[this] { crear_presentacion(); },
                                        [this] { pagina_construida(TabSheet1); }};
    PaginaPerezosa pagina_personal_{[this] { crear_personal(); },
                                    [this] { pagina_construida(TabSheet2); }};
    PaginaPerezosa pagina_actividad_{[this] { crear_actividad(); },
                                     [this] { pagina_construida(TabSheet5); }};
    PaginaPerezosa pagina_alimentos_{[this] { crear_alimentos(); },
                                     [this] { pagina_construida(TabSheet3); }};
    PaginaPerezosa pagina_dieta_{[this] { crear_dieta(); },
                                 [this] { pagina_construida(TabSheet4); }};
    PaginaPerezosa pagina_estadistica_{[this] { crear_estadistica(); },
                                       [this] { pagina_construida(TabSheet6); }};

public:

    // "Presentación"
    EnPagina<QFrame> Bevel1{pagina_presentacion_};
    EnPagina<QLabel> Image1{pagina_presentacion_};
    EnPagina<QLabel> Label23{pagina_presentacion_};
    EnPagina<QLabel> Label21{pagina_presentacion_};
    EnPagina<QLabel> Label22{pagina_presentacion_};
    EnPagina<QLabel> Label24{pagina_presentacion_};
    EnPagina<QLabel> Label25{pagina_presentacion_};
    EnPagina<QLabel> Label27{pagina_presentacion_};
    EnPagina<QLabel> Label26{pagina_presentacion_};
    EnPagina<QLabel> Label66{pagina_presentacion_};
    EnPagina<QFrame> Bevel10{pagina_presentacion_};
    EnPagina<QLabel> Label28{pagina_presentacion_};
    EnPagina<QLineEdit> Edit5{pagina_presentacion_};
    EnPagina<QLabel> Label29{pagina_presentacion_};
    EnPagina<QLineEdit> Edit6{pagina_presentacion_};
    EnPagina<QPushButton> Button10{pagina_presentacion_};
    EnPagina<QFrame> Bevel11{pagina_presentacion_};
    EnPagina<MemoAyuda> Memo1{pagina_presentacion_};

    // "Datos personales"
    EnPagina<QLabel> Label3{pagina_personal_};
    EnPagina<QLabel> Label1{pagina_personal_};
    EnPagina<Desplegable> ComboBox1{pagina_personal_};
    EnPagina<QLabel> Label2{pagina_personal_};
    EnPagina<CampoEntero> SpinEdit1{pagina_personal_};
    EnPagina<QLabel> Label4{pagina_personal_};
    EnPagina<QLabel> Label5{pagina_personal_};
    EnPagina<CampoEntero> SpinEdit2{pagina_personal_};
    EnPagina<QLabel> Label6{pagina_personal_};
    EnPagina<QLabel> Label7{pagina_personal_};
    EnPagina<QLineEdit> Edit1{pagina_personal_};
    EnPagina<QLabel> Label63{pagina_personal_};
    EnPagina<QLabel> Label64{pagina_personal_};
    EnPagina<QLineEdit> Edit8{pagina_personal_};
    EnPagina<QLabel> Label39{pagina_personal_};
    EnPagina<QLabel> Label40{pagina_personal_};
    EnPagina<QLabel> Label62{pagina_personal_};
    EnPagina<MemoAyuda> Memo2{pagina_personal_};
    EnPagina<QLabel> Label8{pagina_personal_};
    EnPagina<QLabel> Label9{pagina_personal_};
    EnPagina<QLineEdit> Edit2{pagina_personal_};
    EnPagina<QLabel> Label10{pagina_personal_};
    EnPagina<QLineEdit> Edit3{pagina_personal_};
    EnPagina<QPushButton> Button1{pagina_personal_};

    // "Cálculo de actividad"
    EnPagina<QLabel> Label43{pagina_actividad_};
    EnPagina<QLabel> Label44{pagina_actividad_};
    EnPagina<Desplegable> ComboBox3{pagina_actividad_};
    EnPagina<CampoEntero> SpinEdit5{pagina_actividad_};
    EnPagina<QLabel> Label51{pagina_actividad_};
    EnPagina<QLabel> Label50{pagina_actividad_};
    EnPagina<MemoAyuda> Memo5{pagina_actividad_};
    EnPagina<QLabel> Label45{pagina_actividad_};
    EnPagina<VistaInforme> ListView5{pagina_actividad_};
    EnPagina<QMenu> PopupMenu2{pagina_actividad_};
    EnPagina<QAction> Eliminarejercicio1{pagina_actividad_};
    EnPagina<QLabel> Label48{pagina_actividad_};
    EnPagina<Desplegable> ComboBox4{pagina_actividad_};
    EnPagina<QLabel> Label46{pagina_actividad_};
    EnPagina<QLabel> Label47{pagina_actividad_};
    EnPagina<CampoEntero> SpinEdit4{pagina_actividad_};
    EnPagina<QPushButton> Button8{pagina_actividad_};
    EnPagina<QLabel> Label49{pagina_actividad_};
    EnPagina<MemoAyuda> Memo4{pagina_actividad_};

    // "B.D. Alimentos"
    EnPagina<QLabel> Label54{pagina_alimentos_};
    EnPagina<VistaLista> ListView1{pagina_alimentos_};
    EnPagina<VistaLista> ListView2{pagina_alimentos_};
    EnPagina<QFrame> Panel1{pagina_alimentos_};
    EnPagina<QLabel> Label15{pagina_alimentos_};
    EnPagina<QLabel> Label16{pagina_alimentos_};
    EnPagina<QLabel> Label17{pagina_alimentos_};
    EnPagina<QLabel> Label18{pagina_alimentos_};
    EnPagina<QLabel> Label19{pagina_alimentos_};
    EnPagina<QLabel> Label30{pagina_alimentos_};
    EnPagina<QFrame> Panel2{pagina_alimentos_};
    EnPagina<VistaLista> ListView3{pagina_alimentos_};
    EnPagina<QPushButton> Button2{pagina_alimentos_};
    EnPagina<QPushButton> Button3{pagina_alimentos_};
    EnPagina<QLineEdit> Edit4{pagina_alimentos_};
    EnPagina<QPushButton> Button4{pagina_alimentos_};
    // Opens the recipe dialog; in free space of the tab.
    EnPagina<QPushButton> BotonRecetas{pagina_alimentos_};

    // "Cálculo de dieta"
    EnPagina<QLabel> Label31{pagina_dieta_};
    EnPagina<QLabel> Label41{pagina_dieta_};
    EnPagina<QLineEdit> Edit7{pagina_dieta_};
    EnPagina<QLabel> Label32{pagina_dieta_};
    EnPagina<QLabel> Label33{pagina_dieta_};
    EnPagina<Desplegable> ComboBox2{pagina_dieta_};
    EnPagina<VistaInforme> ListView4{pagina_dieta_};
    EnPagina<QLabel> Label42{pagina_dieta_};
    EnPagina<CajaDibujo> PaintBox1{pagina_dieta_};
    EnPagina<QLabel> Label34{pagina_dieta_};
    EnPagina<QLabel> Label35{pagina_dieta_};
    EnPagina<QLabel> Label36{pagina_dieta_};
    EnPagina<QLabel> Label37{pagina_dieta_};
    EnPagina<QLabel> Label38{pagina_dieta_};
    EnPagina<CampoEntero> SpinEdit3{pagina_dieta_};
    EnPagina<QPushButton> Button5{pagina_dieta_};
    EnPagina<QPushButton> Button6{pagina_dieta_};
    EnPagina<QPushButton> Button7{pagina_dieta_};
    EnPagina<MemoAyuda> Memo3{pagina_dieta_};
    EnPagina<QMenu> PopupMenu1{pagina_dieta_};
    EnPagina<QAction> Eliminaralimento1{pagina_dieta_};
    // Opens the "Nutrientes" window; in free space of the tab.
    EnPagina<QPushButton> BotonNutrientes{pagina_dieta_};

    // "Estadística"
    EnPagina<QLabel> Label52{pagina_estadistica_};
    EnPagina<QLabel> Label53{pagina_estadistica_};
    EnPagina<VistaInforme> ListView6{pagina_estadistica_};
    EnPagina<QLabel> Label56{pagina_estadistica_};
    EnPagina<QLabel> Label57{pagina_estadistica_};
    EnPagina<QLabel> Label58{pagina_estadistica_};
    EnPagina<QLabel> Label59{pagina_estadistica_};
    EnPagina<QLabel> Label60{pagina_estadistica_};
    EnPagina<QLabel> Label55{pagina_estadistica_};
    EnPagina<QLabel> Label61{pagina_estadistica_};
    EnPagina<CajaDibujo> PaintBox2{pagina_estadistica_};
    EnPagina<QScrollBar> ScrollBar1{pagina_estadistica_};
    EnPagina<QLabel> Label65{pagina_estadistica_};
    EnPagina<CampoEntero> SpinEdit6{pagina_estadistica_};
    EnPagina<QLabel> Label67{pagina_estadistica_};
    EnPagina<QPushButton> Button9{pagina_estadistica_};
    // Opens the diary view; not one of the tab's own controls.
    EnPagina<QPushButton> BotonDiario{pagina_estadistica_};
    EnPagina<QMenu> PopupMenu3{pagina_estadistica_};
    EnPagina<QAction> Eliminardadelabase1{pagina_estadistica_};

    // The food editor, created hidden once and reused.
    EditorAlPedir Form2{this};

signals:
    // After alimentos_cambiados: for windows that show foods of the table.
    void tabla_alimentos_cambiada();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void crear_presentacion();
    void crear_personal();
    void crear_actividad();
    void crear_alimentos();
    void crear_dieta();
    void crear_estadistica();
    void cargar_iconos();
    void conectar();
    void conectar_menu(VistaInforme* lista, QMenu* menu);
    void conectar_seleccion(VistaLista* lista,
                            void (TForm1::*manejador)(QListWidgetItem*, bool));
    void foco_cambiado(QWidget* antes, QWidget* ahora);
    // Key and mouse handling, one filter per subsystem.
    bool filtro_pesos(QObject* objeto, QEvent* evento);
    bool filtro_enlace(QObject* objeto, QEvent* evento);
    bool filtro_caja_dieta(QObject* objeto, QEvent* evento);
    bool filtro_usuario(QObject* objeto, QEvent* evento);
    void pestana_cambiada();
    std::filesystem::path carpeta_actual() const;
    void poner_personales(const DatosPersonales& datos, std::size_t campos);
    void vaciar_usuario();
    bool leer_usuario();
    std::optional<std::string> leer_de_usuario(const char* fichero, bool& parar);
    bool aceptar_lectura(const ResultadoUsuario& resultado, bool& protegido);
    bool guardar_personales(DatosPersonales datos);
    void cifrar_clave_guardada(const std::string& personal, const std::string& clave);
    // Someone is logged in and passed the password: only then is anything
    // written into the current user's folder.
    bool usuario_con_permiso() const;
    bool cerrar_tras_fallo();
    QWidget* pagina_de(QWidget* control) const;
    // After the writer's thread ended writes: their failures are shown, once.
    void escrituras_terminadas();
    // The bytes of the files of `cambios` go to the writer; `usuario` is the
    // folder of the user's files.
    void entregar(unsigned cambios, const std::string& usuario);
    // What the writer ended since last asked: each file's last failure, the
    // file pending again.
    std::vector<EscritorFondo::Hecho> resultados_escritor();
    // The change a written file belongs to; 0 for a file of an earlier user.
    unsigned cambio_de(const std::string& clave) const;
    static bool es_de_alimentos(const std::string& clave);
    // Closing and a user change: the files of `cambios` and all that is
    // pending, written now and waited for; gives every failure.
    std::vector<EscritorFondo::Hecho> escribir_ya(unsigned cambios, const std::string& usuario);
    void avisar_fallos(const std::vector<EscritorFondo::Hecho>& fallos);
    struct FicheroUsuario {
        const char* nombre;
        bool protegido;
        std::string contenido;
        std::size_t lineas;
    };
    std::vector<FicheroUsuario> ficheros_usuario(unsigned cambios) const;
    // What bda.dat.sesion held before this session first added to it.
    std::string bytes_sesion(std::string& error);
    // What the table's load leaves derived from it.
    void tabla_renovada();
    void avisar_de_alimentos_de_sesiones();
    // What the forecast reads from the model and the fields.
    EntradaPronostico entrada_pronostico() const;
    bool usuario_identificado() const;
    EntradaInforme entrada_informe() const;
    void llenar_lista_alimentos(const std::vector<std::uint16_t>& indices);

    std::unique_ptr<Modelo> modelo_;
    // Files changed since they were last handed to the writer.
    unsigned pendientes_ = 0;
    // While a user's files are read, the fields are half filled: no save then.
    bool cargando_usuario_ = false;
    QTimer* temporizador_guardado_ = nullptr;
    std::unique_ptr<EscritorFondo> escritor_;
    // The files whose failed write was shown; shown again once one succeeded.
    std::vector<std::string> fallos_avisados_;
    // bda.dat.sesion as it was before this session first added to it.
    std::optional<Lectura> sesion_previa_;
    // What starting up draws and reads, done while the window is built: the
    // presentation page's picture, then the food table.
    std::future<QImage> logo_;
    std::future<ResultadoCarga> carga_;
    // The pages of user data as they start; each login shows them so again.
    EstadoInicial estado_inicial_;
    // Width of each byte in the food list's font, measured on first use.
    std::unique_ptr<std::array<int, 256>> avance_lista2_;
    // Each food's width in that font, added up again after a change of the table.
    std::vector<int> ancho_alimento_;
    // The text the food list's rows read their names from; owned by the
    // list's model, so it outlives the rows.
    std::string* nombres_lista2_ = nullptr;
    // The food table by name, rebuilt when first needed after a change.
    const IndiceNombres& indice();
    IndiceNombres indice_;
    bool indice_al_dia_ = false;
    // Made the first time it is opened.
    DialogoReceta* dialogo_receta_ = nullptr;
    // The diet box's list, and the text it last offered foods for.
    ModeloSugerencias* sugerencias_ = nullptr;
    QString sugerido_;
    // The diet entry each row of ListView4 shows.
    std::vector<FilaDieta> filas_dieta_;
    // Application-wide; must not outlive the window.
    QMetaObject::Connection conexion_foco_;
    // The control of this window that had the focus last.
    QPointer<QWidget> ultimo_foco_;
    bool metricas_en_curso_ = false;
    bool cierre_fallido_ = false;
    bool cambio_del_programa_ = false;
    // The last equilibrium search and the user it was for.
    std::optional<std::pair<std::string, Equilibrio>> equilibrio_;
    // The user already told that old weights go, or that pesos.dat is unreadable.
    std::string aviso_capacidad_pesos_;
    std::string aviso_lectura_pesos_;

    // The diet as the diary and the nutrients read it.
    VistaDieta vista_dieta();
    // The diary of the user logged in, with its days, rules and windows.
    DiarioUsuario* crear_diario();
    DiarioUsuario* diario_ = crear_diario();

    // nutrientes.dat, its state and its window.
    GestorNutrientes* crear_nutrientes();
    GestorNutrientes* nutrientes_ = crear_nutrientes();
};

} // namespace comedal
