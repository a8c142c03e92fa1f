// Today's date and the decimal separator come from the user's locale; tests
// fix both.
#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

namespace comedal {

// Today's date, and in the locale's short date format.
QDate fecha_hoy();
QString fecha_corta_hoy();
// Today as a day number of pesos.dat and diario.dat (days since 1970-01-01).
std::int32_t dia_hoy();
char separador_decimal();

namespace reloj_prueba {
// An invalid date goes back to the real clock.
void fijar_fecha(const QDate& fecha);
} // namespace reloj_prueba

} // namespace comedal
