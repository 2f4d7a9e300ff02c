/*
 * Checks the scan window's fixed texts and geometry, then calls the library's own entry points
 * with the Qt windows installed. Those calls do not return while a message box is up, so a timer
 * inside the test answers each box and notes what was on the screen at that moment. The recorded
 * texts and window states are compared once the call has returned its error code.
 */
#include "libs/qblink/ui/check_devices_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdlib>

#include "libs/qblink/qblink.h"

namespace qv {
namespace {

TEST(CheckDevicesWindow, CaptionLabelsAndLayout) {
    CheckDevicesWindow window;
    EXPECT_EQ(window.windowTitle(), "Check Devices");
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.size(), QSize(318, 144));
    EXPECT_EQ(window.deviceMessage()->text(), "Checking for active devices.  Please wait!");
    EXPECT_TRUE(window.deviceMessage()->wordWrap());
    EXPECT_EQ(window.deviceCount()->text(), "Number of Devices Found: ");
    EXPECT_EQ(window.devCnt()->text(), "0");
    EXPECT_EQ(window.devCnt()->geometry(), QRect(235, 95, 41, 18));
    EXPECT_TRUE(window.devCnt()->alignment() & Qt::AlignRight);
    EXPECT_EQ(window.devCnt()->font().pixelSize(), 16);
    // The text goes in as given, with its leading blanks kept.
    window.SetCount("  3");
    EXPECT_EQ(window.devCnt()->text(), "  3");
}

// Dismisses every message box that opens, keeping its text.
class BoxAnswerer {
public:
    BoxAnswerer() {
        timer_.setInterval(5);
        // A modal box runs its own event loop, so this timer still fires while the library call is
        // blocked. A tick with no message box up does nothing.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texts.push_back(box->text());
            // Sampled before accept(), because the library call goes on once the box closes.
            // Without a scan window the null pointer gives false.
            windowOpen.push_back(CurrentCheckDevicesWindow() && CurrentCheckDevicesWindow()->isVisible());
            box->accept();
        });
        timer_.start();
    }
    QStringList texts;
    std::vector<bool> windowOpen;

private:
    QTimer timer_;
};

TEST(QblinkWindows, TheLibrarysMessagesAndScanWindowShowInQt) {
    ASSERT_TRUE(InstallQblinkWindows());
    BoxAnswerer answerer;

    // A rate change before any scan.
    int32_t port = 0;
    const unsigned char address = 1;
    EXPECT_EQ(qbXmitPacket("~1", &address, &port), -200);
    EXPECT_EQ(answerer.texts, QStringList{"Baud rate cannot be changed.\n\rMust call qbCheckDevices() first."});

    // A scan on a port that cannot be opened ends at its first send, with
    // the window up while its boxes show.
    ::setenv("QVKWN_COM1", "/nonexistent/tty", 1);
    // Drops the rate-change box, so that index 0 is the scan's first box in both lists.
    answerer.texts.clear();
    answerer.windowOpen.clear();
    int32_t presence[129];
    int32_t count = 0, queue = 1024;
    char message[100] = {};
    EXPECT_EQ(qbCheckDevices(presence, &port, &count, message, &queue), -3);
    ::unsetenv("QVKWN_COM1");
    const QString notOpen = "Selected COM port not open.\n\rInitialize comm port.";
    EXPECT_EQ(answerer.texts, (QStringList{notOpen, notOpen}));
    EXPECT_EQ(answerer.windowOpen, (std::vector<bool>{true, true}));
    // Closed at the end, and gone once the event loop has run.
    QPointer<CheckDevicesWindow> window = CurrentCheckDevicesWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    // A deferred delete waits for the event loop, which the test does not run here; sending that
    // event type by hand carries it out, and the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);

    qbSetUiHooks(nullptr);
}

}  // namespace
}  // namespace qv
