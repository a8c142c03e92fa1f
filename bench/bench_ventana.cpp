// The window at full capacity (10001 foods, 1025 diet entries): how long each
// action keeps the user waiting, set against what bare Qt needs for the same
// visible work, and the start-up of the program against an empty window, both
// as whole processes. The table at the end gives each action as a ratio of its
// floor.
#include "core/aplicacion.h"
#include "core/cerrojo.h"
#include "core/dialogos.h"
#include "core/tform1.h"
#include "core/widgets.h"
#include "diet/dieta.h"
#include "diet/ventana_nutrientes.h"
#include "food/nutrientes.h"
#include "informe/informe.h"
#include "stats/diario_usuario.h"
#include "stats/editor_dia_diario.h"
#include "stats/ventana_diario.h"
#include "user/diario.h"
#include "user/pesos.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QListView>
#include <QLockFile>
#include <QScreen>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace comedal;

namespace {

std::string nombre_lleno(std::size_t i)
{
    return "Alimento preparado n\xFAmero " + std::to_string(i) + " con pollo";
}

// The twelve of food i, each known but one food in seven's salt.
std::string linea_nutrientes(std::size_t i)
{
    std::string linea = nombre_lleno(i) + "/";
    for (std::size_t n = 0; n < num_nutrientes; ++n) {
        if (!(n == 3 && i % 7 == 0))
            linea += std::to_string((i * 13 + n * 7) % 300) + "." + std::to_string(n % 10);
        linea += "/";
    }
    return linea + "\r\n";
}

std::string nutrientes_llenos()
{
    std::string bytes = cabecera_nutrientes() + "\r\n";
    for (std::size_t i = 0; i < capacidad_alimentos; ++i)
        bytes += linea_nutrientes(i);
    return bytes;
}

TForm1& ventana()
{
    static TForm1* unica = [] {
        static QTemporaryDir carpeta;
        QDir::setCurrent(carpeta.path());
        auto* form = new TForm1;
        // A user who passed the password, so that the diet is saved as it changes.
        form->Edit5->setText(QStringLiteral("ana"));
        form->Edit6->setText(QStringLiteral("clave"));
        form->Button10Click();
        Modelo& modelo = form->modelo();
        for (std::size_t i = 0; i < capacidad_alimentos; ++i) {
            TAlimento& a = modelo.alimentos[i];
            a.nombre = nombre_lleno(i);
            a.categoria = "platos espa\xF1oles";
            a.grasas = static_cast<std::int32_t>(i % 60);
            a.porcion = 100;
        }
        modelo.num_alimentos = capacidad_alimentos;
        leer_nutrientes(nutrientes_llenos(), modelo.nutrientes);
        form->alimentos_cambiados();
        for (std::size_t e = 0; e < capacidad_dieta; ++e) {
            const std::size_t i = (e * 9973) % capacidad_alimentos;
            modelo.dieta[e] = {modelo.alimentos[i].nombre.str(), 150};
        }
        modelo.num_dieta = capacidad_dieta;
        form->show();
        return form;
    }();
    return *unica;
}

// The floor: a bare list view over a model of 10001 names with an icon each,
// reset and repainted, as big as the food list.
class ModeloSuelo : public QAbstractListModel {
public:
    ModeloSuelo(const QList<QIcon>& iconos) : iconos_(iconos)
    {
        for (std::size_t i = 0; i < capacidad_alimentos; ++i)
            nombres_.append(QString::fromLatin1(nombre_lleno(i)));
    }
    int rowCount(const QModelIndex& padre) const override
    {
        return padre.isValid() ? 0 : static_cast<int>(nombres_.size());
    }
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (papel == Qt::DisplayRole)
            return nombres_[indice.row()];
        if (papel == Qt::DecorationRole)
            return iconos_[indice.row() % 3];
        return {};
    }
    void reiniciar()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QStringList nombres_;
    QList<QIcon> iconos_;
};

void suelo_lista(benchmark::State& estado)
{
    // Kept for the run, as the window is.
    static ModeloSuelo* modelo = [] {
        auto* nuevo = new ModeloSuelo(ventana().ImageList1);
        auto* vista = new QListView;
        vista->setUniformItemSizes(true);
        vista->setModel(nuevo);
        vista->resize(265, 161);
        vista->show();
        return nuevo;
    }();
    for (auto _ : estado) {
        modelo->reiniciar();
        QApplication::processEvents();
    }
}
BENCHMARK(suelo_lista)->Unit(benchmark::kMillisecond);

