/*
 * Drives the personal data and weekly activity pages of the main window with key presses, clicks
 * and focus changes, then checks labels, model and message boxes. The fixture opens the window on
 * a one-food table with its timer stopped, so the fields are not read behind a test's back: a test
 * calls the tick handler itself, or moves the focus or edits a field that recalculates. Many tests
 * share one worked man whose resting energy is 1719 kcal; raising his weight to 80 kg without a
 * tick makes it 1839, which tells a recalculated label from an old one.
 */
#include "ayuda_gui.h"

#include "core/widgets.h"

#include <QAction>
#include <QHeaderView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <iterator>
#include <utility>
#include <vector>

using namespace comedal;
using namespace comedal::prueba;

namespace {

// Label49 (exercises) and Label50 (normal activity) use this same sentence, so a test needs only
// the number: gasto.arg(1719) is the whole text expected.
const QString gasto = QStringLiteral("Gasto energético (diario) = %1 kcal");

// Each test gets a logged-in window with a stopped timer. The helpers type as a user would,
// because several rules under test live in the key and focus handling and would be skipped by
// setting the text directly.
class Personal : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        // The table has to be on disk before abrir(), so that the window finds it on opening. \xE1
        // is the single Latin-1 byte of á; the escape ends there because the s after it is no hex
        // digit.
        poner_bda("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n");
        abrir();
        Form1->Timer1->stop();  // ticks are driven by hand
        entrar_como();
    }

    // Focuses the field, selects all, deletes and types, so the field sees real key events such as
    // the point that turns into a comma. The separate Backspace matters when texto is empty: the
    // field is then left cleared instead of keeping its old text.
    void reemplazar(QWidget* campo, const QString& texto)
    {
        campo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }

    // The worked example: a man of 30, 175 cm, 70 kg who wants 65 kg.
    void datos_de_ejemplo()
    {
        // The page has to be current before its fields are used, since a widget on a hidden page
        // cannot take the focus that reemplazar() gives it. No tick runs here: the model learns
        // these values at the next tick or recalculation.
        Form1->PageControl1->setCurrentIndex(1);
        Form1->ComboBox1->setCurrentIndex(0);
        reemplazar(Form1->SpinEdit1, QStringLiteral("30"));
        reemplazar(Form1->SpinEdit2, QStringLiteral("175"));
        reemplazar(Form1->Edit1, QStringLiteral("70"));
        reemplazar(Form1->Edit8, QStringLiteral("65"));
    }
};

} // namespace

