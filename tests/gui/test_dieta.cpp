#include "ayuda_gui.h"

#include "core/widgets.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace comedal;
using namespace comedal::prueba;

namespace {

class CajaDeAlimentos : public VentanaPrueba {
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        QFile incluida(QStringLiteral(COMEDAL_ASSETS "/bda.dat"));
        ASSERT_TRUE(incluida.open(QIODevice::ReadOnly));
        const QByteArray bytes = incluida.readAll();
        poner_bda(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        abrir();
        Form1->Timer1->stop();
        Form1->PageControl1->setCurrentIndex(4);
    }

    QStringList ofrecidos() const
    {
        QStringList lista;
        for (int i = 0; i < Form1->ComboBox2->count(); ++i)
            lista.append(Form1->ComboBox2->itemText(i));
        return lista;
    }

    void escribir(const QString& texto)
    {
        Form1->ComboBox2->clear();
        Form1->ComboBox2->poner_texto(QString());
        teclear(Form1->ComboBox2, texto);
    }
};

} // namespace

TEST_F(CajaDeAlimentos, EncuentraLoQueUnaPersonaTeclea)
{
    struct Caso {
        QString tecleado;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("tortilla"), QStringLiteral("Tortilla de patatas")},
        {QStringLiteral("jamon"), QStringLiteral("Jamón serrano")},
        {QStringLiteral("cafe con"), QStringLiteral("Café con leche")},
        {QStringLiteral("paella"), QStringLiteral("Paella valenciana")},
        {QStringLiteral("gazpacho"), QStringLiteral("Gazpacho")},
        {QStringLiteral("platano"), QStringLiteral("Plátanos")},
    };
    for (const Caso& caso : casos) {
        escribir(caso.tecleado);
        EXPECT_TRUE(ofrecidos().contains(caso.esperado))
            << caso.tecleado.toStdString() << " ofrece " << ofrecidos().join(", ").toStdString();
        EXPECT_EQ(Form1->ComboBox2->texto(), caso.tecleado);
    }
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(CajaDeAlimentos, LaListaVaEnOrdenAlfabeticoYSinRepetidos)
{
    escribir(QStringLiteral("cafe con"));
    QStringList lista = ofrecidos();
    ASSERT_GE(lista.size(), 3);
    for (int i = 1; i < lista.size(); ++i)
        EXPECT_LT(QString::compare(lista[i - 1], lista[i], Qt::CaseInsensitive), 0)
            << lista.join(", ").toStdString();
    // Each key release searches again; nothing is offered twice.
    EXPECT_EQ(lista.removeDuplicates(), 0);
    // Earlier suggestions stay while more is typed.
    teclear(Form1->ComboBox2, QStringLiteral(" leche"));
    EXPECT_EQ(ofrecidos(), lista);
}

TEST_F(CajaDeAlimentos, ConMenosDeTresLetrasNoOfreceNada)
{
    escribir(QStringLiteral("pa"));
    EXPECT_TRUE(ofrecidos().isEmpty());
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(CajaDeAlimentos, SinCoincidenciasAvisaYVaciaLaCaja)
{
    escribir(QStringLiteral("tortilla"));
    ASSERT_FALSE(ofrecidos().isEmpty());
    dialogos_prueba::limpiar();
    Form1->ComboBox2->poner_texto(QString());
    teclear(Form1->ComboBox2, QStringLiteral("zzz"));
    ASSERT_EQ(cajas().size(), 1);
    ASSERT_FALSE(cajas().isEmpty());
    EXPECT_EQ(cajas()[0].texto, QStringLiteral("No se ha encontrado ningún elemento que coincida."));
    EXPECT_EQ(cajas()[0].titulo, QStringLiteral("Comedal"));
    EXPECT_TRUE(Form1->ComboBox2->texto().isEmpty());
    EXPECT_TRUE(ofrecidos().isEmpty());
}

TEST_F(CajaDeAlimentos, ClicEnLaAyudaLlevaALaCajaDeAlimentos)
{
    clic(Form1->Memo3->viewport());
    EXPECT_EQ(QApplication::focusWidget(), Form1->ComboBox2);
    EXPECT_EQ(Form1->Memo3->toPlainText().split(QLatin1Char('\n')).size(), 13);
}

TEST_F(CajaDeAlimentos, LasSugerenciasNuevasSeIntercalanConLasAnteriores)
{
    escribir(QStringLiteral("tortilla"));
    const QStringList tortillas = ofrecidos();
    Form1->ComboBox2->poner_texto(QString());
    teclear(Form1->ComboBox2, QStringLiteral("jamon"));
    const QStringList lista = ofrecidos();
    for (const QString& nombre : tortillas)
        EXPECT_TRUE(lista.contains(nombre)) << nombre.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("Jamón serrano")));
    EXPECT_LT(lista.indexOf(QStringLiteral("Jamón serrano")),
              lista.indexOf(QStringLiteral("Tortilla de patatas")));
    for (int i = 1; i < lista.size(); ++i)
        EXPECT_LT(QString::compare(lista[i - 1], lista[i], Qt::CaseInsensitive), 0);
    EXPECT_EQ(Form1->ComboBox2->texto(), QStringLiteral("jamon"));
}
