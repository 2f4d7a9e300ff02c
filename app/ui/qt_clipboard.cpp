#include "app/ui/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/ui/windows1252.h"

namespace qv {

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::SetText(const std::string& text) { QGuiApplication::clipboard()->setText(FromWindows1252(text)); }

// Other programs put lines ended by LF alone; the editor's lines end with CR LF.
std::string QtClipboard::GetText() {
    QString text = QGuiApplication::clipboard()->text();
    text.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    return ToWindows1252(text);
}

}  // namespace qv
