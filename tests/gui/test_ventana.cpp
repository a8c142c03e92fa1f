/*
 * Drives the main window, Form1, through its working life and checks what the user would see and
 * what is left on disk. The usual course is to lay down a bda.dat with poner_bda, open the window
 * with abrir, act on its controls or its modelo(), and then close it. Dialogs are recorded instead
 * of shown: cajas() lists them in order, limpiar() forgets them and responder() sets the answer to
 * a question. Faults in reading and writing are switched on and off around the step under test, so
 * their order matters. A separate group, without a window, checks the conversion between
 * Windows-1252 bytes and QString.
 */
#include "ayuda_gui.h"

#include "comun/montajes.h"

#include "core/fichero.h"
#include "core/iconos.h"
#include "core/texto_qt.h"
#include "core/widgets.h"
#include "food/tform2.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <unistd.h>

using namespace comedal;
using namespace comedal::prueba;
using Tipo = dialogos_prueba::Caja::Tipo;

namespace {

// Two records of name, group and five numbers, each field closed by a slash and each line by CR
// LF. This is the same form that closing the window writes, so a test can compare the file with
// this string byte by byte. The byte E1 is á in Windows-1252.
const std::string bda_corta =
    "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
    "Aceite de oliva/aceites y grasas/90/0/10/0/10/\r\n";

class Ventana : public VentanaPrueba {};

} // namespace