void elegir_categoria_llena(benchmark::State& estado)
{
    TForm1& form = ventana();
    QListWidgetItem* llena = form.ListView1->item(16);
    for (auto _ : estado) {
        form.ListView1SelectItem(llena, true);
        QApplication::processEvents();
    }
    if (form.ListView2->count() != static_cast<int>(capacidad_alimentos))
        estado.SkipWithError("la lista no tiene todos los alimentos");
}
BENCHMARK(elegir_categoria_llena)->Unit(benchmark::kMillisecond);

void buscar(benchmark::State& estado, const QString& patron)
{
    TForm1& form = ventana();
    form.Edit4->setText(patron);
    for (auto _ : estado) {
        form.Button4Click();
        QApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(buscar, en_todos, QStringLiteral("numero 99"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, sin_resultado, QStringLiteral("quinoa"))->Unit(benchmark::kMillisecond);

const QString todos = QStringLiteral("con pollo");

// Fills the diet box with every food, as typing a text they all share does.
void llenar_caja(TForm1& form)
{
    form.ComboBox2->clear();
    form.ComboBox2->poner_texto(todos);
    form.ComboBox2KeyUp();
}

// Every food matches: the worst case for the diet box's suggestions, which
// run at each key release.
void sugerir_en_la_caja_de_dieta(benchmark::State& estado)
{
    TForm1& form = ventana();
    for (auto _ : estado)
        llenar_caja(form);
    if (form.ComboBox2->count() != static_cast<int>(capacidad_alimentos))
        estado.SkipWithError("no se ofrecieron todos los alimentos");
}
BENCHMARK(sugerir_en_la_caja_de_dieta)->Unit(benchmark::kMillisecond);

void soltar(TForm1& form, Qt::Key tecla)
{
    QKeyEvent suelta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(form.ComboBox2, &suelta);
}

// A release that leaves the text as it was (Shift, an arrow at the end) in a
// box that offers all 10001 foods.
void soltar_tecla_sin_cambio(benchmark::State& estado)
{
    TForm1& form = ventana();
    llenar_caja(form);
    for (auto _ : estado)
        soltar(form, Qt::Key_Shift);
    if (form.ComboBox2->count() != static_cast<int>(capacidad_alimentos)
        || form.ComboBox2->texto() != todos)
        estado.SkipWithError("la caja cambió");
}
BENCHMARK(soltar_tecla_sin_cambio)->Unit(benchmark::kMicrosecond);

// A release whose text matches nothing while the box offers 10001 foods: the
// message, then the whole box is cleared.
void soltar_tecla_sin_coincidencias(benchmark::State& estado)
{
    TForm1& form = ventana();
    for (auto _ : estado) {
        estado.PauseTiming();
        llenar_caja(form);
        form.ComboBox2->poner_texto(QStringLiteral("quinoa"));
        dialogos_prueba::limpiar();
        estado.ResumeTiming();
        soltar(form, Qt::Key_A);
    }
    if (form.ComboBox2->count() != 0 || dialogos_prueba::cajas().size() != 1)
        estado.SkipWithError("la caja no se vació con su aviso");
    dialogos_prueba::limpiar();
}
BENCHMARK(soltar_tecla_sin_coincidencias)->Unit(benchmark::kMillisecond);

// The whole recomputation of the diet tab: totals, the rebuilt list of 1025
// rows, labels and bars.
void calcular_dieta_llena(benchmark::State& estado)
{
    TForm1& form = ventana();
    form.PageControl1->setCurrentIndex(4);
    for (auto _ : estado) {
        form.calcular_dieta();
        QApplication::processEvents();
    }
    if (form.ListView4->topLevelItemCount() != static_cast<int>(capacidad_dieta))
        estado.SkipWithError("la lista no tiene todas las entradas");
}
BENCHMARK(calcular_dieta_llena)->Unit(benchmark::kMillisecond);

// What one change costs the window's thread in saving it: the bytes of the
// changed file made and handed to the writer, which writes them on its own
// thread (waited for outside the measure). The diet as its 1025th entry comes,
// the table as its 10001st food does.
void guardar_tras_cambio(benchmark::State& estado, unsigned cambio)
{
    TForm1& form = ventana();
    Modelo& modelo = form.modelo();
    std::int32_t gramos = 100;
    for (auto _ : estado) {
        estado.PauseTiming();
        form.esperar_escrituras();
        ++gramos;
        if (cambio == TForm1::cambio_dieta) {
            modelo.num_dieta = capacidad_dieta - 1;
            modelo.dieta[capacidad_dieta - 1] = {modelo.alimentos[7].nombre.str(), gramos};
            modelo.num_dieta = capacidad_dieta;
        } else {
            modelo.num_alimentos = capacidad_alimentos - 1;
            modelo.alimentos[capacidad_alimentos - 1].porcion = gramos;
            modelo.num_alimentos = capacidad_alimentos;
        }
        estado.ResumeTiming();
        form.guardar_pronto(cambio);
        form.guardar_pendientes();
    }
    form.esperar_escrituras();
    const char* fichero = cambio == TForm1::cambio_dieta ? "ana/ud.dat" : "bda.dat";
    if (QFileInfo(QString::fromLatin1(fichero)).size() < 10000)
        estado.SkipWithError("el fichero no se guardó");
}
// Each iteration also waits, unmeasured, for its write to reach the disk: a
// fixed count keeps the run short.
BENCHMARK_CAPTURE(guardar_tras_cambio, dieta_1025, unsigned{TForm1::cambio_dieta})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(guardar_tras_cambio, alimentos_10001, unsigned{TForm1::cambio_alimentos})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// One key release with a few matches, as when typing a name.
void sugerir_al_teclear(benchmark::State& estado)
{
    TForm1& form = ventana();
    for (auto _ : estado) {
        form.ComboBox2->clear();
        form.ComboBox2->poner_texto(QStringLiteral("numero 99"));
        form.ComboBox2KeyUp();
    }
}
BENCHMARK(sugerir_al_teclear)->Unit(benchmark::kMillisecond);

// A user of ten years: 3660 days in diario.dat (eight foods a day) and in
// pesos.dat, logged in on a window of their own with a day of ten foods.
constexpr std::size_t comidas_dia = 8;

TForm1& ventana_con_diario()
{
    static TForm1* unica = [] {
        ventana();  // its working folder
        QDir().mkdir(QStringLiteral("diez"));
        const std::int32_t hoy = *dia_de_fecha(
            QDate::currentDate().toString(Qt::ISODate).toStdString());
        std::string diario;
        std::string pesos;
        for (std::int32_t d = hoy - static_cast<std::int32_t>(capacidad_diario) + 1; d <= hoy;
             ++d) {
            const std::int32_t energia = 1500 + (d * 37) % 1200;
            diario += fecha_de_dia(d) + "\r\n" + std::to_string(energia) + "\r\n70\r\n80\r\n"
                + "250\r\n" + std::to_string(comidas_dia) + "\r\n";
            for (std::size_t c = 0; c < comidas_dia; ++c)
                diario += nombre_lleno(c * 97) + "\r\n150\r\n"
                    + std::to_string(energia / 8) + "\r\n9\r\n10\r\n31\r\n";
            diario += "\r\n";
            pesos += fecha_de_dia(d) + ";" + std::to_string(70 + d % 5) + ",5\r\n";
        }
        const auto escribir = [](const char* ruta, const std::string& bytes) {
            QFile fichero(QString::fromLatin1(ruta));
            fichero.open(QIODevice::WriteOnly);
            fichero.write(bytes.data(), static_cast<qint64>(bytes.size()));
        };
        escribir("diez/diario.dat", diario);
        escribir("diez/pesos.dat", pesos);
        escribir("diez/personal.dat", "mujer\r\n40\r\n165\r\n70,5\r\ndiez\r\nclave\r\n65\r\n");
        auto* form = new TForm1;
        form->show();
        form->Timer1->stop();
        Modelo& modelo = form->modelo();
        for (std::size_t i = 0; i < 1000; ++i) {
            TAlimento& a = modelo.alimentos[i];
            a.nombre = nombre_lleno(i);
            a.energia = 200;
            a.porcion = 100;
        }
        modelo.num_alimentos = 1000;
        form->alimentos_cambiados();
        form->Edit5->setText(QStringLiteral("diez"));
        form->Edit6->setText(QStringLiteral("clave"));
        form->Button10Click();
        for (std::size_t e = 0; e < 10; ++e)
            modelo.dieta[e] = {modelo.alimentos[e * 97].nombre.str(), 150};
        modelo.num_dieta = 10;
        form->calcular_dieta();
        if (form->diario().dias.size() != capacidad_diario)
            std::fprintf(stderr, "el diario no tiene %zu dias\n", capacidad_diario);
        return form;
    }();
    return *unica;
}

// The floor of the diary view: a bare list view over a model of 3660 rows,
// made, shown and painted.
class ModeloDias : public QAbstractListModel {
public:
    ModeloDias()
    {
        for (std::size_t i = 0; i < capacidad_diario; ++i)
            filas_.append(QStringLiteral("%1  %2 kcal").arg(i).arg(1500 + i % 1200));
    }
    int rowCount(const QModelIndex& padre) const override
    {
        return padre.isValid() ? 0 : static_cast<int>(filas_.size());
    }
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        return papel == Qt::DisplayRole ? QVariant(filas_[indice.row()]) : QVariant();
    }

private:
    QStringList filas_;
};

// Outside the measure: the window goes, as a closed one does.
void borrar_sin_medir(benchmark::State& estado, QWidget* ventana)
{
    estado.PauseTiming();
    delete ventana;
    QApplication::processEvents();
    estado.ResumeTiming();
}

void suelo_lista_diario(benchmark::State& estado)
{
    ModeloDias modelo;
    for (auto _ : estado) {
        auto* vista = new QListView;
        vista->setUniformItemSizes(true);
        vista->setModel(&modelo);
        vista->resize(560, 640);
        vista->show();
        QApplication::processEvents();
        borrar_sin_medir(estado, vista);
    }
}
BENCHMARK(suelo_lista_diario)->Unit(benchmark::kMillisecond);

// Ctrl+H: the Diario window filled with the 3660 days, shown and painted. It
// is made at the first opening and kept, hidden, after it is closed.
void abrir_diario_lleno(benchmark::State& estado)
{
    TForm1& form = ventana_con_diario();
    for (auto _ : estado) {
        form.abrir_diario();
        QApplication::processEvents();
        auto* vista = form.findChild<VentanaDiario*>();
        if (!vista || vista->lista->model()->rowCount() != static_cast<int>(capacidad_diario)) {
            estado.SkipWithError("la vista no muestra los 3660 dias");
            break;
        }
        estado.PauseTiming();
        vista->close();
        QApplication::processEvents();
        estado.ResumeTiming();
    }
}
BENCHMARK(abrir_diario_lleno)->Unit(benchmark::kMillisecond);

// The floor of the day editor: a bare table view over a model of the same
// 1025 rows of six columns, made, shown and painted.
constexpr int filas_dia_lleno = static_cast<int>(capacidad_dieta);

class ModeloFilasDia : public QAbstractTableModel {
public:
    ModeloFilasDia()
    {
        for (int i = 0; i < filas_dia_lleno; ++i) {
            QStringList celdas{QString::fromLatin1(nombre_lleno(static_cast<std::size_t>(i)))};
            for (int c = 0; c < 5; ++c)
                celdas << QString::number(150 + i + c);
            filas_.append(celdas);
        }
    }
    int rowCount(const QModelIndex& padre) const override
    {
        return padre.isValid() ? 0 : static_cast<int>(filas_.size());
    }
    int columnCount(const QModelIndex& padre) const override { return padre.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        return papel == Qt::DisplayRole ? QVariant(filas_[indice.row()][indice.column()])
                                        : QVariant();
    }

private:
    QList<QStringList> filas_;
};

void suelo_tabla_dia(benchmark::State& estado)
{
    ModeloFilasDia modelo;
    for (auto _ : estado) {
        auto* vista = new QTableView;
        vista->setModel(&modelo);
        vista->resize(680, 520);
        vista->show();
        QApplication::processEvents();
        borrar_sin_medir(estado, vista);
    }
}
BENCHMARK(suelo_tabla_dia)->Unit(benchmark::kMillisecond);

// A day of 1025 foods, 100 days ago, in a diary of 3660 days: chosen in the
// Diario window, opened in the day editor, shown, painted and saved; the
// save is handed to the writer, which writes on its own thread.
void corregir_dia_lleno(benchmark::State& estado)
{
    TForm1& form = ventana_con_diario();
    const std::int32_t dia = *dia_de_fecha(
        QDate::currentDate().addDays(-100).toString(Qt::ISODate).toStdString());
    std::vector<EntradaDiario> entradas(capacidad_dieta);
    for (std::size_t i = 0; i < entradas.size(); ++i)
        entradas[i] = {nombre_lleno(i % 1000), 150, {300, 9, 10, 31}};
    form.diario_usuario().guardar_dia(dia, entradas);
    form.abrir_diario();
    auto* vista = form.findChild<VentanaDiario*>();
    const QString fecha =
        QDate::currentDate().addDays(-100).toString(QStringLiteral("dd/MM/yyyy"));
    int fila = -1;
    for (int f = 0; vista && f < vista->lista->model()->rowCount(); ++f)
        if (vista->lista->model()->index(f, 0).data().toString() == fecha)
            fila = f;
    if (fila < 0) {
        estado.SkipWithError("el dia no esta en la vista");
        return;
    }
    std::int32_t gramos = 100;
    for (auto _ : estado) {
        estado.PauseTiming();
        form.esperar_escrituras();
        vista->lista->setCurrentIndex(vista->lista->model()->index(fila, 0));
        QApplication::processEvents();
        estado.ResumeTiming();
        vista->boton_corregir->click();
        auto* editor = vista->findChild<EditorDiaDiario*>();
        if (!editor || editor->tabla->model()->rowCount() != filas_dia_lleno) {
            estado.SkipWithError("el editor no muestra los 1025 alimentos");
            break;
        }
        QApplication::processEvents();
        editor->tabla->model()->setData(editor->tabla->model()->index(0, 1), ++gramos % 500);
        editor->boton_guardar->click();
        form.guardar_pendientes();
        QApplication::processEvents();
    }
    form.esperar_escrituras();
    vista->close();
    const DiaDiario* guardado = buscar_dia(form.diario(), dia);
    if (!guardado || guardado->entradas.size() != capacidad_dieta
        || form.diario().dias.size() != capacidad_diario)
        estado.SkipWithError("el dia no se guardo");
}
BENCHMARK(corregir_dia_lleno)->Unit(benchmark::kMillisecond);

// What the window thread does after a change of the diet with 3660 days in
// the diary: today's entry recorded, and when the save timer fires, the
// blocks handed to the writer, which joins and writes them on its thread.
void anotar_hoy(benchmark::State& estado)
{
    TForm1& form = ventana_con_diario();
    std::int32_t gramos = 100;
    for (auto _ : estado) {
        estado.PauseTiming();
        form.modelo().dieta[0].peso = ++gramos % 500;
        form.calcular_dieta();
        estado.ResumeTiming();
        form.anotar_diario();
        form.guardar_pendientes();
    }
    form.esperar_escrituras();
}
BENCHMARK(anotar_hoy)->Unit(benchmark::kMicrosecond);

// The report with the 3660 days of diary and weights, rendered to a PDF.
void informe_pdf_lleno(benchmark::State& estado)
{
    TForm1& form = ventana_con_diario();
    Modelo& modelo = form.modelo();
    IndiceNombres indice;
    indice.reconstruir(modelo);
    const std::vector<FilaDieta> filas = calcular_totales(modelo, indice);
    EntradaInforme entrada;
    entrada.usuario = "diez";
    entrada.hoy = *dia_de_fecha(QDate::currentDate().toString(Qt::ISODate).toStdString());
    entrada.fecha = fecha_en_letra(entrada.hoy);
    entrada.pronostico = entrada_de_modelo(modelo, "mujer", 40, "ninguna", 0, 30, 30);
    QFile pesos(QStringLiteral("diez/pesos.dat"));
    pesos.open(QIODevice::ReadOnly);
    const QByteArray bytes = pesos.readAll();
    entrada.pesos =
        leer_pesos(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    entrada.diario = form.diario();
    std::size_t tamano = 0;
    for (auto _ : estado)
        tamano = static_cast<std::size_t>(informe_pdf(modelo, filas, entrada).size());
    estado.counters["KiB"] = static_cast<double>(tamano) / 1024;
}
BENCHMARK(informe_pdf_lleno)->Unit(benchmark::kMillisecond);

// The floor of the Nutrientes window: a bare table view of 16 rows with a bar
// in one column, and the sums a plain loop over the 1025 entries needs, the
// twelve per 100 g of each food already in an array by food.
class ModeloSueloNutrientes : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& padre) const override { return padre.isValid() ? 0 : 16; }
    int columnCount(const QModelIndex& padre) const override { return padre.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (papel == Qt::DisplayRole)
            return QString::number(sumas[static_cast<std::size_t>(indice.row()) % 12], 'f', 1);
        if (papel == Qt::UserRole)
            return sumas[static_cast<std::size_t>(indice.row()) % 12] / 1000.0;
        return {};
    }
    std::array<double, 12> sumas{};
};

class BarraSuelo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override
    {
        const double parte = std::min(indice.data(Qt::UserRole).toDouble(), 1.0);
        pintor->fillRect(QRect(opcion.rect.topLeft(),
                               QSize(static_cast<int>(opcion.rect.width() * parte),
                                     opcion.rect.height())),
                         QColor(40, 140, 60, 110));
        QStyledItemDelegate::paint(pintor, opcion, indice);
    }
};

