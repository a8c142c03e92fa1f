// The food tab with a full table: how long choosing a category or searching
// keeps the user waiting, list widget included.
#include "core/aplicacion.h"
#include "core/dialogos.h"
#include "core/tform1.h"
#include "core/widgets.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

using namespace comedal;

namespace {

TForm1& ventana()
{
    static TForm1* unica = [] {
        static QTemporaryDir carpeta;
        QDir::setCurrent(carpeta.path());
        auto* form = new TForm1;
        Modelo& modelo = form->modelo();
        for (std::size_t i = 0; i < capacidad_alimentos; ++i) {
            TAlimento& a = modelo.alimentos[i];
            a.nombre = "Alimento preparado n\xFAmero " + std::to_string(i) + " con pollo";
            a.categoria = "platos espa\xF1oles";
            a.grasas = static_cast<std::int32_t>(i % 60);
            a.porcion = 100;
        }
        modelo.num_alimentos = capacidad_alimentos;
        form->alimentos_cambiados();
        for (std::size_t e = 0; e < capacidad_dieta; ++e) {
            const std::size_t i = (e * 9973) % capacidad_alimentos;
            modelo.dieta[e] = {modelo.alimentos[i].nombre, 150};
        }
        modelo.num_dieta = capacidad_dieta;
        form->show();
        return form;
    }();
    return *unica;
}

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

// Every food matches: the worst case for the diet box's suggestions, which
// run at each key release.
void sugerir_en_la_caja_de_dieta(benchmark::State& estado)
{
    TForm1& form = ventana();
    for (auto _ : estado) {
        form.ComboBox2->clear();
        form.ComboBox2->poner_texto(QStringLiteral("con pollo"));
        form.ComboBox2KeyUp();
    }
    if (form.ComboBox2->count() != static_cast<int>(capacidad_alimentos))
        estado.SkipWithError("no se ofrecieron todos los alimentos");
}
BENCHMARK(sugerir_en_la_caja_de_dieta)->Unit(benchmark::kMillisecond);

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

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    preparar_aplicacion();
    dialogos_prueba::activar();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