TEST_F(Ventana, SeisPestanasConSusTitulosEnOrden)
{
    poner_bda(bda_corta);
    abrir();
    const QStringList esperados = {
        QStringLiteral("Presentación"),         QStringLiteral("Datos personales"),
        QStringLiteral("Cálculo de actividad"), QStringLiteral("B.D. Alimentos"),
        QStringLiteral("Cálculo de dieta"),     QStringLiteral("Estadística"),
    };
    QTabWidget* pestanas = Form1->PageControl1;
    // A wrong count ends the test here; the loop below would otherwise miss a surplus tab or read
    // past the last one.
    ASSERT_EQ(pestanas->count(), esperados.size());
    for (int i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(pestanas->tabText(i), esperados[i]);
    EXPECT_EQ(pestanas->currentIndex(), 0);
    // The sheet numbers do not follow the tab order: the third tab is TabSheet5 and the fourth
    // TabSheet3, so code that goes by index must not derive it from the name.
    EXPECT_EQ(pestanas->widget(2), Form1->TabSheet5);
    EXPECT_EQ(pestanas->widget(3), Form1->TabSheet3);
    // Every caption is visible at once: no scrolling tab strip.
    const QTabBar* barra = pestanas->tabBar();
    EXPECT_LE(barra->tabRect(5).right(), Form1->width());
}

TEST_F(Ventana, VentanaFijaSinMaximizar)
{
    poner_bda(bda_corta);
    abrir();
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Comedal - Edición 2006"));
    EXPECT_EQ(Form1->size(), QSize(513, 403));
    // Minimum and maximum equal to the size are what keep the user from resizing the window;
    // taking away the maximize button alone would leave the borders free.
    EXPECT_EQ(Form1->minimumSize(), QSize(513, 403));
    EXPECT_EQ(Form1->maximumSize(), QSize(513, 403));
    const Qt::WindowFlags banderas = Form1->windowFlags();
    EXPECT_FALSE(banderas.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(banderas.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(banderas.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Comedal"));
    EXPECT_EQ(Form1->palette().color(QPalette::Window), QColor(238, 221, 170));
    EXPECT_FALSE(Form1->windowIcon().isNull());
    EXPECT_EQ(Form1->ImageList1.size(), 20);
    // A QIcon can be non-null and still draw nothing, so each one is rendered before it is judged.
    for (const QIcon& icono : Form1->ImageList1)
        EXPECT_FALSE(icono.pixmap(16, 16).isNull());
    EXPECT_EQ(Form1->Timer1->interval(), 1000);
    EXPECT_TRUE(Form1->Timer1->isActive());
}

namespace {

// Renders an icon to plain pixels in one fixed format. QImage equality takes the format into
// account, so two pictures can be compared only after both have passed through the same
// conversion.
QImage imagen(const QIcon& icono, int lado, qreal densidad)
{
    QImage im = icono.pixmap(QSize(lado, lado), densidad).toImage();
    // With the ratio back at 1 the picture counts as bare device pixels: side 16 at density 2
    // gives a plain 32 by 32 image.
    im.setDevicePixelRatio(1.0);
    return im.convertToFormat(QImage::Format_ARGB32);
}

// The colour most opaque pixels of the picture have.
QColor color_mayoritario(const QImage& im)
{
    QHash<QRgb, int> cuenta;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qAlpha(im.pixel(x, y)) == 255)
                ++cuenta[im.pixel(x, y)];
    // Zero is fully transparent black, which the opaque-only count cannot contain, so its tally is
    // 0 and the first colour found beats it. With no opaque pixel at all the result is black,
    // whose saturation is 0.
    QRgb mejor = 0;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        if (it.value() > cuenta.value(mejor))
            mejor = it.key();
    return QColor::fromRgb(mejor);
}

} // namespace

TEST_F(Ventana, TriangulosDeGrasaVerdeAmarilloYRojoSobreFondoTransparente)
{
    poner_bda(bda_corta);
    abrir();
    struct Caso {
        int icono;
        int tono_minimo, tono_maximo; // hue in degrees
    };
    // Icons 0, 1 and 2 are the green, yellow and red triangles. Red straddles the point where the
    // hue circle closes, hence the range from -15 to 15.
    const Caso casos[] = {{0, 90, 150}, {1, 40, 70}, {2, -15, 15}};
    for (const Caso& caso : casos) {
        const QImage im = imagen(Form1->ImageList1.value(caso.icono), 16, 1.0);
        ASSERT_EQ(im.size(), QSize(16, 16));
        // Opposite corners must be clear, which a triangle drawn on a filled square would fail.
        EXPECT_EQ(qAlpha(im.pixel(0, 0)), 0) << "icono " << caso.icono;
        EXPECT_EQ(qAlpha(im.pixel(15, 15)), 0) << "icono " << caso.icono;
        const QColor color = color_mayoritario(im);
        int tono = color.hsvHue();
        // Hues run from 0 to 359, so a red of 350 becomes -10 and falls within -15 to 15, while
        // green and yellow stay as they are.
        if (tono > 180)
            tono -= 360;
        EXPECT_GE(tono, caso.tono_minimo) << "icono " << caso.icono << " tono " << tono;
        EXPECT_LE(tono, caso.tono_maximo) << "icono " << caso.icono << " tono " << tono;
        // Greys have hue -1, which the red range would accept; the saturation check is what rules
        // them out.
        EXPECT_GT(color.hsvSaturation(), 128) << "icono " << caso.icono;
    }
}

// On a double-density screen every picture gets pixels of its own: the list
// drawings doubled without blur, the logo and the window icon at twice the size.
TEST_F(Ventana, ImagenesNitidasADobleDensidad)
{
    poner_bda(bda_corta);
    abrir();
    ASSERT_EQ(Form1->ImageList1.size(), 20);
    for (int i = 0; i < Form1->ImageList1.size(); ++i) {
        const QImage sencilla = imagen(Form1->ImageList1[i], 16, 1.0);
        const QImage doble = imagen(Form1->ImageList1[i], 16, 2.0);
        ASSERT_EQ(doble.size(), QSize(32, 32)) << "icono " << i;
        // The fast transformation repeats each pixel as a 2 by 2 block, so equality shows that the
        // dense drawing has no blended colours of its own.
        EXPECT_EQ(doble, sencilla.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation))
            << "icono " << i;
    }
    EXPECT_EQ(imagen(QIcon(QStringLiteral(":/logo.svg")), 200, 2.0).size(), QSize(400, 400));
    EXPECT_EQ(imagen(Form1->windowIcon(), 32, 2.0).size(), QSize(64, 64));
}

// The window icon is drawn whole: an apple with its corners left transparent,
// not a square filled by shapes the renderer could not cut out.
TEST_F(Ventana, IconoDeLaVentanaUnaManzanaRecortada)
{
    poner_bda(bda_corta);
    abrir();
    for (int lado : {16, 32, 64}) {
        const QImage im = imagen(Form1->windowIcon(), lado, 1.0);
        ASSERT_EQ(im.size(), QSize(lado, lado));
        const int ultimo = lado - 1;
        for (const QPoint& esquina :
             {QPoint(0, 0), QPoint(ultimo, 0), QPoint(0, ultimo), QPoint(ultimo, ultimo)})
            EXPECT_EQ(qAlpha(im.pixel(esquina)), 0) << lado << " en " << esquina.x() << ","
                                                    << esquina.y();
        // A point on the vertical axis, a little below the middle, falls in the body of the apple:
        // (8, 10) at side 16 and (32, 40) at side 64. It must be opaque and clearly red, with more
        // than twice the green and the blue.
        const QColor centro = im.pixelColor(lado / 2, lado * 5 / 8);
        EXPECT_EQ(centro.alpha(), 255) << lado;
        EXPECT_GT(centro.red(), 2 * centro.green()) << lado;
        EXPECT_GT(centro.red(), 2 * centro.blue()) << lado;
    }
}

// The logo is drawn on a thread of its own while the window is built; it must
// be the very picture Qt's own SVG icon engine draws.
TEST_F(Ventana, ElLogoEsElDibujoDelSvg)
{
    poner_bda(bda_corta);
    abrir();
    const QImage mostrado = Form1->Image1->pixmap().toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    // Drawn at the window's own pixel ratio, because the logo on show has that many device pixels;
    // at ratio 2 both would be 400 by 400.
    const QImage de_qt = QIcon(QStringLiteral(":/logo.svg"))
                             .pixmap(QSize(200, 200), Form1->devicePixelRatio())
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(mostrado.size(), de_qt.size());
    EXPECT_EQ(mostrado, de_qt);
}

// The logo drawn at build time is what the program draws from the SVG, and a
// resource that is not such a picture gives none, so the window draws it.
TEST_F(Ventana, ElLogoGuardadoEsElDibujoDelSvg)
{
    const QImage guardado = dibujo_guardado(QStringLiteral(":/logo-200.argb"), QSize(200, 200));
    // Checked first, since two null images would compare equal and the next line could then pass
    // with no logo at all.
    ASSERT_FALSE(guardado.isNull());
    EXPECT_EQ(guardado, dibujar_svg(QStringLiteral(":/logo.svg"), QSize(200, 200), 1));
    // Three ways to be refused, each giving a null image: the right data asked for at another
    // size, a resource in another format, and a resource that does not exist.
    EXPECT_TRUE(dibujo_guardado(QStringLiteral(":/logo-200.argb"), QSize(100, 100)).isNull());
    EXPECT_TRUE(dibujo_guardado(QStringLiteral(":/logo.svg"), QSize(200, 200)).isNull());
    EXPECT_TRUE(dibujo_guardado(QStringLiteral(":/no-existe.argb"), QSize(200, 200)).isNull());
}

// Making the first page borrows the application's font for a moment; the
// dialogs and message boxes shown later keep the application's own.
TEST_F(Ventana, LaFuenteDeLaAplicacionQuedaComoEstaba)
{
    // Taken before the window exists, so that a font left behind by its construction shows up as a
    // difference.
    const QFont antes = QApplication::font();
    poner_bda(bda_corta);
    abrir();
    EXPECT_EQ(QApplication::font(), antes);
    EXPECT_EQ(QApplication::font().family(), antes.family());
    EXPECT_EQ(Form1->Edit5->font(), Form1->font());
    // Controls take the window's 11 pixel font, while Memo1 has a larger one of its own.
    EXPECT_EQ(Form1->Edit5->font().pixelSize(), 11);
    EXPECT_EQ(Form1->Memo1->font().pixelSize(), 13);
}

// Starting up makes only the first page; every other page is made, and shown
// whole, when the user first goes to it or the program first uses it.
TEST_F(Ventana, CadaPaginaSeHaceAlMostrarlaOUsarla)
{
    poner_bda(bda_corta);
    abrir();
    EXPECT_FALSE(Form1->TabSheet1->findChildren<QWidget*>().isEmpty());
    // An unmade page is an empty sheet: it is already in the tab control, but has no child
    // widgets.
    for (QWidget* pagina : {Form1->TabSheet2, Form1->TabSheet5, Form1->TabSheet3,
                            Form1->TabSheet4, Form1->TabSheet6})
        EXPECT_TRUE(pagina->findChildren<QWidget*>().isEmpty())
            << pagina->objectName().toStdString();
    // The clock's tick reads the personal page only once it exists.
    Form1->Timer1Timer();
    // The tick must not count as a use: if it touched a control of the personal page, it would
    // build that page a second after starting.
    EXPECT_TRUE(Form1->TabSheet2->findChildren<QWidget*>().isEmpty());

    // Shown: made while on screen, so every control shows.
    Form1->cambiar_pestana(3);
    const QList<QWidget*> vistos = {Form1->ListView1, Form1->Label54, Form1->Button4};
    for (QWidget* control : vistos)
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_EQ(Form1->ListView1->count(), 17);

    // Used before shown: made hidden, and shown with its page.
    Form1->cambiar_pestana(0);
    // Reading the label is itself the first use of the activity page, so this line makes the page
    // while another tab is in front.
    EXPECT_EQ(Form1->Label43->text(), QStringLiteral("Cálculo de actividad semanal"));
    EXPECT_FALSE(Form1->TabSheet5->isVisible());
    Form1->cambiar_pestana(2);
    // Controls made under a hidden page must still appear when the page does, without being shown
    // one by one.
    EXPECT_TRUE(Form1->Label43->isVisible());
    EXPECT_TRUE(Form1->ComboBox3->isVisible());
}

TEST_F(Ventana, PrimeraPestanaCompleta)
{
    poner_bda(bda_corta);
    abrir();
    EXPECT_EQ(Form1->Label23->text(), QStringLiteral("Comedal - Edición 2006"));
    EXPECT_EQ(Form1->Label21->text(), QStringLiteral("Desarrollado por"));
    EXPECT_EQ(Form1->Label24->text(), QStringLiteral("Programado por"));
    EXPECT_EQ(Form1->Label27->text(), QStringLiteral("Documentación por"));
    EXPECT_TRUE(Form1->Label66->text().startsWith(QStringLiteral("Email: ")));
    // The prefix "Email: " is seven characters long, so anything above 7 means that something
    // follows it.
    EXPECT_GT(Form1->Label66->text().size(), 7);
    EXPECT_EQ(Form1->Label28->text(), QStringLiteral("USUARIO"));
    EXPECT_EQ(Form1->Label29->text(), QStringLiteral("Contraseña"));
    EXPECT_EQ(Form1->Button10->text(), QStringLiteral("Aceptar"));
    EXPECT_EQ(Form1->Edit6->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Form1->Edit5->geometry(), QRect(304, 160, 185, 19));
    EXPECT_EQ(Form1->Image1->geometry(), QRect(22, 22, 200, 200));
    // The size of a pixmap is counted in device pixels, so this figure belongs to a screen of
    // ratio 1.
    EXPECT_EQ(Form1->Image1->pixmap().size(), QSize(200, 200));
    EXPECT_EQ(Form1->Memo1->geometry(), QRect(16, 248, 473, 105));
    EXPECT_TRUE(Form1->Memo1->isReadOnly());

    const QStringList lineas = Form1->Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lineas.size(), 27);
    EXPECT_EQ(lineas[0], QStringLiteral("Comedal es un programa educativo (condiciones de uso "));
    EXPECT_EQ(lineas[2],
              QStringLiteral("Gracias a su potente base de datos podrá consultar las calorias de"));
    EXPECT_EQ(lineas[19], QStringLiteral("requerir cuidado especial)."));
}

TEST_F(Ventana, SinBdaAvisaAntesDeMostrarseYArrancaVacia)
{
    // Built by hand rather than with abrir, so that the state between construction and show() can
    // be examined: the warning has to come from the constructor.
    Form1 = std::make_unique<TForm1>();
    EXPECT_FALSE(Form1->isVisible());
    ASSERT_EQ(cajas().size(), 1);
    // A missing file is an ordinary message and the program starts with an empty table; an
    // unreadable one is reported as an error.
    EXPECT_EQ(cajas()[0].tipo, Tipo::mensaje);
    EXPECT_EQ(cajas()[0].titulo, QStringLiteral("Comedal"));
    EXPECT_EQ(cajas()[0].texto, QStringLiteral("ERROR: No se encontró BDA"));
    EXPECT_EQ(Form1->modelo().num_alimentos, 0);
    Form1->show();
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
}

TEST_F(Ventana, UnNumeroMaloEnBdaSeMuestraYLaVentanaAbreConLoLeido)
{
    // The third record has an x where a number belongs, and a sound record follows it.
    poner_bda(bda_corta + "Malo/frutas/1/x/3/4/5/\r\nDespues/frutas/1/2/3/4/5/\r\n");
    abrir();
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].tipo, Tipo::error);
    EXPECT_EQ(cajas()[0].titulo, QStringLiteral("Comedal"));
    EXPECT_TRUE(cajas()[0].texto.contains(QStringLiteral("3"))) << cajas()[0].texto.toStdString();
    // Loading stops at the bad record, so the count is 2 and not 3: the sound record after it is
    // not loaded either.
    EXPECT_EQ(Form1->modelo().num_alimentos, 2);
    // Closing keeps the lines that could not be loaded.
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(leer(QStringLiteral("bda.dat")),
              bda_corta + "Malo/frutas/1/x/3/4/5/\r\nDespues/frutas/1/2/3/4/5/\r\n");
}

