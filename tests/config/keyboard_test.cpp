/*
 * Checks that SetNumLock sends key events only when the lock has to change, and that GetEditorLine
 * turns a character offset into a line number counted from 1.
 */
#include "app/config/keyboard.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/state.h"
#include "tests/support/program_state.h"

namespace qv {
namespace {

TEST(NumLock, TogglesOnlyWhenTheStateDiffers) {
    struct Case {
        int16_t keyState;
        int16_t desired;
        bool toggles;
    };
    // The key state is on at 1, the desired value at -1, so that pair sends nothing.
    const Case cases[] = {{0, -1, true}, {1, -1, false}, {1, 0, true}, {0, 0, false}};
    for (const Case& c : cases) {
        test::ResetProgramState();
        SetKeyState(VK_NUMLOCK, c.keyState);
        EXPECT_EQ(GetNumLock(), c.keyState ? -1 : 0);
        SetNumLock(c.desired);
        const auto& events = gPlatform.KeyEvents;
        if (c.toggles) {
            // A toggle is a press, then a release (flag 2).
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0].virtualKey, 144);
            EXPECT_EQ(events[0].flags, 0);
            EXPECT_EQ(events[1].virtualKey, 144);
            EXPECT_EQ(events[1].flags, 2);
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
    test::ResetProgramState();
}

TEST(EditorLine, LineOfTheSelectionStart) {
    const std::string text = "G00 X1\r\nG01 Y2\r\n\r\nM02";
    EXPECT_EQ(GetEditorLine(text, 0), 1);
    EXPECT_EQ(GetEditorLine(text, 6), 1);
    EXPECT_EQ(GetEditorLine(text, 8), 2);
    EXPECT_EQ(GetEditorLine(text, 16), 3);
    EXPECT_EQ(GetEditorLine(text, 18), 4);
    EXPECT_EQ(GetEditorLine(text, 1000), 4);
    EXPECT_EQ(GetEditorLine("a\nb\rc", 4), 3);
}

}  // namespace
}  // namespace qv
