#include "core/texto_qt.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace comedal {

QString a_qstring(std::string_view cp1252)
{
    QStringDecoder decodificador("windows-1252");
    return decodificador(QByteArrayView(cp1252.data(), static_cast<qsizetype>(cp1252.size())));
}

std::string a_cp1252(const QString& texto)
{
    QStringEncoder codificador("windows-1252");
    const QByteArray bytes = codificador(texto);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace comedal