TEST_F(Ventana, CerrarSinUsuarioEscribeSoloBda)
{
    // The input differs from the written form in three ways: a space before 250, a bare LF between
    // records and no line end after the last one.
    poner_bda("Pan/cereales b\xE1sicos/ 250/8/1/50/100/\nAgua/bebidas no alcoholicas/0/0/0/0/200/");
    abrir();
    EXPECT_TRUE(Form1->close());
    // No user was entered, so closing must leave no personal file beside the table.
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("bda.dat")});
    // Rewritten from the table: CR LF, plain numbers, the dropped last character.
    EXPECT_EQ(leer(QStringLiteral("bda.dat")),
              "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n"
              "Agua/bebidas no alcoholicas/0/0/0/0/200/\r\n");
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(Ventana, CerrarSinBdaEscribeUnFicheroVacio)
{
    abrir();
    dialogos_prueba::limpiar();
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(leer(QStringLiteral("bda.dat")), "");
}

TEST_F(Ventana, UnFalloAlCerrarDejaLaVentanaAbiertaYElFicheroEntero)
{
    poner_bda(bda_corta);
    abrir();
    // Makes memory and file differ: if any of the new data reached bda.dat, 999 would stand where
    // the file has 250.
    Form1->modelo().alimentos[0].energia = 999;

    // The fault strikes after writing has begun, the case in which a file rewritten in place would
    // be left cut short.
    simular_fallo_escritura_tras(10);
    EXPECT_FALSE(Form1->close());
    EXPECT_TRUE(Form1->isVisible());
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].tipo, Tipo::error);
    EXPECT_TRUE(cajas()[0].texto.contains(QStringLiteral("bda.dat")));
    EXPECT_EQ(leer(QStringLiteral("bda.dat")), bda_corta);
    // Nothing else may remain in the folder, such as a half-written copy.
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("bda.dat")});

    // A second try that still fails asks before leaving; No keeps the window.
    dialogos_prueba::limpiar();
    // The write fault is still on; the answer is set beforehand because close() asks its question
    // before it returns.
    dialogos_prueba::responder(false);
    EXPECT_FALSE(Form1->close());
    EXPECT_TRUE(Form1->isVisible());
    // The order matters: the user first hears why saving failed and only then is asked whether to
    // leave without it.
    ASSERT_EQ(cajas().size(), 2);
    EXPECT_EQ(cajas()[0].tipo, Tipo::error);
    EXPECT_EQ(cajas()[1].tipo, Tipo::pregunta);
    EXPECT_EQ(cajas()[1].titulo, QStringLiteral("SALIR SIN GUARDAR"));

    // Yes leaves without saving: the old file stays as it was.
    dialogos_prueba::limpiar();
    dialogos_prueba::responder(true);
    EXPECT_TRUE(Form1->close());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(leer(QStringLiteral("bda.dat")), bda_corta);
}

