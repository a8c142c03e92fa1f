#include "core/texto_qt.h"

#include <QStringDecoder>
#include <QList>
#include <QStringEncoder>

#include <algorithm>

namespace comedal {

// One converter each for the whole run: opening an ICU converter by name
// costs far more than converting a food name.
QString a_qstring(std::string_view cp1252)
{
    // Windows-1252 and Latin-1 differ only in 0x80-0x9F, so most names take
    // Qt's fast Latin-1 path.
    const bool latino = std::none_of(cp1252.begin(), cp1252.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 && byte <= 0x9F;
    });
    if (latino)
        return QString::fromLatin1(cp1252.data(), static_cast<qsizetype>(cp1252.size()));
    static QStringDecoder decodificador("windows-1252");
    return decodificador(QByteArrayView(cp1252.data(), static_cast<qsizetype>(cp1252.size())));
}

std::string a_cp1252(const QString& texto)
{
    static QStringEncoder codificador("windows-1252");
    QByteArray bytes = codificador(texto);
    if (bytes.contains('\x1A')) {
        // The encoder writes 0x1A, an invisible control byte, for what it
        // cannot write; one byte stands for each character.
        qsizetype i = 0;
        for (const uint caracter : texto.toUcs4()) {
            if (i < bytes.size() && bytes[i] == '\x1A' && caracter != 0x1A)
                bytes[i] = '?';
            ++i;
        }
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace comedal
