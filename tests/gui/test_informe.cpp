/*
 * Checks the body-data report and the CSV exports from three sides: the PDF built straight from a
 * model, the window driven with Ctrl+P and Ctrl+E, and the program run from the command line. PDFs
 * are judged by the text pdftotext extracts from them, CSV files by their bytes. The window tests
 * share the Informe fixture, which keeps the export destination apart from the data folder and
 * answers the dialogs with fixed paths. Many tests snapshot the data folder before the action and
 * compare it afterwards, so pending writes have to be on disk before the snapshot. The weight
 * history that feeds the report is checked through the saves that fill it.
 */
#include "ayuda_gui.h"

#include "core/reloj.h"
#include "core/fichero.h"
#include "core/texto_qt.h"
#include "informe/exportar.h"
#include "informe/dialogos_informe.h"
#include "informe/informe.h"
#include "stats/semana.h"
#include "user/carpeta.h"
#include "user/clave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

using namespace comedal;
using namespace comedal::prueba;

namespace {

const QString mensaje_puerta =
    QStringLiteral("No puede entrar en los submenús sin antes identificarse como usuario.");

// Needs pdftotext on the path: if it cannot start, waitForFinished returns false and the test
// fails here. The final "-" sends the text to standard output, and -layout keeps a row's columns
// on one line, which matters for parts such as "34 años" that are searched as one string. The
// checks are EXPECT because an ASSERT cannot be used in a function that returns a value.
QString texto_pdf(const QString& ruta)
{
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta,
                                                 QStringLiteral("-")});
    EXPECT_TRUE(proceso.waitForFinished(60000));
    EXPECT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// Bytes go out untouched, with no text mode, so CR LF ends and Latin-1 letters reach the file
// exactly as written. The parent folder must exist already. A failed ASSERT leaves just this
// function, and the calling test goes on.
void escribir(const QString& ruta, const std::string& bytes)
{
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Every file below `carpeta` with its bytes, to see that nothing changed.
QStringList contenido(const QString& carpeta)
{
    QStringList lista;
    // entryList does not descend, so a caller that also cares about subfolders adds their lists
    // itself. Hidden files count, and sorting by name lets two snapshots be compared as plain
    // lists.
    for (const QString& nombre : QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile fichero(carpeta + QLatin1Char('/') + nombre);
        fichero.open(QIODevice::ReadOnly);
        lista << nombre + QLatin1Char('=') + QString::fromLatin1(fichero.readAll().toHex());
    }
    return lista;
}

} // namespace

