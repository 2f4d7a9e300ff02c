// A notice is shown and left to the operator: the caller, a run's loop among
// them, goes on at once, and no modal box stands above the window.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/ui/qt_dialogs.h"

namespace qv {
namespace {

TEST(QtNotice, ShowsWithoutWaitingAndGoesWhenClosed) {
    QWidget owner;
    owner.show();
    QtDialogs dialogs(&owner);
    dialogs.Notice("Quarvik can't load a .CNC file while a program is running.\r\nPlease stop.",
                   vbExclamation + vbOKOnly, "Quarvik Pro");
    // Back here without anyone pressing OK.
    QApplication::processEvents();
    const QList<QMessageBox*> boxes = owner.findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    QPointer<QMessageBox> box = boxes.front();
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(box->windowTitle(), "Quarvik Pro");
    EXPECT_EQ(box->text(), "Quarvik can't load a .CNC file while a program is running.\r\nPlease stop.");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    ASSERT_NE(box->button(QMessageBox::Ok), nullptr);

    box->button(QMessageBox::Ok)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

}  // namespace
}  // namespace qv