TEST_F(Personal, EstadoInicialDeLaPestana)
{
    // "Seleccionar" is only the text shown while nothing is chosen; the list itself has two
    // entries, so it must not count as one of them.
    EXPECT_EQ(Form1->ComboBox1->texto(), QStringLiteral("Seleccionar"));
    EXPECT_EQ(Form1->ComboBox1->count(), 2);
    EXPECT_EQ(Form1->SpinEdit1->texto(), QStringLiteral("0"));
    EXPECT_EQ(Form1->SpinEdit2->texto(), QStringLiteral("0"));
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(Form1->Edit8->text(), QStringLiteral("0"));
    EXPECT_EQ(Form1->Label39->text(), QStringLiteral("Energía G.R = 0 kcal"));
    EXPECT_EQ(Form1->Label40->text(), QStringLiteral("I.M.C = 0"));
    EXPECT_EQ(Form1->Label62->text(), QStringLiteral("Peso ideal = 0 (kg)"));
    EXPECT_EQ(Form1->Button1->text(), QStringLiteral("Guardar los datos de usuario"));
    EXPECT_EQ(Form1->Button1->geometry(), QRect(328, 336, 171, 25));
    EXPECT_EQ(Form1->Edit3->echoMode(), QLineEdit::Password);
    // The size is asserted fatally because memo[5] below would be out of range in a shorter text.
    const QStringList memo = Form1->Memo2->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(memo.size(), 6);
    EXPECT_EQ(memo[5], QStringLiteral("precisión máxima en los datos."));

    // Height 0: the tick stops silently and the labels and date stay.
    Form1->Timer1Timer();
    EXPECT_EQ(Form1->Label40->text(), QStringLiteral("I.M.C = 0"));
    EXPECT_TRUE(Form1->Edit7->text().isEmpty());
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(Personal, TecleandoYConUnTicSalenLasMetricas)
{
    datos_de_ejemplo();
    Form1->Timer1Timer();
    // 12 x 70 + 879 = 1719, the same sum that gives 1839 for 80 kg. The wording also changes from
    // the initial "Energía G.R", so the label cannot pass by still showing its first text.
    EXPECT_EQ(Form1->Label39->text(), QStringLiteral("Energia gastada en reposo = 1719 kcal"));
    // 70 / (1.75 x 1.75) = 22.86, shown as 23.
    EXPECT_EQ(Form1->Label40->text(), QStringLiteral("I.M.C = 23 (normal)"));
    EXPECT_EQ(Form1->Label62->text(), QStringLiteral("Peso ideal = 67 (kg)"));
    // (70 - 65) x 250 = 1250, held at 500.
    EXPECT_EQ(Form1->modelo().ajuste_objetivo, 500);
    // The expected text is built with the default locale, so the check follows whatever short date
    // format that locale has.
    EXPECT_EQ(Form1->Edit7->text(),
              QLocale().toString(QDate(2026, 12, 15), QLocale::ShortFormat));
    // Without this check, two empty strings would satisfy the comparison above.
    EXPECT_FALSE(Form1->Edit7->text().isEmpty());
    // Labels take the width of their text.
    EXPECT_GE(Form1->Label39->width(),
              Form1->Label39->fontMetrics().horizontalAdvance(Form1->Label39->text()));
}

TEST_F(Personal, ElTimerRealRecogeLosCampos)
{
    datos_de_ejemplo();
    // SetUp() stopped the timer, so it is started again here to prove that it is wired to the same
    // handler the other tests call by hand. qWaitFor keeps the event loop running, without which
    // no timeout would be delivered, and gives up after 3 seconds.
    Form1->Timer1->start();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Form1->Label40->text() == QStringLiteral("I.M.C = 23 (normal)"); }, 3000));
}

TEST_F(Personal, ElPuntoSeConvierteEnComaYSeLeeConLaComaDelUsuario)
{
    datos_de_ejemplo();
    reemplazar(Form1->Edit1, QStringLiteral("72.6"));
    // The comma is there right after typing, before any tick: the field replaces the point as the
    // key arrives.
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("72,6"));
    Form1->Timer1Timer();
    // The model keeps whole kilograms: 72,6 is rounded up to 73, not cut to 72.
    EXPECT_EQ(Form1->modelo().peso_actual, 73);
    reemplazar(Form1->Edit1, QStringLiteral("72.5"));
    Form1->Timer1Timer();
    // An exact half does not go up here: 72,5 gives 72. Rounding that always lifts halves would
    // give 73 and fail.
    EXPECT_EQ(Form1->modelo().peso_actual, 72);
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(Personal, ConPuntoDecimalEnElIdiomaLaComaEsIlegal)
{
    // Set after the window is open, so the decimal sign has to be looked up when the text is read,
    // not remembered from the start. The field still turns the typed point into a comma, which
    // this locale does not accept as a decimal sign, hence the message.
    QLocale::setDefault(QLocale::c());
    datos_de_ejemplo();
    reemplazar(Form1->Edit1, QStringLiteral("72.6"));
    Form1->Timer1Timer();
    EXPECT_EQ(textos(),
              QStringList{QStringLiteral("Introduzca bien el peso. Existen caracteres ilegales.")});
    // The rejected text is removed together with the message; an empty weight then keeps later
    // ticks from reporting it again.
    EXPECT_TRUE(Form1->Edit1->text().isEmpty());
}