// The earlier failure alone must not bring up the question; it belongs to a second attempt that
// fails as well.
TEST_F(Ventana, TrasUnFalloUnCierreQuePuedeGuardarNoPregunta)
{
    poner_bda(bda_corta);
    abrir();
    Form1->modelo().alimentos[0].energia = 999;
    simular_fallo_escritura_tras(0);
    EXPECT_FALSE(Form1->close());
    // Minus one lifts the fault, so the next close writes normally.
    simular_fallo_escritura_tras(-1);
    dialogos_prueba::limpiar();
    EXPECT_TRUE(Form1->close());
    EXPECT_TRUE(cajas().isEmpty());
    // A result of 0 from rfind with position 0 means that the text starts with this prefix, so the
    // changed energy was saved.
    EXPECT_EQ(leer(QStringLiteral("bda.dat")).rfind("Pan/cereales b\xE1sicos/999/", 0), 0u);
}

TEST_F(Ventana, UnaCarpetaLlamadaBdaImpideGuardarSinPerderNada)
{
    abrir();
    dialogos_prueba::limpiar();
    // The folder appears after opening, so loading found no file at all and only saving runs into
    // it.
    QDir(carpeta->path()).mkdir(QStringLiteral("bda.dat"));
    EXPECT_FALSE(Form1->close());
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].tipo, Tipo::error);
    EXPECT_TRUE(QFileInfo(carpeta->filePath(QStringLiteral("bda.dat"))).isDir());
}

