/*
 * Tests the syntax error window in its modal loop: a zero-delay timer set before the blocking call
 * acts once events are processed, and the checks run after the window closes.
 */
#include "app/mainwin/ui/syntax_error_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/interp/state.h"
#include "app/prompts/syntax_error_dialog.h"
#include "app/screen.h"
#include "tests/support/installed.h"

namespace qv {
namespace {

TEST(SyntaxErrorWindow, ShowsTheMessageAsPlainTextWithItsButtons) {
    SyntaxErrorWindow window;
    EXPECT_EQ(window.windowTitle(), "Syntax Error");
    EXPECT_EQ(window.continueButton()->text(), "&Continue Program");
    EXPECT_EQ(window.stopButton()->text(), "&Stop Program");
    EXPECT_EQ(window.cancelCheckingButton()->text(), " Continue Without   Error Checking");

    // Starts true so that the check below fails if the timer's callback never runs.
    bool enabledWhileShown = true;
    QString shown;
    QTimer::singleShot(0, &window, [&] {
        enabledWhileShown = window.cancelCheckingButton()->isEnabled();
        shown = window.messageLabel()->text();
        window.continueButton()->click();
    });
    // Byte B0 must come out as the degree sign U+00B0 and each CR LF as a single line feed.
    window.ShowModal("Line #:  12\r\nG01 X<b>1\xb0\r\n\r\nUnknown word", false);
    EXPECT_FALSE(enabledWhileShown);
    EXPECT_EQ(shown, QString::fromUtf8("Line #:  12\nG01 X<b>1\u00b0\n\nUnknown word"));
    EXPECT_EQ(window.messageLabel()->textFormat(), Qt::PlainText);
}

TEST(SyntaxErrorWindow, EachWayOfClosingLeavesItsAnswer) {
    struct Case {
        const char* name;
        int button;  // 0 continue, 1 stop, 2 continue without checking, 3 close box
        int16_t answer;
    } cases[] = {
        {"continue", 0, 6},
        {"stop", 1, 7},
        {"without checking", 2, 2},
        {"close box", 3, 6},
    };
    for (const Case& c : cases) {
        SyntaxErrorWindow window;
        // Declared after the window, so it is destroyed before it.
        test::Installed installed(gScreen.syntaxError, window);
        QTimer::singleShot(0, &window, [&] {
            if (c.button == 0) window.continueButton()->click();
            else if (c.button == 1) window.stopButton()->click();
            else if (c.button == 2) window.cancelCheckingButton()->click();
            else window.reject();
        });
        // No case expects 0, so a window that leaves no answer fails.
        gInterp.DialogAnswer = 0;
        // Passes true because QAbstractButton::click() does nothing on a disabled button, which
        // the third case must press.
        ShowSyntaxErrorWindow("X[1/0]", true);
        EXPECT_EQ(gInterp.DialogAnswer, c.answer) << c.name;
    }
}

}  // namespace
}  // namespace qv