TEST_F(Personal, UnPesoMaloDaUnSoloMensajeAunqueElTimerSigaConLaCajaAbierta)
{
    datos_de_ejemplo();
    Form1->Timer1Timer();
    // A copy, not a reference: modelo() gives access to the live model, and a reference would
    // compare the later values with themselves.
    const Modelo antes = Form1->modelo();
    reemplazar(Form1->Edit1, QStringLiteral("setenta"));
    reemplazar(Form1->Edit8, QStringLiteral("60"));
    int tics_con_caja_abierta = 0;
    // The callback runs while a message box is open and stands for a timer that keeps firing
    // behind it. The two nested ticks must not open a second box; if they did, the callback would
    // run again and the counter would pass 1.
    dialogos_prueba::mientras_abierta([&] {
        ++tics_con_caja_abierta;
        Form1->Timer1Timer();
        Form1->Timer1Timer();
    });
    Form1->Timer1Timer();
    // The callback holds references to this test's locals, so it is taken away before they go out
    // of scope.
    dialogos_prueba::mientras_abierta(nullptr);

    ASSERT_EQ(cajas().size(), 1);
    EXPECT_EQ(cajas()[0].titulo, QStringLiteral("Comedal"));
    EXPECT_EQ(cajas()[0].texto,
              QStringLiteral("Introduzca bien el peso. Existen caracteres ilegales."));
    EXPECT_EQ(tics_con_caja_abierta, 1);
    EXPECT_TRUE(Form1->Edit1->text().isEmpty());
    // The desired weight was read before the weight failed.
    EXPECT_EQ(Form1->modelo().peso_deseado, 60);
    // The failed tick must leave the last good weight and index in place. They are compared with
    // the copy from before the bad text, so a partial update would show.
    EXPECT_EQ(Form1->modelo().peso_actual, antes.peso_actual);
    EXPECT_EQ(Form1->modelo().imc, antes.imc);

    // With the weight emptied later ticks stop at once, without messages.
    Form1->Timer1Timer();
    EXPECT_EQ(cajas().size(), 1);
}

TEST_F(Personal, PesoDeseadoVacioSeRellenaConElIdeal)
{
    datos_de_ejemplo();
    Form1->Timer1Timer();
    // An empty desired weight is no error: the next tick writes the ideal weight into the field
    // and uses it in the same pass, as the adjustment and the model below show.
    reemplazar(Form1->Edit8, QString());
    Form1->Timer1Timer();
    EXPECT_EQ(Form1->Edit8->text(), QStringLiteral("67"));
    // (70 - 67) x 250 = 750, held at 500.
    EXPECT_EQ(Form1->modelo().ajuste_objetivo, 500);
    EXPECT_EQ(Form1->modelo().peso_deseado, 67);
}

TEST_F(Personal, ElSexoNoAdmiteTexto)
{
    Form1->PageControl1->setCurrentIndex(1);
    // "mujer" is a real entry of the list, so this proves that typing is discarded even when it
    // spells a valid choice. Backspace and Delete go straight to the inner line edit, since they
    // could otherwise eat into the placeholder.
    teclear(Form1->ComboBox1, QStringLiteral("mujer"));
    QTest::keyClick(Form1->ComboBox1->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(Form1->ComboBox1->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(Form1->ComboBox1->texto(), QStringLiteral("Seleccionar"));
    Form1->ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(Form1->ComboBox1->texto(), QStringLiteral("mujer"));
}

TEST_F(Personal, LosCamposEnterosSeAcotanAlPerderElFoco)
{
    Form1->PageControl1->setCurrentIndex(1);
    reemplazar(Form1->SpinEdit2, QStringLiteral("300"));
    EXPECT_EQ(Form1->SpinEdit2->texto(), QStringLiteral("300"));
    // While the field keeps the focus nothing is bounded: value() returns the typed 300. Only
    // losing the focus brings it down to the maximum of 250, so a reader of value() must allow for
    // a number out of range.
    EXPECT_EQ(Form1->SpinEdit2->value(), 300);
    Form1->Edit1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Form1->SpinEdit2->texto(), QStringLiteral("250"));

    // A text that is no number reads as the minimum and is left as typed.
    reemplazar(Form1->SpinEdit1, QStringLiteral("doce"));
    EXPECT_EQ(Form1->SpinEdit1->value(), 0);
    Form1->Edit1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Form1->SpinEdit1->texto(), QStringLiteral("doce"));
    EXPECT_EQ(Form1->SpinEdit1->value(), 0);

    // A number below the range is treated unlike a text that is no number: -4 is rewritten as the
    // minimum 0, while "doce" stayed on screen.
    reemplazar(Form1->SpinEdit1, QStringLiteral("-4"));
    Form1->Edit1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Form1->SpinEdit1->texto(), QStringLiteral("0"));
}

