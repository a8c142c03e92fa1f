// The one place where Windows-1252 bytes of the model meet Qt's strings.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace comedal {

QString a_qstring(std::string_view cp1252);
// Characters with no Windows-1252 byte become '?'.
std::string a_cp1252(const QString& texto);

} // namespace comedal