void suelo_nutrientes(benchmark::State& estado)
{
    const Modelo& modelo = ventana().modelo();
    std::vector<std::array<double, 12>> por_alimento(capacidad_alimentos);
    std::vector<std::size_t> alimento_de(capacidad_dieta);
    for (std::size_t e = 0; e < capacidad_dieta; ++e)
        alimento_de[e] = (e * 9973) % capacidad_alimentos;
    for (std::size_t i = 0; i < capacidad_alimentos; ++i)
        if (const auto v = nutrientes_de(modelo.nutrientes, modelo.alimentos[i].nombre))
            por_alimento[i] = v->valor;
    ModeloSueloNutrientes tabla;
    for (auto _ : estado) {
        tabla.sumas = {};
        for (std::size_t e = 0; e < capacidad_dieta; ++e)
            for (std::size_t n = 0; n < 12; ++n)
                tabla.sumas[n] += por_alimento[alimento_de[e]][n] * modelo.dieta[e].peso / 100.0;
        auto* vista = new QTableView;
        vista->setModel(&tabla);
        vista->setItemDelegateForColumn(4, new BarraSuelo(vista));
        vista->resize(780, 400);
        vista->show();
        QApplication::processEvents();
        borrar_sin_medir(estado, vista);
    }
}
BENCHMARK(suelo_nutrientes)->Unit(benchmark::kMillisecond);

