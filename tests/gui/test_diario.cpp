#include "ayuda_gui.h"

#include "core/reloj.h"
#include "core/widgets.h"
#include "informe/informe_datos.h"
#include "stats/ventana_diario.h"
#include "user/pesos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <sys/stat.h>

using namespace comedal;
using namespace comedal::prueba;

namespace {

const std::string bda_diario =
    "Pan/cereales/250/9/3/45/100/\r\n"
    "Leche/lacteos/60/3/3/5/100/\r\n";

const std::string dia_15 = "2026-12-15\r\n250\r\n3\r\n9\r\n45\r\n1\r\n"
                           "Pan\r\n100\r\n250\r\n3\r\n9\r\n45\r\n\r\n";
const std::string dia_16 = "2026-12-16\r\n310\r\n6\r\n12\r\n50\r\n2\r\n"
                           "Pan\r\n100\r\n250\r\n3\r\n9\r\n45\r\n"
                           "Leche\r\n100\r\n60\r\n3\r\n3\r\n5\r\n\r\n";

const std::string personal_ana = "hombre\r\n30\r\n175\r\n70\r\nana\r\nclave\r\n65\r\n";
const std::string dia_vacio = "2026-12-15\r\n0\r\n0\r\n0\r\n0\r\n0\r\n\r\n";

void escribir(const QString& ruta, const std::string& bytes)
{
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class DiarioVentana : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        poner_bda(bda_diario);
    }

    // Logs in and goes to the diet tab.
    void entrar()
    {
        abrir();
        Form1->Timer1->stop();
        entrar_como();
        Form1->modelo().energia_reposo = 2000;
        Form1->PageControl1->setCurrentIndex(4);
        Form1->ComboBox2->setFocus(Qt::MouseFocusReason);
    }

    void anadir(const QString& nombre)
    {
        teclear(Form1->ComboBox2, nombre);
        clic(Form1->Button5);
    }

    void guardar()
    {
        Form1->guardar_pendientes();
        Form1->esperar_escrituras();
    }

    VentanaDiario* ver_diario()
    {
        Form1->PageControl1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Form1->PageControl1, Qt::Key_H, Qt::ControlModifier);
        auto* ventana = Form1->findChild<VentanaDiario*>();
        return ventana && ventana->isVisible() ? ventana : nullptr;
    }

    static QStringList filas(const QAbstractItemModel* modelo, int columnas)
    {
        QStringList lista;
        for (int fila = 0; fila < modelo->rowCount(); ++fila) {
            QStringList celdas;
            for (int c = 0; c < columnas; ++c)
                celdas << modelo->index(fila, c).data().toString();
            lista << celdas.join(QLatin1Char('|'));
        }
        return lista;
    }
};

} // namespace

