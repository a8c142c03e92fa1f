#include "core/reloj.h"

#include <QLocale>

namespace comedal {

namespace {

QDate& fecha_fijada()
{
    static QDate fecha;
    return fecha;
}

} // namespace

QString fecha_corta_hoy()
{
    const QDate hoy = fecha_fijada().isValid() ? fecha_fijada() : QDate::currentDate();
    return QLocale().toString(hoy, QLocale::ShortFormat);
}

char separador_decimal()
{
    const QString punto = QLocale().decimalPoint();
    return punto.size() == 1 && punto.at(0).unicode() < 0x80 ? punto.at(0).toLatin1() : '.';
}

namespace reloj_prueba {

void fijar_fecha(const QDate& fecha)
{
    fecha_fijada() = fecha;
}

} // namespace reloj_prueba

} // namespace comedal
