// The real window in a process of its own, for the tests that end it as a
// crash would: `escenario_guardado CAMBIO MODO` in the data folder logs in as
// ana, makes the change and then either says "listo" and goes on working
// until it is killed (MODO matar), or ends itself with SIGKILL as soon as
// the change returns (MODO matar_ya), or closes the window as the user would
// (MODO cerrar). Questions are answered Yes.
#include "core/aplicacion.h"
#include "core/dialogos.h"
#include "core/reloj.h"
#include "core/tform1.h"
#include "core/widgets.h"
#include "food/dialogo_receta.h"
#include "food/tform2.h"

#include <QApplication>
#include <QTabWidget>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>

using namespace comedal;

namespace {

void clic(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void comer(TForm1& f, const QString& alimento, int gramos)
{
    f.ComboBox2->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(f.ComboBox2, alimento);
    f.SpinEdit3->setValue(gramos);
    clic(f.Button5);
}

void elegir_fila(QTreeWidget* lista, int fila)
{
    lista->setCurrentItem(lista->topLevelItem(fila));
    lista->topLevelItem(fila)->setSelected(true);
}

void editor_con(TForm1& f, const QString& nombre, int energia)
{
    f.Form2->Edit1->setText(nombre);
    f.Form2->ComboBox1->setCurrentIndex(2);
    f.Form2->SpinEdit1->setValue(energia);
    f.Form2->SpinEdit2->setValue(1);
    f.Form2->SpinEdit3->setValue(2);
    f.Form2->SpinEdit4->setValue(3);
    f.Form2->SpinEdit5->setValue(100);
}

// Values with only the fibre known.
ValoresNutrientes fibra(double gramos)
{
    ValoresNutrientes valores;
    valores.valor[0] = gramos;
    valores.conocidos = 1;
    return valores;
}

const std::map<std::string, std::function<void(TForm1&)>> cambios = {
    // The day before: body data, a diet, and that day in the weekly base.
    {"preparar",
     [](TForm1& f) {
         f.ComboBox1->poner_texto(QStringLiteral("mujer"));
         f.SpinEdit1->setValue(40);
         f.SpinEdit2->setValue(165);
         f.Edit1->setText(QStringLiteral("60"));
         f.Button1Click();
         f.Timer1Timer();
         comer(f, QStringLiteral("Kiwi"), 150);
         clic(f.Button6);
         f.poner_nutrientes_alimento("Kiwi", fibra(3));
     }},
    {"dieta",
     [](TForm1& f) {
         comer(f, QStringLiteral("Pan"), 60);
         comer(f, QStringLiteral("Aceite"), 10);
     }},
    {"quitar_dieta",
     [](TForm1& f) {
         elegir_fila(f.ListView4, 0);
         f.Eliminaralimento1->trigger();
     }},
    {"borrar_dieta", [](TForm1& f) { f.Button7Click(); }},
    {"ejercicio",
     [](TForm1& f) {
         f.ComboBox4->setCurrentIndex(3);
         f.SpinEdit4->setValue(45);
         clic(f.Button8);
     }},
    {"nivel",
     [](TForm1& f) {
         f.ComboBox3->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(f.ComboBox3, Qt::Key_Down);
     }},
    {"horas",
     [](TForm1& f) {
         f.SpinEdit5->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(f.SpinEdit5, Qt::Key_Up);
         QTest::keyClick(f.SpinEdit5, Qt::Key_Up);
     }},
    {"semana",
     [](TForm1& f) {
         comer(f, QStringLiteral("Pan"), 300);
         comer(f, QStringLiteral("Aceite"), 100);
         clic(f.Button6);
     }},
    {"quitar_semana",
     [](TForm1& f) {
         f.calcular_estadistica();
         elegir_fila(f.ListView6, 0);
         f.Eliminardadelabase1->trigger();
     }},
    // The twelve of a food, as "Más nutrientes..." saves them.
    {"nutrientes", [](TForm1& f) { f.poner_nutrientes_alimento("Pan", fibra(2.7)); }},
    {"alimento_nuevo",
     [](TForm1& f) {
         editor_con(f, QStringLiteral("Mango"), 60);
         f.Form2->Button1Click();
     }},
    {"alimento_cambiado",
     [](TForm1& f) {
         editor_con(f, QStringLiteral("Kiwi"), 70);
         f.Form2->Button3Click();
     }},
    {"alimento_borrado",
     [](TForm1& f) {
         f.modelo().alimento_sel = "Pan";
         f.Button3Click();
     }},
    // A new dish, "Macedonia", saved from the recipe dialog.
    {"receta",
     [](TForm1& f) {
         f.PageControl1->setCurrentIndex(3);
         f.abrir_receta();
         auto* receta = f.findChild<DialogoReceta*>();
         receta->campo_nombre->setText(QStringLiteral("Macedonia"));
         receta->campo_categoria->setCurrentIndex(16);
         receta->campo_porcion->setValue(100);
         receta->caja_alimento->poner_texto(QStringLiteral("Kiwi"));
         receta->campo_gramos->setValue(150);
         receta->anadir_ingrediente();
         receta->guardar();
     }},
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    preparar_aplicacion();
    dialogos_prueba::activar();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const bool preparar = argc > 1 && std::string(argv[1]) == "preparar";
    reloj_prueba::fijar_fecha(QDate(2026, 12, preparar ? 14 : 15));
    const auto cambio = argc == 3 ? cambios.find(argv[1]) : cambios.end();
    if (cambio == cambios.end()) {
        std::fprintf(stderr, "uso: escenario_guardado CAMBIO matar|matar_ya|cerrar\n");
        return 2;
    }
    const bool matar = std::string(argv[2]) == "matar";

    TForm1 f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit5->setText(QStringLiteral("ana"));
    f.Edit6->setText(QStringLiteral("clave"));
    clic(f.Button10);
    if (f.modelo().carpeta_usuario != "ana") {
        std::fprintf(stderr, "no se pudo entrar\n");
        return 3;
    }
    for (int i = 0; i < 10; ++i)
        dialogos_prueba::responder(true);
    // The diet tab, entered as the user does: its date comes from the clock.
    f.PageControl1->setCurrentIndex(4);
    f.ComboBox2->setFocus(Qt::MouseFocusReason);
    cambio->second(f);
    // What the boxes said, for a failing test to show.
    for (const auto& caja : dialogos_prueba::cajas())
        std::fprintf(stderr, "caja: %s\n", caja.texto.toUtf8().constData());
    if (std::string(argv[2]) == "matar_ya")
        std::raise(SIGKILL);
    if (!matar)
        return f.close() ? 0 : 4;
    std::printf("listo\n");
    std::fflush(stdout);
    return aplicacion.exec();
}