TEST_F(DiarioVentana, CambiosEnDosFechasDanDosDiasQueLaVistaMuestra)
{
    entrar();
    anadir(QStringLiteral("pan"));
    reloj_prueba::fijar_fecha(QDate(2026, 12, 16));
    anadir(QStringLiteral("leche"));
    guardar();
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")), dia_15 + dia_16);

    // The energy of the 16th reaches the recommendation: red, as on the diet tab.
    Form1->modelo().energia_recomendada = 300;
    VentanaDiario* ventana = ver_diario();
    ASSERT_NE(ventana, nullptr);
    const QAbstractItemModel* dias = ventana->lista->model();
    EXPECT_EQ(filas(dias, 5), (QStringList{QStringLiteral("16/12/2026|310|6|12|50"),
                                           QStringLiteral("15/12/2026|250|3|9|45")}));
    EXPECT_EQ(dias->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(dias->index(1, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(ventana->alimentos->topLevelItemCount(), 2);
    ventana->lista->setCurrentIndex(dias->index(1, 0));
    ASSERT_EQ(ventana->alimentos->topLevelItemCount(), 1);
    EXPECT_EQ(ventana->alimentos->topLevelItem(0)->text(0), QStringLiteral("Pan"));
    EXPECT_EQ(ventana->alimentos->topLevelItem(0)->text(2), QStringLiteral("250"));

    // A change while it is open shows at once; the chosen day stays chosen.
    anadir(QStringLiteral("pan"));
    EXPECT_EQ(dias->index(0, 1).data().toString(), QStringLiteral("560"));
    EXPECT_EQ(ventana->lista->currentIndex().row(), 1);
    EXPECT_EQ(textos(), QStringList{});
}

TEST_F(DiarioVentana, UnDiaSinCambiosNoSeAnota)
{
    QDir().mkdir(QStringLiteral("ana"));
    escribir(QStringLiteral("ana/personal.dat"), personal_ana);
    escribir(QStringLiteral("ana/ud.dat"), "1\r\nPan\r\n100\r\n");
    entrar();
    // Emptying a day without an entry records nothing either.
    dialogos_prueba::responder(true);
    clic(Form1->Button7);
    guardar();
    Form1->close();
    EXPECT_FALSE(QFile::exists(QStringLiteral("ana/diario.dat")));
}

TEST_F(DiarioVentana, VaciarUnDiaAnotadoLoDejaVacioYGuardarElDiaLoAnota)
{
    entrar();
    anadir(QStringLiteral("pan"));
    dialogos_prueba::responder(true);
    clic(Form1->Button7);
    guardar();
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")), dia_vacio);

    // Saving the day to the weekly base records it as well, also written at closing.
    reloj_prueba::fijar_fecha(QDate(2026, 12, 17));
    Form1->modelo().dieta[0] = {"Pan", 100};
    Form1->modelo().num_dieta = 1;
    Form1->calcular_dieta();
    Form1->Edit7->setText(QStringLiteral("17/12/2026"));
    Form1->Button6Click();
    Form1->close();
    EXPECT_EQ(leer(QStringLiteral("ana/diario.dat")),
              dia_vacio + "2026-12-17\r\n250\r\n3\r\n9\r\n45\r\n1\r\n"
                          "Pan\r\n100\r\n250\r\n3\r\n9\r\n45\r\n\r\n");
}

TEST_F(DiarioVentana, UnDiarioIlegibleSeDiceYNoSeToca)
{
    QDir().mkpath(QStringLiteral("ana/diario.dat"));
    escribir(QStringLiteral("ana/personal.dat"), personal_ana);
    abrir();
    Form1->Timer1->stop();
    Form1->Edit5->setText(QStringLiteral("ana"));
    Form1->Edit6->setText(QStringLiteral("clave"));
    clic(Form1->Button10);
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("No se pudo leer diario.dat")));
    Form1->PageControl1->setCurrentIndex(4);
    Form1->ComboBox2->setFocus(Qt::MouseFocusReason);
    anadir(QStringLiteral("pan"));
    guardar();
    Form1->close();
    EXPECT_TRUE(QFileInfo(QStringLiteral("ana/diario.dat")).isDir());
    EXPECT_TRUE(QDir(QStringLiteral("ana/diario.dat")).isEmpty());
}

TEST_F(DiarioVentana, ElBotonEstaEnSitioLibre)
{
    entrar();
    QPushButton* boton = Form1->BotonDiario;
    QWidget* pagina = Form1->TabSheet6;
    EXPECT_TRUE(pagina->rect().contains(boton->geometry()));
    for (QWidget* otro : pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (otro == boton || otro->isHidden())
            continue;
        EXPECT_FALSE(otro->geometry().intersects(boton->geometry()))
            << otro->objectName().toStdString();
    }
    clic(boton);
    auto* ventana = Form1->findChild<VentanaDiario*>();
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
}

// The command line, as a script runs it, with a locale that is not Spanish.
TEST(DiarioOrdenes, InformeYHojasDeCalculoConElDiario)
{
    QTemporaryDir trabajo;
    const QString ana = trabajo.filePath(QStringLiteral("ana"));
    QDir().mkdir(ana);
    escribir(ana + QStringLiteral("/personal.dat"), personal_ana);
    escribir(ana + QStringLiteral("/diario.dat"),
             "2026-12-14\r\n2500\r\n90\r\n100\r\n300\r\n0\r\n\r\n" + dia_15 + "roto\r\n\r\n");
    QTemporaryDir fuera;
    const QString pdf = fuera.filePath(QStringLiteral("informe.pdf"));
    const QString carpeta = fuera.filePath(QStringLiteral("nueva/hojas"));
    const auto ejecutar = [&](const QStringList& argumentos) {
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        entorno.remove(QStringLiteral("LANGUAGE"));
        proceso.setProcessEnvironment(entorno);
        proceso.setWorkingDirectory(trabajo.path());
        proceso.start(QStringLiteral(COMEDAL_PROGRAMA), argumentos);
        proceso.write("clave\n");
        proceso.closeWriteChannel();
        EXPECT_TRUE(proceso.waitForFinished(120000));
        EXPECT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
    };
    const QDate hoy = QDate::currentDate();
    ejecutar({QStringLiteral("--informe"), QStringLiteral("ana"), pdf});
    ejecutar({QStringLiteral("--exportar"), QStringLiteral("ana"), carpeta});

    QProcess texto;
    texto.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString informe = QString::fromUtf8(texto.readAllStandardOutput());
    const std::int32_t dia = *dia_de_fecha(hoy.toString(Qt::ISODate).toStdString());
    EXPECT_TRUE(informe.contains(QString::fromLatin1(fecha_en_letra(dia))))
        << informe.toStdString();
    EXPECT_FALSE(informe.contains(hoy.toString(QStringLiteral("dd/MM/yy"))));
    EXPECT_TRUE(informe.contains(QRegularExpression(
        QStringLiteral("Últimos 7 días\\s+2\\s+1375\\s+46\\s+54\\s+172\\s"))))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("1 días de diario.dat no se pueden leer")));
    // The forecast as a table, not the window's box.
    EXPECT_TRUE(informe.contains(QRegularExpression(QStringLiteral("365 días\\s+\\d{4}-"))));

    EXPECT_EQ(QFileInfo(carpeta).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("base_semanal.csv"), QStringLiteral("diario.csv"),
                           QStringLiteral("diario_alimentos.csv"), QStringLiteral("dieta.csv"),
                           QStringLiteral("ejercicios.csv")}));
    QFile csv(carpeta + QStringLiteral("/diario.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // No nutrientes.dat: the twelve columns of each day are empty.
    EXPECT_TRUE(csv.readAll().endsWith("\r\n2026-12-14;2500;90;100;300;;;;;;;;;;;;;\r\n"
                                       "2026-12-15;250;3;9;45;;;;;;;;;;;;;\r\n"));
}
