/*
 * Checks the statistics page of the main window: the averages and daily balance worked out from
 * the stored days, and the weight forecast painted from them. The fixture opens the window, sets
 * weights and energy by hand and enters the page; dias then fills the stored days and
 * recalculates. The tests read the labels, the pixels of PaintBox2 and the horizon in ScrollBar1,
 * which they change by mouse and keyboard.
 */
#include "ayuda_gui.h"

#include "core/widgets.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace comedal;
using namespace comedal::prueba;

namespace {

// Starts the tests from one known person: 80 now, 70 desired, 67 ideal, and 2000 kcal recommended
// a day. The expected balances and pixel rows follow from these numbers.
class Estadistica : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        poner_bda("Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n");
        abrir();
        Form1->Timer1->stop();
        entrar_como();
        // No sex chosen: the forecast keeps the resting energy, and the level
        // "ninguna" makes the expenditure 2000 kcal, computed as the focus
        // enters the page.
        Modelo& m = Form1->modelo();
        // Set before the focus moves to the page, because entering it triggers the calculation
        // that reads them.
        m.peso_actual = 80;
        m.peso_deseado = 70;
        m.peso_ideal = 67;
        m.energia_reposo = 2000;
        Form1->PageControl1->setCurrentIndex(5);
        Form1->ListView6->setFocus(Qt::MouseFocusReason);
        // A failure here keeps the test body from running, since its expected numbers rest on
        // these two values.
        ASSERT_EQ(m.gasto_actividad, 2000);
        ASSERT_EQ(m.energia_recomendada, 2000);
    }

    // A day of `energia` kcal stored in every slot used.
    void dias(std::initializer_list<std::int32_t> energias)
    {
        // Slots after the given ones are left alone, so a second call with as many values replaces
        // the first.
        Modelo& m = Form1->modelo();
        std::size_t i = 0;
        for (std::int32_t e : energias)
            m.base_semanal[i++] = {"d" + std::to_string(i), e, 10, 20, 30};
        // The next free slot, wrapping to 0 when the week is full. It has to be set before the
        // calculation below.
        m.siguiente_dia = static_cast<std::int32_t>(i % dias_semana);
        Form1->calcular_estadistica();
    }
};

} // namespace

TEST_F(Estadistica, ControlesEnSuSitio)
{
    struct Caso {
        QWidget* control;
        QRect lugar;
    };
    const Caso casos[] = {
        {Form1->ListView6, {8, 64, 345, 113}}, {Form1->PaintBox2, {8, 192, 489, 137}},
        {Form1->ScrollBar1, {8, 328, 489, 16}}, {Form1->SpinEdit6, {168, 352, 49, 19}},
        {Form1->Button9, {336, 352, 155, 17}},  {Form1->Label61, {368, 152, 120, 18}},
    };
    // Positions are mapped to the page, so a control may sit inside another container and still be
    // compared.
    for (const Caso& c : casos)
        EXPECT_EQ(QRect(c.control->mapTo(Form1->TabSheet6, QPoint()), c.control->size()),
                  c.lugar)
            << c.control->objectName().toStdString();
    // Entering the page has computed an empty base.
    EXPECT_EQ(Form1->Label57->text(), QStringLiteral("Energía = 0/2000 (kcal)"));
    // Nothing eaten against 2000 recommended gives 0 - 2000.
    EXPECT_EQ(Form1->Label61->text(), QStringLiteral("-2000 (kcal)/día"));
    EXPECT_EQ(Form1->Button9->text(), QStringLiteral("Calcular peso de equilibrio"));
    EXPECT_EQ(Form1->ScrollBar1->value(), 7);
    EXPECT_EQ(Form1->SpinEdit6->value(), 30);
    const QStringList columnas = {QStringLiteral("Fecha"), QStringLiteral("Energía(kcal)"),
                                  QStringLiteral("Grasas(gr)"), QStringLiteral("Proteinas(gr)"),
                                  QStringLiteral("Carbohidratos(gr)")};
    for (int i = 0; i < columnas.size(); ++i)
        EXPECT_EQ(Form1->ListView6->headerItem()->text(i), columnas[i]);
}