TEST_F(Personal, ActividadYEjercicioDanLasRecomendaciones)
{
    datos_de_ejemplo();
    Form1->PageControl1->setCurrentIndex(2);
    Form1->ComboBox3->setFocus(Qt::MouseFocusReason);
    // With nothing chosen yet, one Down picks the first level.
    QTest::keyClick(Form1->ComboBox3, Qt::Key_Down);
    EXPECT_EQ(Form1->ComboBox3->texto(), QStringLiteral("muy ligera"));
    reemplazar(Form1->SpinEdit5, QStringLiteral("40"));
    // The label follows the typing of the hours at once; no tick is called in this test.
    EXPECT_EQ(Form1->Label50->text(), gasto.arg(1898));

    Form1->ComboBox4->setCurrentIndex(3);
    ASSERT_EQ(Form1->ComboBox4->texto(), QStringLiteral("correr"));
    reemplazar(Form1->SpinEdit4, QStringLiteral("60"));
    clic(Form1->Button8);
    ASSERT_EQ(Form1->ListView5->topLevelItemCount(), 1);
    EXPECT_EQ(Form1->ListView5->topLevelItem(0)->text(0), QStringLiteral("correr"));
    EXPECT_EQ(Form1->ListView5->topLevelItem(0)->text(1), QStringLiteral("60"));
    // Exercise energy is shown per day although the list holds a week of it. Its 121 kcal come on
    // top of the 1898 of normal activity.
    EXPECT_EQ(Form1->Label49->text(), gasto.arg(121));
    // Adding empties the activity but keeps the minutes, so a second click alone adds nothing
    // while several exercises of equal length need only a new choice.
    EXPECT_TRUE(Form1->ComboBox4->texto().isEmpty());
    EXPECT_EQ(Form1->SpinEdit4->texto(), QStringLiteral("60"));
    const Modelo& m = Form1->modelo();
    // 1898 + 121 - 500 = 1519, the 500 being the adjustment for a man above his desired weight.
    // The grams below agree with 25% fat, 60% carbohydrate and 15% protein at 9, 4 and 4 kcal per
    // gram: 1519 x 0.25 / 9 = 42.2, 1519 x 0.60 / 4 = 227.9 and 1519 x 0.15 / 4 = 57.0.
    EXPECT_EQ(m.energia_recomendada, 1519);
    EXPECT_EQ(m.grasas_recomendadas, 42);
    EXPECT_EQ(m.carbohidratos_recomendados, 228);
    EXPECT_EQ(m.proteinas_recomendadas, 57);

    // The level list discards typed characters too.
    teclear(Form1->ComboBox3, QStringLiteral("pesada"));
    EXPECT_EQ(Form1->ComboBox3->texto(), QStringLiteral("muy ligera"));
}

TEST_F(Personal, SinTextoDeEjercicioOMinutosNoSeAnadeNada)
{
    Form1->PageControl1->setCurrentIndex(2);
    // The first click has no activity chosen, the second has one but no minutes; each gap alone
    // must be enough to add nothing.
    clic(Form1->Button8);
    Form1->ComboBox4->setCurrentIndex(0);
    reemplazar(Form1->SpinEdit4, QString());
    clic(Form1->Button8);
    EXPECT_EQ(Form1->modelo().num_ejercicios, 0);
    EXPECT_EQ(Form1->ListView5->topLevelItemCount(), 0);
    // Negative minutes are taken as typed.
    reemplazar(Form1->SpinEdit4, QStringLiteral("-5"));
    // The activity chosen before the refused click is still in the box, which is why this click
    // can add it without choosing again. Only empty minutes are refused: -5 reaches the model
    // without being bounded.
    clic(Form1->Button8);
    ASSERT_EQ(Form1->modelo().num_ejercicios, 1);
    EXPECT_EQ(Form1->modelo().ejercicios[0].minutos, -5);
}