// Ctrl+N with the full diet and a nutrientes.dat for all 10001 foods: the
// window made, its sums done, shown and painted.
void abrir_nutrientes_lleno(benchmark::State& estado)
{
    TForm1& form = ventana();
    form.calcular_dieta();
    for (auto _ : estado) {
        form.abrir_nutrientes();
        QApplication::processEvents();
        auto* vista = form.findChild<VentanaNutrientes*>();
        if (!vista || vista->tabla->model()->rowCount() != 16) {
            estado.SkipWithError("la ventana no muestra los 16 nutrientes");
            break;
        }
        borrar_sin_medir(estado, vista);
    }
}
BENCHMARK(abrir_nutrientes_lleno)->Unit(benchmark::kMillisecond);

// The open window after one change of the diet: its sums again and its
// table repainted (the diet list's own work left out, as in the floor).
void actualizar_nutrientes_lleno(benchmark::State& estado)
{
    TForm1& form = ventana();
    form.calcular_dieta();
    form.abrir_nutrientes();
    QApplication::processEvents();
    std::int32_t gramos = 100;
    for (auto _ : estado) {
        estado.PauseTiming();
        form.modelo().dieta[0].peso = ++gramos % 500;
        estado.ResumeTiming();
        form.abrir_nutrientes();
        QApplication::processEvents();
    }
    delete form.findChild<VentanaNutrientes*>();
}
BENCHMARK(actualizar_nutrientes_lleno)->Unit(benchmark::kMillisecond);

