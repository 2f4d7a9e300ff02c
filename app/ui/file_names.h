#pragma once
// File names between Qt and the program. A path is the file system's bytes,
// taken as they are at every entry (dialogs, command line, drops, hand-over,
// recent files); Windows-1252 is for the program's text only. The window
// shows text through DisplayText, which knows both.
#include <QString>
#include <string>

namespace qv {

// A path from Qt (a dialog, a drop) as the file system's bytes, and back.
std::string PathFromQt(const QString& path);
QString PathToQt(const std::string& path);

// Text the window shows (captions, labels, messages): bytes that read as
// UTF-8 (a file name outside ASCII, alone or inside a message) are shown as
// UTF-8; the program's own text as Windows-1252.
QString DisplayText(const std::string& bytes);

}  // namespace qv
