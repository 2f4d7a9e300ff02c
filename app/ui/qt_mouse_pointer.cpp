/*
 * Derives the wait cursor from three shared values: whether a pointer view lives, the program's
 * pointer setting and the number of open modal boxes. Whatever changes one of them calls
 * ShowPointer afterwards.
 */
#include "app/ui/qt_mouse_pointer.h"

#include <QCursor>
#include <QGuiApplication>

#include "app/screen.h"

namespace qv {
namespace {
bool gPointerShown = false;  // a QtMousePointer lives
bool gWaitShown = false;     // our override cursor is on Qt's stack
int gModalDepth = 0;

void ShowPointer() {
    const bool wanted = gPointerShown && GetMousePointer() == vbHourglass && gModalDepth == 0;
    // Qt stacks override cursors, so each one set needs exactly one restore.
    if (wanted == gWaitShown) return;
    if (wanted) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else QGuiApplication::restoreOverrideCursor();
    gWaitShown = wanted;
}
}  // namespace

QtMousePointer::QtMousePointer() {
    gPointerShown = true;
    ShowPointer();
}

QtMousePointer::~QtMousePointer() {
    gPointerShown = false;
    ShowPointer();
}

void QtMousePointer::MousePointerChanged() { ShowPointer(); }

ArrowWhileModal::ArrowWhileModal() {
    ++gModalDepth;
    ShowPointer();
}

ArrowWhileModal::~ArrowWhileModal() {
    --gModalDepth;
    ShowPointer();
}

}  // namespace qv