TEST_F(Ventana, ClicEnMemo1LlevaElFocoALaContrasena)
{
    poner_bda(bda_corta);
    abrir();
    // Scroll areas receive mouse events on their viewport, so the click has to go there and not to
    // the memo itself.
    clic(Form1->Memo1->viewport());
    EXPECT_EQ(QApplication::focusWidget(), Form1->Edit6);
}

TEST_F(Ventana, TabulandoDesdeLaBarraDePestanasSeLlegaALaContrasena)
{
    poner_bda(bda_corta);
    abrir();
    Form1->PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
    // The key goes to whichever widget holds the focus, as real typing would, so the tab order
    // decides where it lands.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form1->Edit6);
}

TEST_F(Ventana, ClicEnMemo2LlevaElFocoAlBotonDeGuardarSinPulsarlo)
{
    poner_bda(bda_corta);
    abrir();
    Form1->PageControl1->setCurrentIndex(1);
    // Watches the button so that giving it the focus can be told from pressing it.
    QSignalSpy pulsado(Form1->Button1, &QPushButton::clicked);
    clic(Form1->Memo2->viewport());
    EXPECT_EQ(QApplication::focusWidget(), Form1->Button1);
    EXPECT_EQ(pulsado.count(), 0);
}

TEST_F(Ventana, LasAyudasDeActividadPasanElFocoAlNivel)
{
    poner_bda(bda_corta);
    abrir();
    Form1->PageControl1->setCurrentIndex(2);
    for (QWidget* memo : {static_cast<QWidget*>(Form1->Memo5), static_cast<QWidget*>(Form1->Memo4)}) {
        // Puts the focus elsewhere before each click; otherwise the second memo would pass on the
        // focus left by the first.
        Form1->Button8->setFocus();
        clic(static_cast<QAbstractScrollArea*>(memo)->viewport());
        // The focus may rest on the combo box or on a child inside it. A widget is not its own
        // ancestor, so both cases are asked for.
        EXPECT_TRUE(Form1->ComboBox3->isAncestorOf(QApplication::focusWidget())
                    || QApplication::focusWidget() == Form1->ComboBox3)
            << memo->objectName().toStdString();
    }
}

