/*
 * Checks what closing the communication error window leaves in gLink: the answer and the
 * controller status. A recording screen closes the window as scripted for each case, and the
 * second test runs with no screen. Status 4 is set after each reset, so a fall to 0 is visible.
 */
#include "app/prompts/qb710_comm_error.h"

#include <gtest/gtest.h>

#include "app/link/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv {
namespace {

TEST(QB710CommError, EachWayOfClosingLeavesItsAnswer) {
    struct Case {
        const char* name;
        CommErrorClose closedBy;
        bool skip;
        // A ticked skip gives 99 however the window closes, but the status still follows the
        // button: skip with Retry leaves 99 and 4.
        int16_t answer, controllerStatus;
    } cases[] = {
        {"retry", CommErrorClose::Retry, false, 1, 4},
        {"continue off line", CommErrorClose::ContinueOffline, false, 2, 0},
        {"close box: the answer of loading stands", CommErrorClose::CloseBox, false, 2, 4},
        {"skip ticked, continue", CommErrorClose::ContinueOffline, true, 99, 0},
        {"skip ticked, close box", CommErrorClose::CloseBox, true, 99, 4},
        {"skip ticked never retries", CommErrorClose::Retry, true, 99, 4},
    };
    test::RecordingScreen screen;
    for (const auto& c : cases) {
        test::ResetProgramState();
        gLink.ControllerStatus = 4;
        screen.commError.Answer({c.closedBy, c.skip});
        ShowQB710CommError();
        EXPECT_EQ(gLink.CommErrorAnswer, c.answer) << c.name;
        EXPECT_EQ(gLink.ControllerStatus, c.controllerStatus) << c.name;
    }
    EXPECT_EQ(screen.commError.Shown(), 6);
}

// Same result as the plain continue row above, 2 and 0.
TEST(QB710CommError, WithoutAWindowTheLinkContinuesOffLine) {
    test::ResetProgramState();
    gLink.ControllerStatus = 4;
    ShowQB710CommError();
    EXPECT_EQ(gLink.CommErrorAnswer, 2);
    EXPECT_EQ(gLink.ControllerStatus, 0);
}

}  // namespace
}  // namespace qv
