// Renders every tab of the real main window to PNG files for reviewing the
// look, with the Diario window and the report (informe.pdf) of two months of
// a demo user: capturas <carpeta de salida>. Runs in a scratch working folder so it
// never touches anybody's data.
#include "core/aplicacion.h"
#include "core/dialogos.h"
#include "core/reloj.h"
#include "core/tform1.h"
#include "core/widgets.h"
#include "diet/ventana_nutrientes.h"
#include "food/dialogo_receta.h"
#include "food/tform2.h"
#include "informe/dialogos_informe.h"
#include "stats/diario_usuario.h"
#include "stats/editor_dia_diario.h"
#include "stats/ventana_diario.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    comedal::preparar_aplicacion();
    comedal::dialogos_prueba::activar();
    if (argc < 2) {
        std::fprintf(stderr, "uso: capturas <carpeta de salida> [bda.dat [recetas.dat "
                             "[nutrientes.dat]]]\n");
        return 2;
    }
    const QString salida = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(salida);
    QTemporaryDir trabajo;
    if (argc > 2)
        QFile::copy(QString::fromLocal8Bit(argv[2]), trabajo.filePath(QStringLiteral("bda.dat")));
    if (argc > 3)
        QFile::copy(QString::fromLocal8Bit(argv[3]),
                    trabajo.filePath(QStringLiteral("recetas.dat")));
    if (argc > 4)
        QFile::copy(QString::fromLocal8Bit(argv[4]),
                    trabajo.filePath(QStringLiteral("nutrientes.dat")));
    QDir::setCurrent(trabajo.path());

    comedal::TForm1 Form1;
    Form1.show();
    Form1.Timer1->stop();
    // A user with a day of food and a few saved days, so every tab has
    // something to show.
    Form1.Edit5->setText(QStringLiteral("demo"));
    Form1.Edit6->setText(QStringLiteral("demo"));
    Form1.Button10Click();
    Form1.ComboBox1->poner_texto(QStringLiteral("hombre"));
    Form1.SpinEdit1->setValue(30);
    Form1.SpinEdit2->setValue(175);
    Form1.Edit1->setText(QStringLiteral("70"));
    Form1.Edit8->setText(QStringLiteral("65"));
    Form1.ComboBox3->poner_texto(QStringLiteral("muy ligera"));
    Form1.SpinEdit5->setValue(40);
    comedal::Modelo& m = Form1.modelo();
    m.ejercicios[0] = {"correr", 60};
    m.num_ejercicios = 1;
    for (std::size_t i = 0; i < 6 && i < m.num_alimentos; ++i)
        m.dieta[m.num_dieta++] = {m.alimentos[(i * 97) % m.num_alimentos].nombre.str(), 150};
    const int energias[] = {1850, 2100, 1990, 2300};
    for (int d = 0; d < 4; ++d)
        m.base_semanal[static_cast<std::size_t>(d)] = {
            QStringLiteral("%1/12/2026").arg(12 + d).toStdString(), energias[d], 60, 80, 250};
    m.siguiente_dia = 4;
    Form1.Timer1Timer();
    Form1.calcular_actividad();
    // Two months of days in the diary and the weight history, one a day.
    const QDate hoy = QDate::currentDate();
    const auto dieta = m.dieta;
    const auto num_dieta = m.num_dieta;
    for (int atras = 60; atras >= 0; --atras) {
        comedal::reloj_prueba::fijar_fecha(hoy.addDays(-atras));
        m.num_dieta = static_cast<std::uint16_t>(std::min<int>(num_dieta, 3 + (atras % 4 == 0)));
        m.dieta[0].peso = 5 + (atras * 7) % 20;
        m.dieta[1].peso = 60 + (atras * 37) % 100;
        Form1.calcular_dieta();
        Form1.anotar_diario();
        Form1.Edit1->setText(QString::number(72 - (60 - atras) / 20));
        Form1.anotar_peso();
    }
    comedal::reloj_prueba::fijar_fecha(QDate());
    m.dieta = dieta;
    m.num_dieta = num_dieta;
    Form1.Edit1->setText(QStringLiteral("70"));
    Form1.Timer1Timer();
    Form1.calcular_actividad();
    Form1.calcular_dieta();
    Form1.calcular_estadistica();
    for (int i = 0; i < Form1.PageControl1->count(); ++i) {
        Form1.cambiar_pestana(i);
        if (Form1.PageControl1->currentWidget() == Form1.TabSheet3
            && Form1.ListView1->count() > 0) {
            // Show a category and one food's details, as a user would see them.
            Form1.ListView1->setCurrentRow(Form1.ListView1->count() - 1);
            if (Form1.ListView2->count() > 0)
                Form1.ListView2->setCurrentRow(0);
        }
        QApplication::processEvents();
        const QString fichero = QDir(salida).filePath(QStringLiteral("pestana_%1.png").arg(i));
        if (!Form1.grab().save(fichero)) {
            std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(fichero));
            return 1;
        }
        std::printf("%s\n", qPrintable(fichero));
    }
    const auto guardar = [&salida](QWidget* ventana, const char* nombre) {
        QApplication::processEvents();
        const QString fichero = QDir(salida).filePath(QString::fromLatin1(nombre));
        if (!ventana->grab().save(fichero)) {
            std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(fichero));
            return false;
        }
        std::printf("%s\n", qPrintable(fichero));
        return true;
    };
    // The food editor as "Añadir/Modificar" opens it on the food shown.
    Form1.Button2Click();
    if (!guardar(Form1.Form2, "editor.png"))
        return 1;
    Form1.Form2->hide();
    // The recipe dialog on the shipped potato omelette, as "Recetas..." opens it.
    for (std::size_t i = 0; i < m.num_alimentos; ++i)
        if (m.alimentos[i].nombre.vista().starts_with("Tortilla de patatas ("))
            m.alimento_sel = m.alimentos[i].nombre.str();
    Form1.cambiar_pestana(Form1.PageControl1->indexOf(Form1.TabSheet3));
    Form1.abrir_receta();
    if (auto* receta = Form1.findChild<comedal::DialogoReceta*>()) {
        if (!guardar(receta, "receta.png"))
            return 1;
        receta->hide();
    }

    Form1.abrir_diario();
    auto* diario = Form1.findChild<comedal::VentanaDiario*>();
    diario->lista->setCurrentIndex(diario->lista->model()->index(1, 0));
    QApplication::processEvents();
    const QString vista = QDir(salida).filePath(QStringLiteral("diario.png"));
    if (!diario->grab().save(vista)) {
        std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(vista));
        return 1;
    }
    std::printf("%s\n", qPrintable(vista));
    // The day editor on the day chosen in the Diario window.
    diario->boton_corregir->click();
    if (auto* editor = diario->findChild<comedal::EditorDiaDiario*>()) {
        if (!guardar(editor, "dia_diario.png"))
            return 1;
        editor->close();
    }
    // The day's nutrients with what each food brings, as Ctrl+N opens them.
    Form1.abrir_nutrientes();
    if (auto* nutrientes = Form1.findChild<comedal::VentanaNutrientes*>()) {
        nutrientes->boton_alimentos->setChecked(true);
        nutrientes->resize(nutrientes->sizeHint().expandedTo(QSize(900, 820)));
        if (!guardar(nutrientes, "nutrientes.png"))
            return 1;
        // The day chosen in the Diario window, as recorded, with its foods by
        // today's table.
        diario->boton_nutrientes->click();
        nutrientes->boton_alimentos->setChecked(true);
        if (!guardar(nutrientes, "nutrientes_dia.png"))
            return 1;
        nutrientes->close();
    }
    // The question of a new day: the first change tomorrow, as the program
    // words it, in the box the program shows it in.
    comedal::dialogos_prueba::limpiar();
    comedal::reloj_prueba::fijar_fecha(QDate::currentDate().addDays(1));
    Form1.diario_usuario().cambio_de_dieta([] { return false; });
    comedal::reloj_prueba::fijar_fecha(QDate());
    const auto preguntas = comedal::dialogos_prueba::cajas();
    if (preguntas.isEmpty()) {
        std::fprintf(stderr, "no hubo pregunta de dia nuevo\n");
        return 1;
    }
    QMessageBox caja(QMessageBox::NoIcon, preguntas.back().titulo, preguntas.back().texto,
                     QMessageBox::Yes | QMessageBox::No, &Form1);
    caja.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
    caja.button(QMessageBox::No)->setText(QStringLiteral("No"));
    caja.show();
    if (!guardar(&caja, "pregunta_dia_nuevo.png"))
        return 1;
    caja.hide();
    const QString informe = QDir(salida).filePath(QStringLiteral("informe.pdf"));
    comedal::dialogos_informe_prueba::activar(salida, informe);
    Form1.imprimir_informe();
    std::printf("%s\n", qPrintable(informe));
    Form1.hide();
    return 0;
}
