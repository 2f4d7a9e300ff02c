/*
 * Answers the modal tool length window twice from a timer queued before it opens. Tool 100 is
 * refused and tool 4 accepted within one showing. The length travels from gLink.mzpos through the
 * loaded dialog into gParams.ToolLength.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/config/state.h"
#include "app/link/state.h"
#include "app/machine/set_tool_length.h"
#include "app/machine/state.h"
#include "app/machine/ui/set_tool_length_window.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv {
namespace {

// The window shows the length to be stored; a typed tool number with OK
// stores it and closes, a number the dialog refuses keeps it open.
TEST(SetToolLengthWindow, StoresTheTypedToolsLengthOnOk) {
    test::ResetProgramState();
    test::RecordingScreen screen;
    SetToolLengthWindow window;
    EXPECT_EQ(window.windowTitle(), "Length of Tool");
    gParams.Units = "I";
    gMachine.CurrentTool = 1;
    gLink.mzpos = 0.75f;
    SetToolLengthDialog d;
    d.Load();
    QString message;
    bool openAfterRefusal = false;
    QTimer::singleShot(0, &window, [&] {
        message = window.message()->text();
        // Selected so that the typed digits replace what the box holds; without this on the second
        // try, 4 would join the refused 100.
        window.toolNumber()->selectAll();
        QTest::keyClicks(window.toolNumber(), "100");
        window.okButton()->click();
        // Read between the two clicks, since the second OK closes the window before ShowModal
        // returns.
        openAfterRefusal = window.isVisible();
        window.toolNumber()->selectAll();
        QTest::keyClicks(window.toolNumber(), "4");
        window.okButton()->click();
    });
    window.ShowModal(d);
    EXPECT_EQ(message, "The length will be set to  0.7500 inches.");
    EXPECT_TRUE(openAfterRefusal) << "tool 100 is out of range";
    EXPECT_FLOAT_EQ(gParams.ToolLength[4], 0.75f);
    EXPECT_EQ(gParams.SetupChanged, -1);
    test::ResetProgramState();
}

}  // namespace
}  // namespace qv
