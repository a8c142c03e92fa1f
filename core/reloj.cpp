/*
 * Today's date comes from the system clock unless a valid date has been fixed in one
 * function-local static, and the short text and the day number both start from it.
 */
#include "core/reloj.h"

#include "user/pesos.h"

#include <QLocale>

namespace comedal {

namespace {

QDate& fecha_fijada()
{
    static QDate fecha;
    return fecha;
}

} // namespace

QDate fecha_hoy()
{
    return fecha_fijada().isValid() ? fecha_fijada() : QDate::currentDate();
}

QString fecha_corta_hoy()
{
    return QLocale().toString(fecha_hoy(), QLocale::ShortFormat);
}

std::int32_t dia_hoy()
{
    return *dia_de_fecha(fecha_hoy().toString(Qt::ISODate).toStdString());
}

char separador_decimal()
{
    const QString punto = QLocale().decimalPoint();
    // A separator longer than one UTF-16 unit or outside ASCII gives a point, since the result is
    // one char.
    return punto.size() == 1 && punto.at(0).unicode() < 0x80 ? punto.at(0).toLatin1() : '.';
}

namespace reloj_prueba {

void fijar_fecha(const QDate& fecha)
{
    fecha_fijada() = fecha;
}

} // namespace reloj_prueba

} // namespace comedal