TEST(ContenidoInforme, CadaSeccionConLosNumerosDelUsuario)
{
    auto modelo = std::make_unique<Modelo>();
    Modelo& m = *modelo;
    // 200 g of a food with 20 kcal per 100 g gives the 40 in "40 de 2010 kcal recomendados". The
    // recommended 2010 and the other results are set by hand below, so the report has to show the
    // model's numbers as they are.
    m.alimentos[0] = {"Lim\xF3n", "Frutas", 20, 1, 0, 5, 100};
    m.num_alimentos = 1;
    m.dieta[0] = {"Lim\xF3n", 200};
    m.num_dieta = 1;
    m.ejercicios[0] = {"correr", 90};
    m.num_ejercicios = 1;
    m.base_semanal[0] = {"14/12/26", 1812, 61, 72, 230};
    // One row of the weekly base is in use, so its average is the row itself and the report must
    // show 1812 kcal/día.
    m.siguiente_dia = 1;
    m.peso_actual = 71;
    m.peso_deseado = 65;
    m.energia_reposo = 1731;
    m.imc = 23;
    m.peso_ideal = 67;
    m.gasto_actividad = 2077;
    m.gasto_ejercicio = 183;
    m.energia_recomendada = 2010;
    m.grasas_recomendadas = 56;
    m.proteinas_recomendadas = 75;
    m.carbohidratos_recomendados = 302;
    IndiceNombres indice;
    // The index is built from the model's foods, so it comes after they are placed and before
    // calcular_totales uses it to match the diet's names.
    indice.reconstruir(m);
    const std::vector<FilaDieta> filas = calcular_totales(m, indice);
    calcular_medias(m);

    EntradaInforme entrada;
    // The literal is split in two because "a" is a hexadecimal digit: unsplit, the compiler would
    // read \xF1a as a single escape. "Lim\xF3n" needs no split, since "n" is not one.
    entrada.usuario = "Bego\xF1" "a";
    entrada.fecha = "15/12/26";
    entrada.hoy = *dia_de_fecha("2026-12-15");
    entrada.personales = {"mujer", 34, 165, "70,5", {}, {}, "65"};
    entrada.actividad = {"ligera", 5};
    entrada.pronostico = entrada_de_modelo(m, "mujer", 34, "ligera", 5, 30, 30);
    entrada.equilibrio = Equilibrio{true, 68, 187};
    // The line "roto" has no date and must be counted as the one dateless line in the report,
    // without costing the good lines around it. The expected average of 71,05 comes from the last
    // two weights, (71,6 + 70,5) / 2; with 72,4 from 1 December included it would be 71,5.
    entrada.pesos = leer_pesos("2026-12-01;72,4\r\nroto\r\n2026-12-10;71,6\r\n2026-12-15;70,5\r\n");

    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("informe.pdf"));
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(informe_pdf(m, filas, entrada));
    // Closing flushes QFile's buffer; without it pdftotext, a separate process, could read a
    // truncated PDF.
    fichero.close();
    const QString texto = texto_pdf(ruta);
    // The expected final weight comes from the same function and input as the report's, so this
    // checks that the report shows the forecast, not that the forecast is right.
    const Pronostico pronostico = pronostico_peso(entrada.pronostico);
    for (const QString& parte : {
             QStringLiteral("Informe de Comedal: Begoña"), QStringLiteral("15/12/26"),
             QStringLiteral("Datos corporales y resultados"), QStringLiteral("mujer"),
             QStringLiteral("34 años"), QStringLiteral("165 cm"), QStringLiteral("70,5 kg"),
             QStringLiteral("1731 kcal"), QStringLiteral("23 (normal)"),
             QStringLiteral("67 kg"), QStringLiteral("Actividad"), QStringLiteral("ligera"),
             QStringLiteral("correr"), QStringLiteral("1291"), QStringLiteral("2077 kcal/día"),
             QStringLiteral("2010 kcal"), QStringLiteral("302 g"),
             QStringLiteral("Dieta del día"), QStringLiteral("Limón"),
             QStringLiteral("40 de 2010 kcal recomendados"), QStringLiteral("Base semanal"),
             QStringLiteral("14/12/26"), QStringLiteral("1812 kcal/día"),
             QStringLiteral("Previsión de peso"), QStringLiteral("30 días"),
             QStringLiteral("%1 kg").arg(pronostico.peso_final),
             QStringLiteral("Peso de equilibrio"), QStringLiteral("68 kg"),
             QStringLiteral("Historial de peso"), QStringLiteral("2026-12-01: 72,4 kg"),
             QStringLiteral("2026-12-15: 70,5 kg"), QStringLiteral("71,05 kg"),
             QStringLiteral("1 líneas de pesos.dat sin fecha"), QStringLiteral("Página 2")})
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString();
}

namespace {

// The food table is put in place before abrir() so the window finds it on opening. Stopping Timer1
// does not stop saving: the Guardado fixture stops it too, and its ElTemporizadorGuardaSolo still
// sees a change reach the disk.
class Informe : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        destino = std::make_unique<QTemporaryDir>();
        pdf = destino->filePath(QStringLiteral("vista.pdf"));
        dialogos_informe_prueba::activar(destino->path(), pdf);
        poner_bda("Lim\xF3n/frutas/20/1/0/5/100/\r\n");
        abrir();
        Form1->Timer1->stop();
    }

    // The key goes to the widget given, after focusing it, as if the user were typing there. The
    // tests pass a login box, a data box and the tab control, so the shortcuts have to work from
    // each of these.
    void ctrl(Qt::Key tecla, QWidget* donde)
    {
        donde->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(donde, tecla, Qt::ControlModifier);
    }

    std::unique_ptr<QTemporaryDir> destino;
    // Where an accepted preview leaves its PDF. Nothing creates it beforehand, so its absence
    // shows that no preview ran.
    QString pdf;
};

} // namespace