TEST_F(Personal, BorrarLasHorasMuestraCeroYRecalcula)
{
    datos_de_ejemplo();
    Form1->PageControl1->setCurrentIndex(2);
    elegir_en_desplegable(Form1->ComboBox3, 3);
    ASSERT_EQ(Form1->ComboBox3->texto(), QStringLiteral("moderada"));
    reemplazar(Form1->SpinEdit5, QStringLiteral("70"));
    // Makes sure the hours did raise the label first; otherwise the return to 1719 below would
    // prove nothing.
    EXPECT_NE(Form1->Label50->text(), gasto.arg(1719));
    reemplazar(Form1->SpinEdit5, QString());
    // The emptied field fills itself with 0, and zero hours leave the resting energy alone: 1719.
    EXPECT_EQ(Form1->SpinEdit5->texto(), QStringLiteral("0"));
    EXPECT_EQ(Form1->Label50->text(), gasto.arg(1719));
}

TEST_F(Personal, EliminarEjercicioQuitaLaFilaSeleccionada)
{
    datos_de_ejemplo();
    Form1->Timer1Timer();
    Form1->PageControl1->setCurrentIndex(2);
    // Three different activities, so that the two names left over show which row went. Choosing
    // again each time is needed because adding empties the box.
    for (int indice : {0, 3, 13}) {
        Form1->ComboBox4->setCurrentIndex(indice);
        reemplazar(Form1->SpinEdit4, QStringLiteral("70"));
        clic(Form1->Button8);
    }
    ASSERT_EQ(Form1->ListView5->topLevelItemCount(), 3);

    // Nothing selected: a right click below the rows removes nothing.
    Form1->ListView5->clearSelection();
    // Clearing the selection matters, as a row left selected could be removed wherever the click
    // lands. The point lies inside the list but under its three rows.
    ASSERT_TRUE(menu_contextual(Form1->ListView5, QPoint(100, 80), Form1->Eliminarejercicio1));
    EXPECT_EQ(Form1->modelo().num_ejercicios, 3);

    QTreeWidgetItem* segunda = Form1->ListView5->topLevelItem(1);
    // The right click on the row is what selects it before the action runs. The item pointer is
    // used only up to this call, since removing the row may destroy the item.
    ASSERT_TRUE(menu_contextual(Form1->ListView5,
                                Form1->ListView5->visualItemRect(segunda).center(),
                                Form1->Eliminarejercicio1));
    ASSERT_EQ(Form1->modelo().num_ejercicios, 2);
    EXPECT_EQ(Form1->ListView5->topLevelItemCount(), 2);
    EXPECT_EQ(Form1->ListView5->topLevelItem(0)->text(0), QStringLiteral("caminar lento"));
    EXPECT_EQ(Form1->ListView5->topLevelItem(1)->text(0), QStringLiteral("bajar escaleras"));
    // 70 min x 70 kg: 387.1 -> 387 and 455.7 -> 456; (387 + 456) / 7 = 120.
    EXPECT_EQ(Form1->Label49->text(), gasto.arg(120));
}

TEST_F(Personal, ElicDePestanaNoRecalculaHastaQueElFocoEntra)
{
    datos_de_ejemplo();
    Form1->PageControl1->setCurrentIndex(2);
    Form1->ComboBox4->setFocus(Qt::MouseFocusReason);
    // The focus entering the page has already recalculated once without a tick, which gives the
    // old value the next steps compare with.
    EXPECT_EQ(Form1->Label50->text(), gasto.arg(1719));

    // Change the weight without going through the personal page's focus.
    Form1->Edit1->setText(QStringLiteral("80"));
    Form1->PageControl1->setCurrentIndex(3);
    Form1->Edit4->setFocus(Qt::MouseFocusReason);
    // Clicking the tab makes the page current but leaves the focus outside its controls, so the 80
    // kg must not show yet.
    clic_pestana(2);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 2);
    EXPECT_EQ(Form1->Label50->text(), gasto.arg(1719));
    // 12 x 80 + 879 = 1839 once the focus enters the page.
    clic(Form1->ComboBox4);
    EXPECT_EQ(Form1->Label50->text(), gasto.arg(1839));
}