// Start-up as a whole process: this same binary started with "--arranque"
// shows an empty window of the main window's size, the same with one label,
// or the program's window as app/main.cpp does, and leaves at once after its
// first paint.

// The child's own peak resident memory, in KiB. A parent's wait4 would count
// the parent's size as well, since the child starts as a copy of it.
long pico_propio_kib()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray linea = estado.readLine(); !linea.isEmpty(); linea = estado.readLine()) {
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

class FinTrasPintar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // Queued, so the paint that is starting completes first; the exit
        // skips the shutdown, which is no part of starting.
        if (evento->type() == QEvent::Paint) {
            QTimer::singleShot(0, [] {
                std::printf("%ld\n", pico_propio_kib());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }
};

int arrancar(int argc, char* argv[], const std::string& que)
{
    std::optional<FuentesEnParalelo> fuentes;
    std::optional<NutrientesAnticipados> nutrientes;
    if (que == "programa") {
        fuentes.emplace();
        nutrientes.emplace(".");
    }
    QApplication aplicacion(argc, argv);
    std::unique_ptr<QLockFile> cerrojo;
    std::unique_ptr<QWidget> form;
    if (que == "vacia" || que == "texto") {
        form = std::make_unique<QWidget>();
        form->setFixedSize(513, 403);
        // One line of text: what any window that shows text pays for the
        // fonts, beside the empty one.
        if (que == "texto")
            new QLabel(QStringLiteral("Comedal"), form.get());
    } else {
        preparar_aplicacion();
        cerrojo = tomar_carpeta();
        form = std::make_unique<TForm1>(nullptr, nutrientes ? &*nutrientes : nullptr);
    }
    const QRect pantalla = aplicacion.primaryScreen()->availableGeometry();
    form->move(pantalla.center() - form->rect().center());
    form->installEventFilter(new FinTrasPintar(form.get()));
    form->show();
    return aplicacion.exec();
}

struct Proceso {
    double segundos = 0;
    double cpu = 0;
    long memoria_kib = 0;
};

Proceso lanzar(const std::string& que, const QString& carpeta)
{
    Proceso resultado;
    resultado.segundos = -1;
    const std::string programa = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))
                                     .toStdString();
    const std::string donde = carpeta.toStdString();
    int tubo[2];
    if (pipe(tubo) != 0)
        return resultado;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addchdir_np(&acciones, donde.c_str());
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    std::string arg0 = programa, arg1 = "--arranque", arg2 = que;
    char* argumentos[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
    const auto inicio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int lanzado = posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argumentos,
                                    environ);
    posix_spawn_file_actions_destroy(&acciones);
    close(tubo[1]);
    if (lanzado != 0) {
        close(tubo[0]);
        return resultado;
    }
    int estado = 0;
    rusage uso{};
    wait4(pid, &estado, 0, &uso);
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    char salida[64] = {};
    const ssize_t leidos = read(tubo[0], salida, sizeof salida - 1);
    close(tubo[0]);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || leidos <= 0)
        return resultado;
    resultado.segundos = segundos;
    resultado.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec)
        + static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    resultado.memoria_kib = std::atol(salida);
    return resultado;
}