// Before login both shortcuts must stop at the same message that guards the tabs. Comparing the
// whole list of texts also proves that one box appears per key, and the preview count, the missing
// PDF and the empty destination show that nothing went on behind it.
TEST_F(Informe, SinUsuarioLaPuertaLoImpide)
{
    for (Qt::Key tecla : {Qt::Key_P, Qt::Key_E}) {
        dialogos_prueba::limpiar();
        ctrl(tecla, Form1->Edit5);
        EXPECT_EQ(textos(), QStringList{mensaje_puerta});
    }
    EXPECT_EQ(dialogos_informe_prueba::vistas_previas(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(QDir(destino->path()).entryList(QDir::Files), QStringList{});
}

TEST_F(Informe, ConUsuarioCtrlPAbreLaVistaPrevia)
{
    entrar_como();
    ctrl(Qt::Key_P, Form1->Edit1);
    EXPECT_EQ(dialogos_informe_prueba::vistas_previas(), 1);
    const QString texto = texto_pdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Informe de Comedal: ana")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Historial de peso")));
    EXPECT_EQ(textos(), QStringList{});
}

TEST_F(Informe, ConUsuarioCtrlEEscribeLosTresFicheros)
{
    entrar_como();
    // The row is put straight into the model, bypassing the boxes, so calcular_dieta has to be run
    // by hand to bring the totals up to date.
    Form1->modelo().dieta[0] = {"Lim\xF3n", 200};
    Form1->modelo().num_dieta = 1;
    Form1->calcular_dieta();
    const QStringList antes = contenido(QStringLiteral("ana"));
    ctrl(Qt::Key_E, Form1->PageControl1);
    EXPECT_EQ(QDir(destino->path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("base_semanal.csv"), QStringLiteral("dieta.csv"),
                           QStringLiteral("ejercicios.csv")}));
    QFile dieta(destino->filePath(QStringLiteral("dieta.csv")));
    ASSERT_TRUE(dieta.open(QIODevice::ReadOnly));
    // Per 100 g the lemon has the values 20, 1, 0 and 5, so 200 g doubles them to 40, 2, 0 and 10;
    // the sheet puts the 0 before the 2. The name, Latin-1 in the food table, must come out in
    // UTF-8: F3 becomes C3 B3.
    EXPECT_TRUE(dieta.readAll().endsWith("\r\nLim\xC3\xB3n;200;40;0;2;10\r\n"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral(
                            "Se han exportado dieta.csv, ejercicios.csv y base_semanal.csv a %1.")
                                        .arg(destino->path())});
    EXPECT_EQ(contenido(QStringLiteral("ana")), antes);
}

TEST_F(Informe, NoSeExportaALaCarpetaDelUsuario)
{
    entrar_como();
    const QString ana = QDir(carpeta->path()).filePath(QStringLiteral("ana"));
    dialogos_informe_prueba::activar(ana, pdf);
    const QStringList antes = contenido(ana);
    ctrl(Qt::Key_E, Form1->PageControl1);
    EXPECT_EQ(contenido(ana), antes);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas().front().tipo, dialogos_prueba::Caja::Tipo::error);
}