TEST_F(Personal, CambiarDePestanaConElTecladoRecalculaEnSeguida)
{
    datos_de_ejemplo();
    Form1->PageControl1->setCurrentIndex(2);
    Form1->ComboBox4->setFocus(Qt::MouseFocusReason);
    Form1->Edit1->setText(QStringLiteral("80"));
    Form1->PageControl1->setCurrentIndex(3);
    Form1->Edit4->setFocus(Qt::MouseFocusReason);
    // Ctrl+Shift+Tab goes back one page, from 3 to 2. Unlike a click on the tab, it puts the focus
    // inside the new page, and that entry recalculates at once.
    QTest::keyClick(Form1->Edit4, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 2);
    EXPECT_TRUE(Form1->TabSheet5->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(Form1->Label50->text(), gasto.arg(1839));
}

TEST_F(Personal, SalirDeDatosPersonalesRecalculaLaActividad)
{
    datos_de_ejemplo();
    // Typing alone changes nothing on the activity page. Leaving the personal page by its tab must
    // then bring both pages up to date, with the timer still stopped.
    EXPECT_EQ(Form1->Label50->text(), gasto.arg(0));
    clic_pestana(3);
    EXPECT_EQ(Form1->Label50->text(), gasto.arg(1719));
    EXPECT_EQ(Form1->Label40->text(), QStringLiteral("I.M.C = 23 (normal)"));
}

TEST_F(Personal, LaListaDeEjerciciosLlenaNoAdmiteMas)
{
    // The model is filled directly, as adding every row through the window would be slow. The
    // reference stays on the live model, so the count read after the click is the current one.
    Modelo& m = Form1->modelo();
    for (std::size_t i = 0; i < capacidad_ejercicios; ++i)
        m.ejercicios[i] = {"correr", 1};
    m.num_ejercicios = capacidad_ejercicios;
    Form1->PageControl1->setCurrentIndex(2);
    Form1->ComboBox4->setCurrentIndex(0);
    reemplazar(Form1->SpinEdit4, QStringLiteral("30"));
    clic(Form1->Button8);
    // The count must stay at the capacity: one more would put the next exercise past the end of
    // the array.
    EXPECT_EQ(m.num_ejercicios, capacidad_ejercicios);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas()[0].texto.contains(QStringLiteral("513")));
    // The refused exercise is still in the box, ready once a row is removed.
    EXPECT_EQ(Form1->ComboBox4->texto(), QStringLiteral("caminar lento"));
}

TEST_F(Personal, OtraVentanaConElFocoNoEsSalirDeLaPagina)
{
    datos_de_ejemplo();
    Form1->PageControl1->setCurrentIndex(2);
    Form1->ComboBox4->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(Form1->Label50->text(), gasto.arg(1719));
    Form1->Edit1->setText(QStringLiteral("80"));

    // Like a message box: the focus leaves the window and comes back.
    QLineEdit otra;
    otra.show();
    QApplication::setActiveWindow(&otra);
    otra.setFocus(Qt::ActiveWindowFocusReason);
    // The test rests on the focus really moving out and back. If either move failed, the unchanged
    // label would pass without having tested anything.
    ASSERT_EQ(QApplication::focusWidget(), &otra);
    QApplication::setActiveWindow(Form1.get());
    Form1->ComboBox4->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), Form1->ComboBox4);
    // The weight is 80 by now, so 1839 here would mean that a change of window was taken for
    // leaving or entering the page.
    EXPECT_EQ(Form1->Label50->text(), gasto.arg(1719));
}

