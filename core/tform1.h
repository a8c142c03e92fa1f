// The main window. Controls keep the names of the window's form; handlers are
// defined in the folder of the subsystem they belong to.
#pragma once

#include "core/estado_inicial.h"
#include "core/modelo.h"
#include "diet/dieta.h"
#include "stats/informe_datos.h"
#include "stats/pronostico.h"
#include "user/ficheros_usuario.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <filesystem>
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
    explicit TForm1(QWidget* padre = nullptr);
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
    // Every change of the food table (load, add, modify, delete) ends here so
    // that what is derived from the table stays in step with it.
    void alimentos_cambiados();

    // Food editor.
    void Button2Click();
    void Button3Click();

    // Login, tab gate and the user's files.
    void PageControl1Change();
    void Button10Click();
    // False when the login stopped: the previous user's lists could not be
    // saved, or the new user's folder could not be made or read whole.
    bool cargar_usuario();
    // False, after its error box, when a file could not be written.
    bool guardar_usuario(const std::string& carpeta_usuario);
    // False, after its error box, when personal.dat was not written.
    bool guardar_datos_personales();
    // Switches tab as the program, past the gate.
    void cambiar_pestana(int indice);

    // Report (Ctrl+P), spreadsheet export (Ctrl+E) and the weight history.
    void imprimir_informe();
    void exportar_informe();
    // Today's weight into pesos.dat, after the save button wrote personal.dat.
    void anotar_peso();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QTimer* Timer1 = nullptr;
    QList<QIcon> ImageList1;

    // "Presentación"
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label66 = nullptr;
    QFrame* Bevel10 = nullptr;
    QLabel* Label28 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label29 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QPushButton* Button10 = nullptr;
    QFrame* Bevel11 = nullptr;
    MemoAyuda* Memo1 = nullptr;

    // "Datos personales"
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    Desplegable* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    CampoEntero* SpinEdit1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    CampoEntero* SpinEdit2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label63 = nullptr;
    QLabel* Label64 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLabel* Label39 = nullptr;
    QLabel* Label40 = nullptr;
    QLabel* Label62 = nullptr;
    MemoAyuda* Memo2 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* Button1 = nullptr;

    // "Cálculo de actividad"
    QLabel* Label43 = nullptr;
    QLabel* Label44 = nullptr;
    Desplegable* ComboBox3 = nullptr;
    CampoEntero* SpinEdit5 = nullptr;
    QLabel* Label51 = nullptr;
    QLabel* Label50 = nullptr;
    MemoAyuda* Memo5 = nullptr;
    QLabel* Label45 = nullptr;
    VistaInforme* ListView5 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Eliminarejercicio1 = nullptr;
    QLabel* Label48 = nullptr;
    Desplegable* ComboBox4 = nullptr;
    QLabel* Label46 = nullptr;
    QLabel* Label47 = nullptr;
    CampoEntero* SpinEdit4 = nullptr;
    QPushButton* Button8 = nullptr;
    QLabel* Label49 = nullptr;
    MemoAyuda* Memo4 = nullptr;

    // "B.D. Alimentos"
    QLabel* Label54 = nullptr;
    VistaLista* ListView1 = nullptr;
    VistaLista* ListView2 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label30 = nullptr;
    QFrame* Panel2 = nullptr;
    VistaLista* ListView3 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* Button4 = nullptr;

    // "Cálculo de dieta"
    QLabel* Label31 = nullptr;
    QLabel* Label41 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    Desplegable* ComboBox2 = nullptr;
    VistaInforme* ListView4 = nullptr;
    QLabel* Label42 = nullptr;
    CajaDibujo* PaintBox1 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label36 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Label38 = nullptr;
    CampoEntero* SpinEdit3 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    MemoAyuda* Memo3 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Eliminaralimento1 = nullptr;

    // "Estadística"
    QLabel* Label52 = nullptr;
    QLabel* Label53 = nullptr;
    VistaInforme* ListView6 = nullptr;
    QLabel* Label56 = nullptr;
    QLabel* Label57 = nullptr;
    QLabel* Label58 = nullptr;
    QLabel* Label59 = nullptr;
    QLabel* Label60 = nullptr;
    QLabel* Label55 = nullptr;
    QLabel* Label61 = nullptr;
    CajaDibujo* PaintBox2 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* Label65 = nullptr;
    CampoEntero* SpinEdit6 = nullptr;
    QLabel* Label67 = nullptr;
    QPushButton* Button9 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Eliminardadelabase1 = nullptr;

    // The food editor, created hidden once and reused.
    EditorAlPedir Form2{this};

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
    std::string guardar_alimentos_al_salir();
    void avisar_de_alimentos_de_sesiones();
    // What the forecast reads from the model and the fields.
    EntradaPronostico entrada_pronostico() const;
    bool usuario_identificado() const;
    EntradaInforme entrada_informe() const;
    void llenar_lista_alimentos(const std::vector<std::uint16_t>& indices);

    std::unique_ptr<Modelo> modelo_;
    // The pages of user data as they start; each login shows them so again.
    EstadoInicial estado_inicial_;
    // Width of each byte in the food list's font, measured on first use.
    std::unique_ptr<std::array<int, 256>> avance_lista2_;
    // The food table by name, rebuilt when first needed after a change.
    const IndiceNombres& indice();
    IndiceNombres indice_;
    bool indice_al_dia_ = false;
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
};

} // namespace comedal