// Nothing the window writes on request lands in the data folder, links
// resolved: neither the exports nor a report saved as PDF.
TEST_F(Informe, NadaSeEscribeEnLaCarpetaDeDatos)
{
    entrar_como();
    // Writes queued by the login have to land before the snapshot; one arriving later would look
    // like a change made by the export.
    Form1->esperar_escrituras();
    const QString datos = carpeta->path();
    ASSERT_TRUE(QDir(datos).mkdir(QStringLiteral("otra")));
    const QString enlace = destino->filePath(QStringLiteral("enlace"));
    // Both links sit in the destination folder, so the paths as typed lie outside the data folder.
    // A check that compared just the text of the paths would let them through and write over the
    // data.
    ASSERT_TRUE(QFile::link(datos, enlace));
    const QString pdf_enlazado = destino->filePath(QStringLiteral("informe.pdf"));
    ASSERT_TRUE(QFile::link(datos + QStringLiteral("/bda.dat"), pdf_enlazado));
    // Joins three lists because contenido does not look into subfolders; without the one for
    // "otra" a sheet written there would go unnoticed.
    const auto todo = [&] {
        return contenido(datos) + contenido(datos + QStringLiteral("/ana"))
            + contenido(datos + QStringLiteral("/otra"));
    };
    const QStringList antes = todo();
    struct Caso {
        QString destino;
        Qt::Key tecla;
    };
    const Caso casos[] = {
        {datos, Qt::Key_E},
        {datos + QStringLiteral("/otra"), Qt::Key_E},
        {enlace, Qt::Key_E},
        {datos + QStringLiteral("/bda.dat"), Qt::Key_P},
        {datos + QStringLiteral("/ana/ud.dat"), Qt::Key_P},
        {pdf_enlazado, Qt::Key_P},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.destino.toStdString());
        // Ctrl+E takes a folder and Ctrl+P a file, so the case's path goes into the slot its key
        // uses and the other slot keeps an acceptable value. The box must quote the path as
        // chosen, not the place a link leads to.
        if (caso.tecla == Qt::Key_E)
            dialogos_informe_prueba::activar(caso.destino, pdf);
        else
            dialogos_informe_prueba::activar(destino->path(), caso.destino);
        dialogos_prueba::limpiar();
        ctrl(caso.tecla, Form1->PageControl1);
        ASSERT_EQ(cajas().size(), 1);
        EXPECT_EQ(cajas().front().tipo, dialogos_prueba::Caja::Tipo::error);
        EXPECT_EQ(cajas().front().texto,
                  QStringLiteral("No se puede escribir en «%1»: está dentro de la carpeta de "
                                 "datos de Comedal, que guarda solo sus propios ficheros. Elija "
                                 "un destino fuera de ella.")
                      .arg(caso.destino));
        EXPECT_EQ(todo(), antes);
    }
}