TEST_F(Estadistica, MediasColoresYBalance)
{
    // The average is 6002 / 3 = 2000.67, shown without its decimals as 2000. The balance uses the
    // whole number too and gives 0, yet the energy label is red.
    dias({2000, 2001, 2001});
    EXPECT_EQ(Form1->ListView6->topLevelItemCount(), 3);
    EXPECT_EQ(Form1->Label57->text(), QStringLiteral("Energía = 2000/2000 (kcal)"));
    EXPECT_EQ(Form1->Label57->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Form1->Label58->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(Form1->Label61->text(), QStringLiteral("0 (kcal)/día"));
}

TEST_F(Estadistica, BorrarUnDiaConElMenu)
{
    dias({1000, 2000, 3000});
    QTreeWidgetItem* primero = Form1->ListView6->topLevelItem(0);
    // The menu is opened over the middle of the first row, so the deletion applies to that day.
    ASSERT_TRUE(menu_contextual(Form1->ListView6,
                                Form1->ListView6->visualItemRect(primero).center(),
                                Form1->Eliminardadelabase1));
    ASSERT_EQ(Form1->ListView6->topLevelItemCount(), 2);
    EXPECT_EQ(Form1->ListView6->topLevelItem(0)->text(1), QStringLiteral("2000"));
    // One day fewer moves the next slot back from 3 to 2, and the average becomes (2000 + 3000) /
    // 2 = 2500.
    EXPECT_EQ(Form1->modelo().siguiente_dia, 2);
    EXPECT_EQ(Form1->Label57->text(), QStringLiteral("Energía = 2500/2000 (kcal)"));
}

TEST_F(Estadistica, ElPronosticoSePinta)
{
    dias({2000});  // balance 0: the weight stays at 80
    const QImage caja = Form1->PaintBox2->grab().toImage();
    // The ideal weight, 67, lies on row 68, and one kilo is one pixel: 80 is 13 rows above it and
    // 70 is 3 rows above.
    const int medio = 137 / 2;                 // the ideal weight's row
    const int y_actual = medio + 67 - 80;      // 55
    const int y_deseado = medio + 67 - 70;     // 65
    EXPECT_EQ(caja.pixelColor(1, 30), QColor(128, 128, 128));     // frame
    EXPECT_EQ(caja.pixelColor(300, 100), QColor(Qt::black));       // inside
    EXPECT_EQ(caja.pixelColor(300, medio), QColor(192, 220, 192));  // ideal line
    EXPECT_EQ(caja.pixelColor(300, y_deseado), QColor(0, 0, 255));  // desired line
    EXPECT_EQ(caja.pixelColor(300, y_actual), QColor(Qt::white));   // level trend
    EXPECT_EQ(caja.pixelColor(40, 20), QColor(255, 0, 255));        // month grid
    // Horizon 7, step 10: only day 0 is sampled, at x 0.
    EXPECT_EQ(caja.pixelColor(0, 120), QColor(0, 255, 255));
    EXPECT_EQ(Form1->modelo().peso_final, 80);
}

// The expected days agree with x * horizon / 489, the width of the box, rounded: 244 * 30 / 489 is
// 14.97, so day 15, and 488 * 720 / 489 is 718.5, so day 719.
TEST_F(Estadistica, ClicEnLaCajaPideUnDia)
{
    dias({2000});
    Form1->ScrollBar1->setValue(30);
    QTest::mouseClick(Form1->PaintBox2, Qt::LeftButton, Qt::NoModifier, QPoint(244, 60));
    EXPECT_EQ(Form1->SpinEdit6->value(), 15);
    // A red line now stands on day 15, at x 244.
    const QImage caja = Form1->PaintBox2->grab().toImage();
    EXPECT_EQ(caja.pixelColor(244, 130), QColor(255, 0, 0));
    Form1->ScrollBar1->setValue(720);
    QTest::mouseClick(Form1->PaintBox2, Qt::LeftButton, Qt::NoModifier, QPoint(488, 60));
    EXPECT_EQ(Form1->SpinEdit6->value(), 719);
    // Day 0 is held at the field's minimum.
    QTest::mouseClick(Form1->PaintBox2, Qt::LeftButton, Qt::NoModifier, QPoint(0, 60));
    EXPECT_EQ(Form1->SpinEdit6->value(), 1);
}

// Intake equal to expenditure keeps the weight at 80, so a balance is found.
TEST_F(Estadistica, PesoDeEquilibrio)
{
    dias({2000});
    clic(Form1->Button9);
    EXPECT_EQ(textos().last(), QStringLiteral("Su peso de equilibrio es 80Kg"));
    EXPECT_EQ(Form1->ScrollBar1->value(), 397);
    EXPECT_EQ(Form1->modelo().peso_final, 80);

    // Replaces the earlier day with a surplus of 2000 kcal, too much for the weight to settle; the
    // horizon then ends at 720.
    dias({4000});
    clic(Form1->Button9);
    EXPECT_EQ(textos().last(),
              QStringLiteral("Ha sido imposible determinar su peso de equilibrio.\r"
                             "Posiblemente no se halle dentro de los dos próximos años."));
    EXPECT_EQ(Form1->ScrollBar1->value(), 720);
}

TEST_F(Estadistica, ElTabuladorRecorreLaPestanaEnSuOrden)
{
    // The walk starts from the day list, which is therefore not in the expected order itself.
    const QList<QWidget*> orden = {Form1->SpinEdit6, Form1->ScrollBar1, Form1->Button9};
    EXPECT_EQ(tabular(Form1->ListView6, orden), nombres(orden));
}

TEST_F(Estadistica, LasFlechasMuevenElHorizonteUnDiaDesdeElTeclado)
{
    // The bar is reached with Tab, so the arrows below act on a focus obtained from the keyboard.
    ASSERT_EQ(tabular(Form1->SpinEdit6, {Form1->ScrollBar1}), QStringList{"ScrollBar1"});
    // The second step to the left from 7 changes nothing, because 7 is the shortest horizon.
    const struct {
        Qt::Key tecla;
        int horizonte;
    } pasos[] = {{Qt::Key_Right, 8}, {Qt::Key_Right, 9}, {Qt::Key_Left, 8},
                 {Qt::Key_Left, 7}, {Qt::Key_Left, 7}};
    for (const auto& paso : pasos) {
        // Sent to whatever has the focus, so the test also fails if an arrow moves the focus off
        // the bar.
        QTest::keyClick(QApplication::focusWidget(), paso.tecla);
        EXPECT_EQ(Form1->ScrollBar1->value(), paso.horizonte);
    }
}