TEST_F(Personal, LasContrasenasSeVenComoAsteriscos)
{
    for (QLineEdit* clave : {Form1->Edit6, Form1->Edit3}) {
        // Emptied first, so that text already in the field cannot lengthen the expected three
        // characters.
        clave->clear();
        teclear(clave, QStringLiteral("abc"));
        // displayText() is what the user sees and text() what the program reads: the mask must be
        // asterisks and must not alter the password itself.
        EXPECT_EQ(clave->displayText(), QStringLiteral("***")) << clave->objectName().toStdString();
        EXPECT_EQ(clave->text(), QStringLiteral("abc"));
    }
}

TEST_F(Personal, LosDesplegablesEmpiezanSinElementoYLaFlechaDaElPrimero)
{
    struct Caso {
        Desplegable* desplegable;
        QString inicial;
        QString primero;
    };
    const Caso casos[] = {
        {Form1->ComboBox1, QStringLiteral("Seleccionar"), QStringLiteral("hombre")},
        {Form1->ComboBox4, QString(), QStringLiteral("caminar lento")},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(caso.desplegable->currentIndex(), -1);
        EXPECT_EQ(caso.desplegable->texto(), caso.inicial);
        // The page is found through the drop-down's direct parent and made current so that it can
        // take the focus. A drop-down placed inside another container would break this step.
        Form1->PageControl1->setCurrentWidget(caso.desplegable->parentWidget());
        caso.desplegable->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(caso.desplegable, Qt::Key_Down);
        EXPECT_EQ(caso.desplegable->texto(), caso.primero);
    }
}

