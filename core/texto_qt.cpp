#include "core/texto_qt.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace comedal {

// One converter each for the whole run: opening an ICU converter by name
// costs far more than converting a food name.
QString a_qstring(std::string_view cp1252)
{
    static QStringDecoder decodificador("windows-1252");
    return decodificador(QByteArrayView(cp1252.data(), static_cast<qsizetype>(cp1252.size())));
}

std::string a_cp1252(const QString& texto)
{
    static QStringEncoder codificador("windows-1252");
    const QByteArray bytes = codificador(texto);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace comedal
