#include "app/link/comm_retry.h"

#include <gtest/gtest.h>

#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv::test {
namespace {

TEST(AskCommRetry, AsksWithTheArrowAndGivesTheOperatorsAnswer) {
    struct Case {
        const char* name;
        QB710CommErrorChoice choice;
        int16_t answer;
    } cases[] = {
        {"retry", {CommErrorClose::Retry, false}, 1},
        {"continue off line", {CommErrorClose::ContinueOffline, false}, 2},
        {"skip checking", {CommErrorClose::ContinueOffline, true}, 2},
    };
    for (const Case& c : cases) {
        ResetProgramState();
        RecordingScreen screen;
        screen.commError.Answer(c.choice);
        SetMousePointer(vbHourglass);
        EXPECT_EQ(AskCommRetry(), c.answer) << c.name;
        EXPECT_EQ(screen.commError.pointersWhenShown, std::vector<int>{vbDefault}) << c.name;
        EXPECT_EQ(GetMousePointer(), vbHourglass) << c.name;  // put back afterwards
        SetMousePointer(vbDefault);
    }
}

// Once the operator chose to stop checking, or once the program is ending
// (nothing is asked about the link then), the answer is "continue off line"
// without asking.
TEST(AskCommRetry, NoLongerAsksAfterSkipCheckingOrOnceTheProgramIsEnding) {
    const struct {
        const char* name;
        void (*arrange)();
    } cases[] = {
        {"skip checking chosen", [] { gLink.CommErrorAnswer = 99; }},
        {"the program ending", [] { gMainWin.QuitRequested = true; }},
    };
    for (const auto& c : cases) {
        ResetProgramState();
        RecordingScreen screen;
        c.arrange();
        EXPECT_EQ(AskCommRetry(), 2) << c.name;
        EXPECT_EQ(screen.commError.Shown(), 0) << c.name;
    }
    ResetProgramState();
}

}  // namespace
}  // namespace qv::test