TEST_F(Personal, ControlesDeDatosPersonalesYActividadEnSuSitio)
{
    struct Caso {
        QWidget* control;
        QRect lugar;      // an empty size: a label as large as its text
        QString texto;
    };
    // Gives the caption of labels and buttons and an empty text for other controls, matching the
    // {} in their rows. A new kind of captioned control needs its own branch here.
    const auto texto_de = [](QWidget* control) {
        if (auto* etiqueta = qobject_cast<QLabel*>(control))
            return etiqueta->text();
        if (auto* boton = qobject_cast<QPushButton*>(control))
            return boton->text();
        return QString();
    };
    const Caso personal[] = {
        {Form1->Label3, QRect(8, 8, 0, 0), QStringLiteral("Datos personales del usuario")},
        {Form1->Label1, QRect(64, 56, 0, 0), QStringLiteral("SEXO")},
        {Form1->ComboBox1, QRect(104, 56, 97, 21), {}},
        {Form1->Label2, QRect(312, 56, 0, 0), QStringLiteral("EDAD")},
        {Form1->SpinEdit1, QRect(352, 56, 57, 19), {}},
        {Form1->Label4, QRect(50, 104, 0, 0), QStringLiteral("ALTURA")},
        {Form1->Label5, QRect(176, 104, 0, 0), QStringLiteral("(cm)")},
        {Form1->SpinEdit2, QRect(104, 104, 65, 19), {}},
        {Form1->Label6, QRect(313, 104, 0, 0), QStringLiteral("PESO")},
        {Form1->Label7, QRect(416, 104, 0, 0), QStringLiteral("(Kg)")},
        {Form1->Edit1, QRect(352, 104, 57, 19), {}},
        {Form1->Label63, QRect(245, 144, 0, 0), QStringLiteral("PESO DESEADO")},
        {Form1->Label64, QRect(416, 144, 0, 0), QStringLiteral("(Kg)")},
        {Form1->Edit8, QRect(352, 144, 57, 19), {}},
        {Form1->Label39, QRect(32, 136, 0, 0), QStringLiteral("Energía G.R = 0 kcal")},
        {Form1->Label40, QRect(32, 152, 0, 0), QStringLiteral("I.M.C = 0")},
        {Form1->Label62, QRect(32, 168, 0, 0), QStringLiteral("Peso ideal = 0 (kg)")},
        {Form1->Memo2, QRect(8, 192, 489, 57), {}},
        {Form1->Label8, QRect(16, 264, 0, 0), QStringLiteral("Protección mediante contraseña")},
        {Form1->Label9, QRect(16, 288, 0, 0), QStringLiteral("NOMBRE DE USUARIO")},
        {Form1->Edit2, QRect(144, 288, 145, 19), {}},
        {Form1->Label10, QRect(296, 288, 0, 0), QStringLiteral("CONTRASEÑA")},
        {Form1->Edit3, QRect(376, 288, 121, 19), {}},
        {Form1->Button1, QRect(328, 336, 171, 25), QStringLiteral("Guardar los datos de usuario")},
    };
    const Caso actividad[] = {
        {Form1->Label43, QRect(8, 8, 0, 0), QStringLiteral("Cálculo de actividad semanal")},
        {Form1->Label44, QRect(8, 40, 0, 0), QStringLiteral("Actividad normal media")},
        {Form1->ComboBox3, QRect(152, 40, 129, 21), {}},
        {Form1->SpinEdit5, QRect(288, 40, 65, 19), {}},
        {Form1->Label51, QRect(360, 40, 0, 0), QStringLiteral("horas/semana")},
        {Form1->Label50, QRect(152, 64, 0, 0),
         QStringLiteral("Gasto energético (diario) = 0 kcal")},
        {Form1->Memo5, QRect(8, 88, 489, 49), {}},
        {Form1->Label45, QRect(8, 152, 0, 0),
         QStringLiteral("Ejercicios (gimnasio, etc.) que realiza durante la semana")},
        {Form1->ListView5, QRect(8, 176, 329, 89), {}},
        {Form1->Label48, QRect(352, 152, 0, 0), QStringLiteral("Actividad")},
        {Form1->ComboBox4, QRect(352, 168, 145, 21), {}},
        {Form1->Label46, QRect(352, 200, 0, 0), QStringLiteral("DURACIÓN")},
        {Form1->Label47, QRect(472, 200, 0, 0), QStringLiteral("(min)")},
        {Form1->SpinEdit4, QRect(416, 200, 49, 22), {}},
        {Form1->Button8, QRect(352, 240, 145, 25), QStringLiteral("Añadir actividad")},
        {Form1->Label49, QRect(8, 272, 0, 0),
         QStringLiteral("Gasto energético (diario) = 0 kcal")},
        {Form1->Memo4, QRect(8, 296, 489, 57), {}},
    };
    // The arrays differ in length and so in type; copying them into vectors lets both pages go
    // through one loop.
    for (const auto& [pagina, casos] :
         {std::pair{Form1->TabSheet2, std::vector<Caso>(std::begin(personal), std::end(personal))},
          std::pair{Form1->TabSheet5,
                    std::vector<Caso>(std::begin(actividad), std::end(actividad))}}) {
        for (const Caso& caso : casos) {
            const std::string nombre = caso.control->objectName().toStdString();
            // mapTo() gives the position within the page even if a control sits in a nested
            // container, where its own geometry would be relative to that container.
            EXPECT_EQ(caso.control->mapTo(pagina, QPoint(0, 0)), caso.lugar.topLeft()) << nombre;
            // A size of 0 x 0 in the table marks a label that must fit its text, so it is compared
            // with its size hint: a fixed number would depend on the font.
            if (caso.lugar.size().isEmpty())
                EXPECT_EQ(caso.control->size(), caso.control->sizeHint()) << nombre;
            else
                EXPECT_EQ(caso.control->size(), caso.lugar.size()) << nombre;
            EXPECT_EQ(texto_de(caso.control), caso.texto) << nombre;
        }
    }
    EXPECT_EQ(Form1->Label39->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(Form1->Label40->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(Form1->Label50->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(Form1->Label49->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // Flat fields; only the sex drop-down keeps its 3-D frame.
    EXPECT_FALSE(Form1->SpinEdit5->hasFrame());
    EXPECT_FALSE(Form1->Edit1->hasFrame());
    // 250 + 50 = 300 of the list's 329 pixels, so both columns fit without scrolling sideways.
    EXPECT_EQ(Form1->ListView5->header()->sectionSize(0), 250);
    EXPECT_EQ(Form1->ListView5->header()->sectionSize(1), 50);
}
