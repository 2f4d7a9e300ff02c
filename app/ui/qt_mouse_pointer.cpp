#include "app/ui/qt_mouse_pointer.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/mouse_pointer.h"

namespace qv {
namespace {
bool gInstalled = false;
bool gWaitShown = false;  // our override cursor is on Qt's stack
int gModalDepth = 0;

void ShowPointer(int pointer) {
    const bool wanted = gInstalled && pointer == vbHourglass && gModalDepth == 0;
    if (wanted == gWaitShown) return;
    if (wanted) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else QGuiApplication::restoreOverrideCursor();
    gWaitShown = wanted;
}
}  // namespace

void InstallQtMousePointer() {
    gInstalled = true;
    SetMousePointerSink(&ShowPointer);
    ShowPointer(GetMousePointer());
}

void RemoveQtMousePointer() {
    gInstalled = false;
    SetMousePointerSink({});
    ShowPointer(vbDefault);
}

ArrowWhileModal::ArrowWhileModal() {
    ++gModalDepth;
    ShowPointer(GetMousePointer());
}

ArrowWhileModal::~ArrowWhileModal() {
    --gModalDepth;
    ShowPointer(GetMousePointer());
}

}  // namespace qv