TEST_F(Ventana, UnBdaQueNoSePuedeLeerNoSeSobrescribeAlCerrar)
{
    struct Caso {
        const char* que;
        int fallo;     // read fault through the seam; 0: a folder named bda.dat
        QString causa;
    };
    const Caso casos[] = {
        {"carpeta", 0, QStringLiteral("en su lugar hay una carpeta")},
        {"sin permiso", EACCES, QStringLiteral("no hay permiso para leerlo")},
        {"error del disco", EIO, QStringLiteral("error de entrada/salida del disco")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        // Clears what the previous case left, be it a folder or a file; the call that does not
        // match the kind simply fails.
        QDir(carpeta->path()).rmdir(QStringLiteral("bda.dat"));
        QDir(carpeta->path()).remove(QStringLiteral("bda.dat"));
        if (caso.fallo == 0)
            QDir(carpeta->path()).mkdir(QStringLiteral("bda.dat"));
        else
            poner_bda(bda_corta);
        dialogos_prueba::limpiar();
        // The fault covers the opening only. It has to be off again before closing and before the
        // test itself reads the file.
        simular_fallo_lectura(caso.fallo);
        abrir();
        simular_fallo_lectura(0);
        ASSERT_EQ(cajas().size(), 1);
        EXPECT_EQ(cajas()[0].tipo, Tipo::error);
        EXPECT_TRUE(cajas()[0].texto.contains(QStringLiteral("bda.dat"))) << cajas()[0].texto.toStdString();
        EXPECT_TRUE(cajas()[0].texto.contains(caso.causa)) << cajas()[0].texto.toStdString();
        EXPECT_EQ(Form1->modelo().num_alimentos, 0);

        // Closing succeeds without saving: the table is empty only because the file could not be
        // read, and writing it would wipe the user's foods.
        EXPECT_TRUE(Form1->close());
        if (caso.fallo == 0)
            EXPECT_TRUE(QFileInfo(carpeta->filePath(QStringLiteral("bda.dat"))).isDir());
        else
            EXPECT_EQ(leer(QStringLiteral("bda.dat")), bda_corta);
        // No food was added in this session, so there is nothing to put in the side file.
        EXPECT_FALSE(ficheros().contains(QStringLiteral("bda.dat.sesion")));
        Form1.reset();
    }
}

TEST_F(Ventana, AlimentosNuevosTrasUnBdaIlegibleVanAParteSesionTrasSesion)
{
    // A folder in bda.dat's place: unreadable, while bda.dat.sesion reads.
    ASSERT_TRUE(QDir(carpeta->path()).mkdir(QStringLiteral("bda.dat")));
    // Two sessions in a row over the same folder. The first finds no side file and leaves Kiwi in
    // it; the second is told that it holds 1 food, adds Mango and must leave both.
    const struct {
        TAlimento nuevo;
        const char* aviso_al_arrancar;  // nullptr: no file yet
        std::string sesion_al_salir;
    } sesiones[] = {
        {{"Kiwi", "frutas", 1, 2, 3, 4, 5}, nullptr, "Kiwi/frutas/1/2/3/4/5/\r\n"},
        {{"Mango", "frutas", 6, 7, 8, 9, 10}, "guarda 1 alimentos",
         "Kiwi/frutas/1/2/3/4/5/\r\nMango/frutas/6/7/8/9/10/\r\n"},
    };
    for (const auto& sesion : sesiones) {
        SCOPED_TRACE(sesion.nuevo.nombre);
        dialogos_prueba::limpiar();
        abrir();
        // One box reports the unreadable bda.dat; a second appears only when an earlier session
        // left a side file.
        ASSERT_EQ(cajas().size(), sesion.aviso_al_arrancar ? 2 : 1);
        if (sesion.aviso_al_arrancar) {
            EXPECT_TRUE(cajas()[1].texto.contains(QStringLiteral("bda.dat.sesion")));
            EXPECT_TRUE(cajas()[1].texto.contains(QLatin1String(sesion.aviso_al_arrancar)))
                << cajas()[1].texto.toStdString();
        }
        Modelo& m = Form1->modelo();
        // The table starts empty, so slot 0 and a count of 1 stand for one food entered by the
        // user. In the second session Kiwi is not in the table, only in the side file.
        m.alimentos[0] = sesion.nuevo;
        m.num_alimentos = 1;
        dialogos_prueba::limpiar();
        EXPECT_TRUE(Form1->close());
        Form1.reset();
        EXPECT_TRUE(QFileInfo(carpeta->filePath(QStringLiteral("bda.dat"))).isDir());
        EXPECT_EQ(leer(QStringLiteral("bda.dat.sesion")), sesion.sesion_al_salir);
        // Closing tells the user where the foods went, since they are not in bda.dat.
        ASSERT_EQ(cajas().size(), 1);
        EXPECT_TRUE(cajas()[0].texto.contains(QStringLiteral("bda.dat.sesion")));
    }
}

TEST_F(Ventana, FicheroSinPermisoDeLecturaDeVerdad)
{
    // The folder's own permissions are set, so that the test sees the same
    // as root (reaching files as "nobody") and as the folder's owner.
    const QString ruta = carpeta->path();
    // In the first case others may enter the folder, so the system can say that nutrientes.dat is
    // missing; in the second nobody may, and even that stays unknown.
    const struct {
        const char* caso;
        QFile::Permissions carpeta;
        // Whether nutrientes.dat can be told missing, or is unknown too.
        bool nutrientes_ilegible;
    } casos[] = {
        {"bda.dat sin permiso", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    | QFile::ExeGroup | QFile::ExeOther,
         false},
        // The folder itself cannot be read: whether nutrientes.dat is there
        // cannot be told either, and that is said once too.
        {"carpeta sin permiso", {}, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        poner_bda(bda_corta);
        QFile::setPermissions(carpeta->filePath(QStringLiteral("bda.dat")), {});
        ASSERT_TRUE(QFile::setPermissions(ruta, caso.carpeta));
        dialogos_prueba::limpiar();
        {
            // Lives only for this block: the window loads its files with reduced rights, and the
            // test needs its own back to restore the permissions.
            const SinPrivilegios como_usuario;
            abrir();
        }
        // Restored before the checks below, since a failed ASSERT leaves the test at once and
        // would leave the folder locked.
        ASSERT_TRUE(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner
                                                    | QFile::ExeOwner));
        ASSERT_EQ(cajas().size(), caso.nutrientes_ilegible ? 2u : 1u);
        EXPECT_TRUE(cajas()[0].texto.contains(QStringLiteral("no hay permiso para leerlo")))
            << cajas()[0].texto.toStdString();
        const QString nutrientes = QStringLiteral("ERROR: No se pudo leer nutrientes.dat");
        if (caso.nutrientes_ilegible) {
            EXPECT_TRUE(cajas()[1].texto.startsWith(nutrientes)) << cajas()[1].texto.toStdString();
        }
        // The folder is writable again by now, so the unchanged file shows that closing chose not
        // to write, not that it was prevented.
        EXPECT_TRUE(Form1->close());
        Form1.reset();
        QFile::setPermissions(carpeta->filePath(QStringLiteral("bda.dat")),
                              QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(leer(QStringLiteral("bda.dat")), bda_corta);
        EXPECT_FALSE(QFile::exists(QStringLiteral("nutrientes.dat")));
    }
}

TEST_F(Ventana, DestruirLaVentanaConElFocoDentroNoLlegaAElla)
{
    poner_bda(bda_corta);
    abrir();
    Form1->PageControl1->setCurrentIndex(1);
    Form1->Edit1->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), Form1->Edit1);
    // The focus moves among children while they are destroyed.
    Form1.reset();
    // A new widget taking the focus sets off the application's focus change once more; a handler
    // still tied to the destroyed window would run on freed memory here. Reaching the end is the
    // whole check.
    QLineEdit otro;
    otro.show();
    otro.setFocus(Qt::OtherFocusReason);
    SUCCEED();
}

