/*
 * Drives the main window's key and mouse handlers directly and checks what they leave in the
 * global program state. Key handlers take their arguments by reference, so a swallowed key shows
 * as a zero written back, and the recording screen counts the pauses shown. Mouse and startup
 * chords carry no arguments: the tests put the held keys into the shared platform state first,
 * then read the trace and tracking flags. Pause answers must be scripted before the key that uses
 * them.
 */
#include "app/mainwin/keys_and_mouse.h"

#include <gtest/gtest.h>

#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/manual/state.h"
#include "platform/keys.h"
#include "platform/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

using Act = test::RecordingKeyPauseView::Act;

class KeysAndMouse : public ::testing::Test {
protected:
    // Runs after the fixture's members are constructed, so the reset happens with the test clock
    // and screen already in place.
    void SetUp() override { test::ResetProgramState(); }
    void Hold(std::initializer_list<int> keys) {
        // Each call replaces the whole set of held keys, so Hold({}) releases everything.
        gPlatform.KeyStates.clear();
        for (int k : keys) SetKeyState(k, kKeyDown);
    }
    test::TempFolder folder;
    test::TestClock clock;
    test::RecordingScreen screen;
};

TEST_F(KeysAndMouse, DuringARunTheListedKeysAreSwallowedAndPause) {
    struct Case {
        int key;
        bool swallowed;
    } cases[] = {{VK_SHIFT, true},  {VK_CAPITAL, true}, {VK_PRIOR, true},  {VK_NEXT, true},
                 {VK_HOME, true},   {VK_LEFT, true},    {VK_UP, true},     {VK_RIGHT, true},
                 {VK_DOWN, true},   {VK_INSERT, true},  {VK_DELETE, true}, {VK_END, false},
                 {VK_F1, false},    {VK_CONTROL, false}, {'A', false}};
    for (const Case& c : cases) {
        gInterp.ProgramRunning = -1;
        // The list of shown pauses grows across the loop, so each key is judged by its difference
        // from this count.
        const size_t shownBefore = screen.keyPause.shown.size();
        if (c.swallowed) screen.keyPause.Script({Act::Continue});
        // Starts with a non-zero shift so that clearing it is visible: VK_LEFT must end as 0 and
        // 0, while VK_END keeps both values.
        int16_t key = static_cast<int16_t>(c.key), shift = vbCtrlMask;
        Form_KeyDown(key, shift);
        EXPECT_EQ(key == 0, c.swallowed) << c.key;
        EXPECT_EQ(shift == 0, c.swallowed) << c.key;
        EXPECT_EQ(screen.keyPause.shown.size(), shownBefore + (c.swallowed ? 1 : 0)) << c.key;
    }
    // A leftover answer would mean that a pause was counted without consuming its script.
    EXPECT_EQ(screen.keyPause.PendingActs(), 0u);
}

TEST_F(KeysAndMouse, IdleKeysPassUnchanged) {
    int16_t key = VK_UP, shift = vbShiftMask;
    Form_KeyDown(key, shift);
    EXPECT_EQ(key, VK_UP);
    EXPECT_EQ(shift, vbShiftMask);
    int16_t ch = 'x';
    Form_KeyPress(ch);
    EXPECT_EQ(ch, 'x');
    EXPECT_TRUE(screen.keyPause.shown.empty());
}

TEST_F(KeysAndMouse, ACharacterPausesOnceAndItsRepeatsDoNot) {
    gInterp.ProgramRunning = -1;
    screen.keyPause.Script({Act::Continue});
    int16_t ch = 27;  // Escape
    Form_KeyPress(ch);
    // Unlike a swallowed key-down, the character that pauses the run keeps its value.
    EXPECT_EQ(ch, 27);
    EXPECT_EQ(screen.keyPause.shown.size(), 1u);
    // The operator still holds the key after Continue.
    for (int i = 0; i < 5; ++i) {
        // No answer is scripted for these repeats, because none of them may open a pause.
        Form_KeyPress(ch, true);
        int16_t key = VK_DOWN, shift = 0;
        Form_KeyDown(key, shift, true);
        EXPECT_EQ(key, 0);  // still kept from the editor
    }
    EXPECT_EQ(screen.keyPause.shown.size(), 1u);
    screen.keyPause.Script({Act::Continue});
    Form_KeyPress(ch);  // a new press pauses again
    EXPECT_EQ(screen.keyPause.shown.size(), 2u);
}

TEST_F(KeysAndMouse, MouseChordsSwitchTracesAndTracking) {
    struct Case {
        std::initializer_list<int> keys;
        int16_t board, spindle, driver, track;
    } cases[] = {
        {{VK_CONTROL, VK_SHIFT, 'B'}, 1, 0, 0, 0},
        {{VK_CONTROL, VK_MENU, 'S'}, 0, 1, 0, 0},
        {{VK_MENU, VK_SHIFT, 'D'}, 0, 0, 1, 0},
        {{VK_CONTROL, VK_MENU, VK_SHIFT, 'T'}, 0, 0, 0, 1},
        {{VK_CONTROL, VK_MENU, VK_SHIFT, 'B'}, 0, 0, 0, 0},  // all three modifiers: no trace chord
        {{VK_CONTROL, VK_SHIFT}, 0, 0, 0, 0},                 // no letter
        {{}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A press only adds flags, so without this reset one row's trace would still be on in the
        // next.
        test::ResetProgramState();
        Hold(c.keys);
        Form_MouseDown();
        // Would expose a toggle, which would put the flag back to 0.
        Form_MouseDown();  // twice is as once
        EXPECT_EQ(gManual.CommLogBoard, c.board);
        EXPECT_EQ(gManual.CommLogSpindle, c.spindle);
        EXPECT_EQ(gManual.CommLogDriver, c.driver);
        EXPECT_EQ(gDisplay.TrackTool, c.track);
        // Tracking alone leaves the log window hidden: the T row expects 0 here.
        EXPECT_EQ(gManual.CommLog.Visible, c.board || c.spindle || c.driver);
        if (c.track) { EXPECT_EQ(StatusText(2), "STATUS: Position Tracking Activated!"); }
    }
    // A press without a chord switches nothing off.
    gManual.CommLogBoard = 1;
    Hold({});
    Form_MouseDown();
    EXPECT_EQ(gManual.CommLogBoard, 1);
}

TEST_F(KeysAndMouse, StartupReadsTheModifiersAndClearsTheRest) {
    // Set beforehand to show that startup, unlike a mouse press, clears a trace whose chord is not
    // held.
    gManual.CommLogSpindle = 1;
    // Two modifiers without a letter are enough here, whereas the same pair does nothing on a
    // mouse press.
    Hold({VK_CONTROL, VK_SHIFT});
    ApplyStartupTraceChords();
    EXPECT_EQ(gManual.CommLogBoard, 1);
    EXPECT_EQ(gManual.CommLogSpindle, 0);
    EXPECT_EQ(gManual.CommLogDriver, 0);
    EXPECT_TRUE(gManual.CommLog.Visible);
}

TEST_F(KeysAndMouse, StatusDotsAppendToTheStatusLine) {
    SetStatusText(2, "STATUS: Busy");
    // Each call adds one dot to the existing text, so two calls give "Busy..".
    StatusDots();
    StatusDots();
    EXPECT_EQ(StatusText(2), "STATUS: Busy..");
}

}  // namespace
}  // namespace qv