// The working folder of each start-up: no bda.dat, the shipped one, or 10001
// foods.
QString carpeta_arranque(const std::string& tabla)
{
    static std::map<std::string, std::unique_ptr<QTemporaryDir>> carpetas;
    auto& carpeta = carpetas[tabla];
    if (carpeta)
        return carpeta->path();
    carpeta = std::make_unique<QTemporaryDir>();
    QFile bda(carpeta->filePath(QStringLiteral("bda.dat")));
    if (tabla == "incluida") {
        QFile::copy(QStringLiteral(COMEDAL_ASSETS "/bda.dat"), bda.fileName());
    } else if (tabla == "llena") {
        std::string bytes;
        for (std::size_t i = 0; i < capacidad_alimentos; ++i)
            bytes += nombre_lleno(i) + "/platos espa\xF1oles/" + std::to_string(100 + i % 400)
                + "/10/" + std::to_string(i % 60) + "/30/100/\r\n";
        if (bda.open(QIODevice::WriteOnly))
            bda.write(bytes.data(), static_cast<qint64>(bytes.size()));
    } else if (tabla == "llena_nutrientes") {
        QFile::copy(carpeta_arranque("llena") + QStringLiteral("/bda.dat"), bda.fileName());
        QFile nutrientes(carpeta->filePath(QStringLiteral("nutrientes.dat")));
        const std::string bytes = nutrientes_llenos();
        if (nutrientes.open(QIODevice::WriteOnly))
            nutrientes.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    return carpeta->path();
}

void arranque(benchmark::State& estado, const std::string& que, const std::string& tabla)
{
    const QString carpeta = carpeta_arranque(tabla);
    double cpu = 0;
    double memoria = 0;
    for (auto _ : estado) {
        const Proceso proceso = lanzar(que, carpeta);
        if (proceso.segundos < 0) {
            estado.SkipWithError("el proceso no arrancó bien");
            break;
        }
        estado.SetIterationTime(proceso.segundos);
        cpu += proceso.cpu;
        memoria += static_cast<double>(proceso.memoria_kib);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(estado.iterations(),
                                                                            1));
    estado.counters["cpu_ms"] = cpu / n * 1e3;
    estado.counters["pico_MiB"] = memoria / n / 1024;
}
BENCHMARK_CAPTURE(arranque, ventana_vacia, "vacia", "ninguna")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(arranque, ventana_con_texto, "texto", "ninguna")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(arranque, programa_incluida, "programa", "incluida")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(arranque, programa_llena, "programa", "llena")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(arranque, programa_llena_nutrientes, "programa", "llena_nutrientes")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Keeps each benchmark's median (or its one run) for the table of ratios.
class Informe : public benchmark::ConsoleReporter {
public:
    struct Medida {
        double real_ms = 0;
        double cpu_ms = 0;
        std::map<std::string, double> contadores;
        bool de_mediana = false;
    };

    void ReportRuns(const std::vector<Run>& corridas) override
    {
        ConsoleReporter::ReportRuns(corridas);
        for (const Run& corrida : corridas) {
            const bool mediana = corrida.run_type == Run::RT_Aggregate
                && corrida.aggregate_name == "median";
            if (corrida.run_type == Run::RT_Aggregate && !mediana)
                continue;
            Medida& m = medidas[corrida.run_name.str()];
            if (m.de_mediana && !mediana)
                continue;
            m.de_mediana = mediana;
            const double escala = 1e3 / benchmark::GetTimeUnitMultiplier(corrida.time_unit);
            m.real_ms = corrida.GetAdjustedRealTime() * escala;
            m.cpu_ms = corrida.GetAdjustedCPUTime() * escala;
            for (const auto& [clave, contador] : corrida.counters)
                m.contadores[clave] = contador.value;
        }
    }

    std::map<std::string, Medida> medidas;
};

void imprimir_razones(const Informe& informe)
{
    const auto buscar_medida = [&](const std::string& nombre) -> const Informe::Medida* {
        const auto hallada = informe.medidas.find(nombre);
        return hallada == informe.medidas.end() ? nullptr : &hallada->second;
    };
    std::printf("\n%-44s %10s %8s %10s %8s  %s\n", "action (median)", "real ms", "x floor",
                "cpu ms", "x floor", "goal");
    const auto fila = [&](const char* accion, const char* suelo, const char* meta) {
        const Informe::Medida* a = buscar_medida(accion);
        const Informe::Medida* s = buscar_medida(suelo);
        if (!a || !s)
            return;
        std::printf("%-44s %10.3f %8.2f %10.3f %8.2f  %s\n", accion, a->real_ms,
                    a->real_ms / s->real_ms, a->cpu_ms, a->cpu_ms / s->cpu_ms, meta);
    };
    fila("suelo_lista", "suelo_lista", "floor");
    fila("elegir_categoria_llena", "suelo_lista", "<= 3");
    fila("sugerir_en_la_caja_de_dieta", "suelo_lista", "<= 3");
    fila("soltar_tecla_sin_cambio", "suelo_lista", "no work");
    fila("soltar_tecla_sin_coincidencias", "suelo_lista", "<= 3");
    fila("calcular_dieta_llena", "suelo_lista", "<= 3");
    fila("buscar/en_todos", "suelo_lista", "");
    fila("buscar/sin_resultado", "suelo_lista", "");
    fila("sugerir_al_teclear", "suelo_lista", "");
    fila("suelo_lista_diario", "suelo_lista_diario", "floor");
    fila("abrir_diario_lleno", "suelo_lista_diario", "<= 3");
    fila("suelo_tabla_dia", "suelo_tabla_dia", "floor");
    fila("corregir_dia_lleno", "suelo_tabla_dia", "<= 3");
    fila("anotar_hoy", "suelo_lista_diario", "<= 1 ms");
    fila("informe_pdf_lleno", "suelo_lista_diario", "");
    fila("suelo_nutrientes", "suelo_nutrientes", "floor");
    fila("abrir_nutrientes_lleno", "suelo_nutrientes", "<= 3");
    fila("actualizar_nutrientes_lleno", "suelo_nutrientes", "<= 3");
    std::printf("\n%-44s %10s  %s\n", "window thread's share of a save (median)", "real ms",
                "goal");
    for (const char* nombre : {"guardar_tras_cambio/dieta_1025/iterations:200",
                               "guardar_tras_cambio/alimentos_10001/iterations:200"}) {
        if (const Informe::Medida* m = buscar_medida(nombre))
            std::printf("%-44s %10.3f  <= 1 ms\n", nombre, m->real_ms);
    }

    const Informe::Medida* vacia = buscar_medida("arranque/ventana_vacia/manual_time");
    if (!vacia)
        return;
    std::printf("\n%-44s %10s %8s %10s %8s %10s %10s  %s\n", "start-up (median)", "real ms",
                "x empty", "cpu ms", "x empty", "peak MiB", "+ MiB", "goal");
    const auto proceso = [&](const char* nombre, const char* meta) {
        const Informe::Medida* m = buscar_medida(nombre);
        if (!m)
            return;
        const double pico = m->contadores.at("pico_MiB");
        const double cpu = m->contadores.at("cpu_ms");
        std::printf("%-44s %10.2f %8.2f %10.2f %8.2f %10.2f %+10.2f  %s\n", nombre, m->real_ms,
                    m->real_ms / vacia->real_ms, cpu, cpu / vacia->contadores.at("cpu_ms"),
                    pico, pico - vacia->contadores.at("pico_MiB"), meta);
    };
    proceso("arranque/ventana_vacia/manual_time", "floor");
    proceso("arranque/ventana_con_texto/manual_time", "");
    proceso("arranque/programa_incluida/manual_time", "<= 1.5x, <= +8 MiB");
    proceso("arranque/programa_llena/manual_time", "<= 2x, <= +8 MiB");
    proceso("arranque/programa_llena_nutrientes/manual_time", "");
    const Informe::Medida* llena = buscar_medida("arranque/programa_llena/manual_time");
    const Informe::Medida* con = buscar_medida("arranque/programa_llena_nutrientes/manual_time");
    if (llena && con)
        std::printf("%-44s %10.2f %8.3f  <= 1.10x\n", "nutrientes.dat of 10001 over bda.dat only",
                    con->real_ms, con->real_ms / llena->real_ms);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--arranque") == 0)
        return arrancar(argc, argv, argv[2]);
    // A private runtime folder keeps Qt quiet in every process.
    const QTemporaryDir ejecucion;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", ejecucion.path().toLocal8Bit());
    QApplication aplicacion(argc, argv);
    preparar_aplicacion();
    dialogos_prueba::activar();
    // The repetitions of the floors and of the actions run in a shuffled
    // order, so that a change in the machine's speed during a run weighs on
    // a ratio's two sides alike. A flag given on the command line still wins.
    std::vector<char*> argumentos(argv, argv + argc);
    std::string barajar = "--benchmark_enable_random_interleaving=true";
    argumentos.insert(argumentos.begin() + 1, barajar.data());
    int cuantos = static_cast<int>(argumentos.size());
    argumentos.push_back(nullptr);
    benchmark::Initialize(&cuantos, argumentos.data());
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    imprimir_razones(informe);
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
