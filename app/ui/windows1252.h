#pragma once
// The program's text is Windows-1252 bytes; Qt speaks Unicode.
#include <QString>
#include <string>

namespace qv {

QString FromWindows1252(const std::string& bytes);
// Characters outside Windows-1252 become "?".
std::string ToWindows1252(const QString& text);

}  // namespace qv
