/*
 * Checks that the hourglass is shown as Qt's application-wide override cursor, gives way to the
 * arrow while a message box is open, and leaves no override behind once the pointer object is
 * destroyed.
 */
#include "app/ui/qt_mouse_pointer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTimer>
#include <memory>

#include "app/screen.h"
#include "app/ui/qt_dialogs.h"
#include "tests/support/installed.h"

namespace qv {
namespace {

Qt::CursorShape Shown() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

TEST(QtMousePointer, HourglassIsTheOverrideCursorAndABoxShowsTheArrow) {
    auto pointer = std::make_unique<QtMousePointer>();
    auto installed = std::make_unique<test::Installed<MousePointer>>(gScreen.mousePointer, *pointer);
    SetMousePointer(vbHourglass);
    EXPECT_EQ(Shown(), Qt::WaitCursor);

    QtDialogs dialogs;
    Qt::CursorShape duringBox = Qt::WaitCursor;
    // MsgBox does not return until its box is closed, so the timer is queued first: it fires in
    // the box's own event loop, notes the cursor there and accepts the box.
    QTimer::singleShot(0, [&] {
        duringBox = Shown();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->accept();
    });
    dialogs.MsgBox("Reconnect?", vbOKOnly, "QB710 Reconnected");
    EXPECT_EQ(duringBox, Qt::ArrowCursor);
    EXPECT_EQ(Shown(), Qt::WaitCursor);

    SetMousePointer(vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Set again so that destroying the pointer below has an override to remove.
    SetMousePointer(vbHourglass);
    installed.reset();
    pointer.reset();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetMousePointer(vbDefault);
}

}  // namespace
}  // namespace qv