TEST(Windows1252, LosDoscientosCincuentaYSeisBytesIdaYVuelta)
{
    // An int counter, because an 8-bit one would wrap round at 255 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string uno(1, static_cast<char>(byte));
        const QString texto = a_qstring(uno);
        ASSERT_EQ(texto.size(), 1) << byte;
        EXPECT_EQ(a_cp1252(texto), uno) << byte;
    }
    // A few by value: the euro sign, the Spanish letters, the five unused bytes.
    EXPECT_EQ(a_qstring("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(a_qstring("\xF1\xD1\xE1\xBF"), QStringLiteral("ñÑá¿"));
    // Windows-1252 gives these five bytes no character; they pass through as the code points of
    // the same value, so a file holding them survives a round trip.
    EXPECT_EQ(a_qstring("\x81\x8D\x8F\x90\x9D").toUcs4(),
              (QList<uint>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
    // The literal is split after F1 because the a that follows is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(a_cp1252(QStringLiteral("Begoña €")), "Bego\xF1" "a \x80");
}

TEST(Windows1252, UnNombreEsLaSumaDeSusBytes)
{
    // Names with and without the bytes where Windows-1252 and Latin-1 differ.
    std::string todos;
    for (int byte = 1; byte < 256; ++byte)
        todos += static_cast<char>(byte);
    // The string of all bytes starts at 1, so position 0x9F holds byte A0: that tail has only
    // bytes on which both encodings agree, while the full string also has 80 to 9F, where they
    // differ.
    for (const std::string& nombre :
         {todos, todos.substr(0x9F), std::string("Caf\xE9 con az\xFA" "car"),
          std::string("Tarta \x80 y \x93" "comillas\x94"), std::string()}) {
        QString esperado;
        // Converting one byte at a time gives the reference, so a quicker path for whole strings
        // must agree with it whatever the mixture.
        for (char c : nombre)
            esperado += a_qstring(std::string_view(&c, 1));
        EXPECT_EQ(a_qstring(nombre), esperado);
    }
}

TEST(Windows1252, LoQueNoCabeSeEscribeComoInterrogacion)
{
    // The last symbol takes four bytes in UTF-8 and two units in a QString, yet must give a single
    // question mark: one for each character, not for each unit.
    EXPECT_EQ(a_cp1252(QString::fromUtf8("中 → \xF0\x9F\x98\x80 x")), "? ? ? x");
    // A real SUB character stays what it is.
    EXPECT_EQ(a_cp1252(QString(QChar(0x1A))), "\x1A");
}

TEST_F(Ventana, ElEditorSeCreaAlUsarloPorPrimeraVez)
{
    abrir();
    // The first screen does not show it, so starting does not build it.
    EXPECT_TRUE(Form1->findChildren<TForm2*>().isEmpty());
    // Turning the member into a pointer is the first use and builds the editor.
    TForm2* editor = Form1->Form2;
    ASSERT_NE(editor, nullptr);
    // Exactly one editor, owned by the window; the next line checks that a further access returns
    // the same one.
    EXPECT_EQ(Form1->findChildren<TForm2*>(), QList<TForm2*>{editor});
    EXPECT_EQ(Form1->Form2.get(), editor);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(Ventana, EtiquetasDeResultadosAlEmpezar)
{
    poner_bda(bda_corta);
    abrir();
    const std::pair<QLabel*, QString> etiquetas[] = {
        {Form1->Label35, QStringLiteral("Energía 0 kcal")},
        {Form1->Label36, QStringLiteral("Grasas 0 (gr)")},
        {Form1->Label37, QStringLiteral("Proteinas 0 (gr)")},
        {Form1->Label38, QStringLiteral("Carbohidratos 0 (gr)")},
        {Form1->Label57, QStringLiteral("Energía = 0 (kcal)")},
        {Form1->Label58, QStringLiteral("Grasas = 0 (gr)")},
        {Form1->Label59, QStringLiteral("Proteinas = 0 (gr)")},
        {Form1->Label60, QStringLiteral("Carbohidratos = 0 (gr)")},
        {Form1->Label61, QString(30, QLatin1Char('.'))},
    };
    for (const auto& [etiqueta, texto] : etiquetas)
        EXPECT_EQ(etiqueta->text(), texto) << etiqueta->objectName().toStdString();
}

TEST_F(Ventana, CarpetaDeTrabajoDeSoloLecturaODiscoLlenoAlCerrar)
{
    std::string grande;
    // Each record takes 29 bytes plus the digits of its number, so the 3000 add up to 97890 bytes.
    // That is more than the 64 KB disk set up below, while the short file fits with ease.
    for (int i = 0; i < 3000; ++i)
        grande += "Alimento " + std::to_string(i) + "/frutas/1/2/3/4/5/\r\n";
    struct Caso {
        const char* que;
        bool solo_lectura;
        QString causa;
    };
    const Caso casos[] = {
        {"solo lectura", true, QStringLiteral("no hay permiso para escribir en la carpeta")},
        {"disco lleno", false, QStringLiteral("no queda espacio en el disco")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        const std::filesystem::path trabajo = carpeta->path().toStdString();
        // The small disk goes in before bda.dat is written, so that both the old file and the
        // attempt to replace it lie on it.
        if (!caso.solo_lectura && poner_disco_lleno(trabajo, 64 * 1024))
            QDir::setCurrent(carpeta->path());  // into the new file system
        poner_bda(bda_corta);
        dialogos_prueba::limpiar();
        abrir();
        Modelo& m = Form1->modelo();
        for (int i = 0; i < 3000; ++i)
            m.alimentos[static_cast<std::size_t>(i)] = {"Alimento " + std::to_string(i),
                                                         "frutas", 1, 2, 3, 4, 5};
        m.num_alimentos = 3000;
        // Locked only after opening, so that loading works and the save alone meets the fault.
        if (caso.solo_lectura)
            poner_solo_lectura(trabajo);
        // The working folder is looked up again to reach the new mount.
        QDir::setCurrent(carpeta->path());
        EXPECT_FALSE(Form1->close());
        ASSERT_EQ(cajas().size(), 1);
        EXPECT_TRUE(cajas()[0].texto.contains(caso.causa)) << cajas()[0].texto.toStdString();
        EXPECT_EQ(leer(QStringLiteral("bda.dat")), bda_corta);
        // The names are joined so that one search finds a leftover temporary file whatever its
        // ending.
        EXPECT_FALSE(ficheros().join(' ').contains(QStringLiteral(".bda.dat.")));
        // Once the disk can take it, the next close saves everything.
        quitar_fallo(trabajo);
        QDir::setCurrent(carpeta->path());
        // Starts again from the short file, whatever the folder holds once the fault is gone, so
        // the long contents can come only from the close that follows.
        poner_bda(bda_corta);
        EXPECT_TRUE(Form1->close());
        // The foods stayed in memory through the failed close, so all 3000 reach the disk.
        EXPECT_EQ(leer(QStringLiteral("bda.dat")), grande);
        Form1.reset();
    }
}