// An export that cannot write every file leaves no file of an earlier export
// looking current beside new ones, and its box says what was written and what
// was not, and why.
TEST_F(Informe, UnaExportacionAMediasLoDiceYNoDejaMezcla)
{
    // Twenty days, from 10 to 29 November, make diario.csv larger than the other sheets, which the
    // full-disk case depends on. Starting at 10 keeps the day at two digits without padding.
    std::string dias;
    for (int dia = 10; dia < 30; ++dia)
        dias += "2026-11-" + std::to_string(dia) + "\r\n20\r\n0\r\n1\r\n5\r\n1\r\nLim\xF3n\r\n"
                                                   "100\r\n20\r\n0\r\n1\r\n5\r\n\r\n";
    for (const char* usuario : {"ana", "bea"}) {
        ASSERT_TRUE(QDir(carpeta->path()).mkdir(QString::fromLatin1(usuario)));
        escribir(carpeta->filePath(QStringLiteral("%1/personal.dat").arg(usuario)),
                 "hombre\r\n30\r\n175\r\n70\r\n" + std::string(usuario) + "\r\nclave\r\n65\r\n");
    }
    // ana's diary cannot be read; bea's can.
    ASSERT_TRUE(QDir(carpeta->path()).mkdir(QStringLiteral("ana/diario.dat")));
    escribir(carpeta->filePath(QStringLiteral("bea/diario.dat")), dias);
    const QStringList todos = {QStringLiteral("base_semanal.csv"), QStringLiteral("diario.csv"),
                               QStringLiteral("diario_alimentos.csv"), QStringLiteral("dieta.csv"),
                               QStringLiteral("ejercicios.csv")};
    const QStringList tres = {QStringLiteral("base_semanal.csv"), QStringLiteral("dieta.csv"),
                              QStringLiteral("ejercicios.csv")};
    struct Caso {
        QString usuario;
        bool disco_lleno;  // within diario.csv, after the other three
        // Files in the destination afterwards. For ana the two diary sheets must be gone, since
        // the new export could not renew them; for bea all five stay.
        QStringList quedan;
        // Those of quedan that must have been rewritten. The rest must still hold "viejo": with
        // bea the failure comes at the fourth sheet, and even the three that fitted may not
        // replace their old versions.
        QStringList nuevos;
        QString mensaje;
    };
    const Caso casos[] = {
        {QStringLiteral("ana"), false, tres, tres,
         QStringLiteral("Se han exportado dieta.csv, ejercicios.csv y base_semanal.csv a %1. No "
                        "se han exportado diario.csv ni diario_alimentos.csv: no se pudo leer "
                        "diario.dat: en su lugar hay una carpeta. Se han borrado de allí "
                        "diario.csv y diario_alimentos.csv de una exportación anterior, que ya "
                        "no estaban al día.")},
        {QStringLiteral("bea"), true, todos, {},
         QStringLiteral("No se ha exportado nada a %1: no se pudo guardar diario.csv: no queda "
                        "espacio en el disco. Los ficheros que ya hubiera allí siguen como "
                        "estaban.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.usuario.toStdString());
        Form1->PageControl1->setCurrentIndex(0);
        entrar_como(caso.usuario);
        const QString hojas = destino->filePath(caso.usuario);
        ASSERT_TRUE(QDir().mkdir(hojas));
        // An earlier export, from another day.
        for (const QString& nombre : todos)
            escribir(hojas + QLatin1Char('/') + nombre, "viejo");
        dialogos_informe_prueba::activar(hojas, pdf);
        if (caso.disco_lleno) {
            const Diario diario = leer_diario(dias);
            const std::vector<FicheroCsv> ficheros =
                ficheros_csv(Form1->modelo(), {}, &diario);
            // The limit applies to each file and equals the largest of the first three sheets, so
            // those fit and diario.csv fails partway. With sizes of 40, 60 and 90 bytes, for
            // example, it would be 90. The ASSERT guards the premise: if the diary sheet were no
            // larger, nothing would fail and the case would prove nothing.
            std::size_t umbral = 0;
            for (std::size_t i = 0; i < 3; ++i)
                umbral = std::max(umbral, ficheros[i].contenido.size());
            ASSERT_GT(ficheros[3].contenido.size(), umbral);
            simular_fallo_escritura(ENOSPC, static_cast<long long>(umbral), hojas.toStdString());
        }
        dialogos_prueba::limpiar();
        ctrl(Qt::Key_E, Form1->PageControl1);
        // Ends the simulated failure before the checks. No ASSERT stands between switching it on
        // and this line, so an early return cannot leave it on for later writes.
        simular_fallo_escritura_tras(-1);
        EXPECT_EQ(textos(), QStringList{caso.mensaje.arg(hojas)});
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // show up.
        EXPECT_EQ(QDir(hojas).entryList(QDir::Files | QDir::Hidden, QDir::Name), caso.quedan);
        for (const QString& nombre : caso.quedan) {
            QFile fichero(hojas + QLatin1Char('/') + nombre);
            ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
            // Both sides are booleans: the file still reads "viejo" exactly when it is not among
            // the new ones. This catches a sheet left old as well as one replaced when it should
            // not have been.
            EXPECT_EQ(fichero.readAll() == "viejo", !caso.nuevos.contains(nombre))
                << nombre.toStdString();
        }
    }
}

// The history keeps one line per day: a second save on the 15th turns 70,5 into 70,2 in place, and
// the first save on the 16th adds a line. Like the other data files, pesos.dat must be readable
// and writable by its owner alone.
TEST_F(Informe, GuardarAnotaElPesoDelDia)
{
    entrar_como();
    const auto guardar = [&](const QString& peso) {
        Form1->Edit1->setText(peso);
        clic(Form1->Button1);
    };
    guardar(QStringLiteral("70,5"));
    EXPECT_EQ(leer(QStringLiteral("ana/pesos.dat")), "2026-12-15;70,5\r\n");
    guardar(QStringLiteral("70,2"));
    reloj_prueba::fijar_fecha(QDate(2026, 12, 16));
    guardar(QStringLiteral("70"));
    EXPECT_EQ(leer(QStringLiteral("ana/pesos.dat")), "2026-12-15;70,2\r\n2026-12-16;70\r\n");
    struct stat datos {};
    ASSERT_EQ(::stat("ana/pesos.dat", &datos), 0);
    EXPECT_EQ(datos.st_mode & 0777, 0600u);
    // No weight, nothing noted.
    guardar(QString());
    EXPECT_EQ(leer(QStringLiteral("ana/pesos.dat")), "2026-12-15;70,2\r\n2026-12-16;70\r\n");
    EXPECT_EQ(textos(), QStringList{});
}

TEST_F(Informe, LleganLosDiezAnosYSeDiceUnaVez)
{
    entrar_como();
    std::string lleno;
    const std::int32_t primero = *dia_de_fecha("2016-12-01");
    // Fills the history to its limit, one day after another. At the 3660 days the box names, the
    // last entry falls on 2026-12-08, so the saves on the 15th and 16th are both new days. Each
    // pushes out the oldest entry, which leaves primero + 2 at the front, and the warning must
    // come with the first save alone.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(capacidad_pesos); ++i)
        lleno += fecha_de_dia(primero + i) + ";80\r\n";
    // Written after the login, behind the window's back: the result holds because the save works
    // from the file on disk, not from a history loaded earlier.
    escribir(QStringLiteral("ana/pesos.dat"), lleno);
    for (int dia : {15, 16}) {
        reloj_prueba::fijar_fecha(QDate(2026, 12, dia));
        Form1->Edit1->setText(QStringLiteral("79"));
        clic(Form1->Button1);
    }
    EXPECT_EQ(textos(), QStringList{QStringLiteral(
                            "El historial de pesos guarda 3660 días como mucho: desde ahora cada "
                            "peso nuevo borra el más antiguo.")});
    const HistorialPesos historial = leer_pesos(leer(QStringLiteral("ana/pesos.dat")));
    ASSERT_EQ(historial.entradas.size(), capacidad_pesos);
    EXPECT_EQ(historial.entradas.front().dia, primero + 2);
    EXPECT_EQ(historial.entradas.back().linea, "2026-12-16;79");
}

TEST_F(Informe, PesosIlegibleSeDiceUnaVezYNoSeToca)
{
    entrar_como();
    // A folder where pesos.dat should be cannot be read as a file.
    ASSERT_TRUE(QDir(QStringLiteral("ana")).mkdir(QStringLiteral("pesos.dat")));
    for (const QString& peso : {QStringLiteral("70"), QStringLiteral("71")}) {
        Form1->Edit1->setText(peso);
        clic(Form1->Button1);
    }
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas().front().texto,
              QStringLiteral("No se pudo leer pesos.dat: en su lugar hay una carpeta. El peso no "
                             "se anota en el historial y el fichero no se modificará."));
    EXPECT_TRUE(QFileInfo(QStringLiteral("ana/pesos.dat")).isDir());
    // personal.dat itself was saved.
    EXPECT_NE(leer(QStringLiteral("ana/personal.dat")).find("\r\n71\r\n"), std::string::npos);
}

// The command line, run as a person would run it, with no display.
namespace {

struct Orden {
    const char* nombre;
    QStringList argumentos;
    // Sent to the program's standard input, where it reads the password; both LF and CR LF must be
    // accepted as the line's end.
    QByteArray entrada;
    // Exit code: 0 when everything was written, 1 for a refused login or an export that wrote just
    // part of its files, 2 for a destination inside the data folder.
    int salida;
    QString aviso;    // part of what it says on the error output
    QStringList escritos;  // files in the output folder after it, all runs so far
};

} // namespace

TEST(LineaDeOrdenes, ClaveUsuarioYFicheros)
{
    QTemporaryDir trabajo;
    QTemporaryDir fuera;
    const QString ana = trabajo.filePath(QStringLiteral("ana"));
    ASSERT_TRUE(QDir().mkdir(ana));
    escribir(trabajo.filePath(QStringLiteral("bda.dat")), "Lim\xF3n/frutas/20/1/0/5/100/\r\n");
    // A plain password line, as an older version left it: accepted, never rehashed here.
    escribir(ana + QStringLiteral("/personal.dat"),
             "hombre\r\n30\r\n175\r\n70\r\nana\r\nclave\r\n65\r\n");
    escribir(ana + QStringLiteral("/ud.dat"), "1\r\nLim\xF3n\r\n200\r\n");
    escribir(ana + QStringLiteral("/pesos.dat"), "2026-12-01;71\r\n");
    // The program's own files, which no destination may replace.
    escribir(trabajo.filePath(QStringLiteral("recetas.dat")), "Plato\r\nplatos\r\n1\r\n0\r\n\r\n");
    const QString otro = trabajo.filePath(QStringLiteral("otro"));
    ASSERT_TRUE(QDir().mkdir(otro));
    escribir(otro + QStringLiteral("/ud.dat"), "0\r\n");
    // The link has a folder of its own: in trabajo it would lie inside the data folder by its path
    // alone, and in fuera it would appear in the list of written files.
    QTemporaryDir enlaces;
    const QString enlace = enlaces.filePath(QStringLiteral("informe.pdf"));
    ASSERT_TRUE(QFile::link(trabajo.filePath(QStringLiteral("recetas.dat")), enlace));
    const QStringList propios = contenido(trabajo.path()) + contenido(otro);
    // A folder in the place of one of the files: the others are written, and said.
    const QString parcial = fuera.filePath(QStringLiteral("parcial"));
    ASSERT_TRUE(QDir().mkpath(parcial + QStringLiteral("/dieta.csv")));
    const QStringList antes = contenido(ana);
    const QString pdf = fuera.filePath(QStringLiteral("informe.pdf"));
    const QString informe = QStringLiteral("--informe");
    const QString exportar = QStringLiteral("--exportar");

    // What fuera holds from the second order on. Later orders must add nothing, so a PDF written
    // in spite of a wrong password or an unknown user would appear as an extra name. The folder
    // "parcial" does not count, as the listing takes files alone.
    const QStringList todos = {QStringLiteral("base_semanal.csv"), QStringLiteral("dieta.csv"),
                               QStringLiteral("ejercicios.csv"), QStringLiteral("informe.pdf")};
    // The orders run in sequence on the same folders, so their position matters: moving one means
    // redoing its escritos. Relative destinations such as "." and "bda.dat" are resolved against
    // the program's working directory, which is the data folder.
    const Orden ordenes[] = {
        {"clave buena, informe", {informe, QStringLiteral("ana"), pdf}, "clave\n", 0, {},
         {QStringLiteral("informe.pdf")}},
        {"clave buena, exportar", {exportar, QStringLiteral("ana"), fuera.path()}, "clave\r\n", 0,
         {}, todos},
        {"clave mala", {informe, QStringLiteral("ana"), pdf + QStringLiteral("2")}, "otra\n", 1,
         QStringLiteral("Contraseña incorrecta para el usuario ana."), todos},
        {"sin clave", {exportar, QStringLiteral("ana"), fuera.path()}, "", 1,
         QStringLiteral("Contraseña incorrecta"), todos},
        {"usuario que no existe", {informe, QStringLiteral("bea"), pdf + QStringLiteral("3")},
         "clave\n", 1, QStringLiteral("No existe el usuario bea"), todos},
        {"a la carpeta del usuario", {exportar, QStringLiteral("ana"), ana}, "clave\n", 2,
         QStringLiteral("está dentro de la carpeta de datos de Comedal"), todos},
        {"a la carpeta de datos", {exportar, QStringLiteral("ana"), QStringLiteral(".")},
         "clave\n", 2, QStringLiteral("está dentro de la carpeta de datos de Comedal"), todos},
        {"informe sobre bda.dat", {informe, QStringLiteral("ana"), QStringLiteral("bda.dat")},
         "clave\n", 2,
         QStringLiteral("No se puede escribir en «bda.dat»: está dentro de la carpeta de datos "
                        "de Comedal, que guarda solo sus propios ficheros. Elija un destino "
                        "fuera de ella."),
         todos},
        {"informe sobre los datos de otro usuario",
         {informe, QStringLiteral("ana"), QStringLiteral("otro/ud.dat")}, "clave\n", 2,
         QStringLiteral("está dentro de la carpeta de datos de Comedal"), todos},
        {"exportar sin poder escribir dieta.csv", {exportar, QStringLiteral("ana"), parcial},
         "clave\n", 1,
         QStringLiteral("Se han exportado ejercicios.csv y base_semanal.csv a %1. No se ha "
                        "exportado dieta.csv: en su lugar hay una carpeta.")
             .arg(parcial),
         todos},
        {"informe por un enlace a recetas.dat", {informe, QStringLiteral("ana"), enlace},
         "clave\n", 2, QStringLiteral("está dentro de la carpeta de datos de Comedal"), todos},
    };
    for (const Orden& orden : ordenes) {
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // Removes the variables that could give the program a display or a Qt platform, so a
        // setting made for the test run cannot be what lets it work.
        entorno.remove(QStringLiteral("DISPLAY"));
        entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
        entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
        proceso.setProcessEnvironment(entorno);
        proceso.setWorkingDirectory(trabajo.path());
        proceso.start(QStringLiteral(COMEDAL_PROGRAMA), orden.argumentos);
        proceso.write(orden.entrada);
        // Signals end of input. In the order without a password the program then reads nothing and
        // can refuse, instead of waiting for a line until the time limit.
        proceso.closeWriteChannel();
        ASSERT_TRUE(proceso.waitForFinished(120000)) << orden.nombre;
        const QString aviso = QString::fromUtf8(proceso.readAllStandardError());
        EXPECT_EQ(proceso.exitCode(), orden.salida) << orden.nombre << ": "
                                                     << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(orden.aviso)) << orden.nombre << ": " << aviso.toStdString();
        EXPECT_EQ(QDir(fuera.path()).entryList(QDir::Files, QDir::Name), orden.escritos)
            << orden.nombre;
        EXPECT_EQ(contenido(ana), antes) << orden.nombre;
        EXPECT_EQ(contenido(trabajo.path()) + contenido(otro), propios) << orden.nombre;
    }
    // Read after all the orders: the PDF of the first one must still be there and whole, the
    // refused ones having left it alone.
    EXPECT_TRUE(texto_pdf(pdf).contains(QStringLiteral("Informe de Comedal: ana")));
    QFile dieta(fuera.filePath(QStringLiteral("dieta.csv")));
    ASSERT_TRUE(dieta.open(QIODevice::ReadOnly));
    // The same row the window exports for this diet, here starting from ud.dat on disk, so both
    // ways of exporting must agree.
    EXPECT_TRUE(dieta.readAll().endsWith("\r\nLim\xC3\xB3n;200;40;0;2;10\r\n"));
}
