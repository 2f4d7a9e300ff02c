/*
 * Checks the texts of the communication error window, its skip box, and the choice its modal call
 * returns for each way of closing it.
 */
#include "app/mainwin/ui/qb710_comm_error_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace qv {
namespace {

TEST(QB710CommErrorWindow, ShowsItsTextsAndTheBoxDisablesRetry) {
    QB710CommErrorWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "QB710 Communication");
    QStringList lines;
    for (auto* label : window.findChildren<QLabel*>()) lines << label->text();
    // The order counts as well as the wording: the labels are compared in the sequence
    // findChildren gives them.
    EXPECT_EQ(lines, (QStringList{"The QB710 does not appear to be online.",
                                  "Make sure your QB710 controller is turned on.",
                                  "Make sure the correct communications cable", "is plugged in."}));
    EXPECT_EQ(window.retryButton()->text(), "&Retry Controller");
    EXPECT_EQ(window.continueButton()->text(), "&Continue Offline");

    QTest::mouseClick(window.skipBox(), Qt::LeftButton);
    EXPECT_TRUE(window.skipBox()->isChecked());
    EXPECT_FALSE(window.retryButton()->isEnabled());
    // The second click unticks the box, which must bring Retry back.
    QTest::mouseClick(window.skipBox(), Qt::LeftButton);
    EXPECT_TRUE(window.retryButton()->isEnabled());
}

// Skip followed by retry is no case here, because ticking the box disables that button and a click
// on it would do nothing.
TEST(QB710CommErrorWindow, ButtonsAndCloseBoxReportHowItClosed) {
    struct Case {
        const char* name;
        bool tickSkip;
        int button;  // 0 retry, 1 continue, 2 close box
        CommErrorClose closedBy;
    } cases[] = {
        {"retry", false, 0, CommErrorClose::Retry},
        {"continue", false, 1, CommErrorClose::ContinueOffline},
        {"close box", false, 2, CommErrorClose::CloseBox},
        {"skip then continue", true, 1, CommErrorClose::ContinueOffline},
    };
    for (const auto& c : cases) {
        // A new window for each case keeps a tick from carrying over into the next.
        QB710CommErrorWindow window;
        // Queued before ShowModal blocks, so it runs inside the window's own loop and ends it.
        QTimer::singleShot(0, &window, [&] {
            if (c.tickSkip) window.skipBox()->setChecked(true);
            if (c.button == 0) window.retryButton()->click();
            else if (c.button == 1) window.continueButton()->click();
            else window.reject();
        });
        QB710CommErrorChoice choice = window.ShowModal();
        EXPECT_EQ(choice.closedBy, c.closedBy) << c.name;
        // The tick is reported separately from the way of closing: continuing offline gives either
        // value.
        EXPECT_EQ(choice.skipChecking, c.tickSkip) << c.name;
    }
}

}  // namespace
}  // namespace qv
