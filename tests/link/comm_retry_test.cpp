#include "app/link/comm_retry.h"

#include <gtest/gtest.h>

#include "app/link/state.h"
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

TEST(AskCommRetry, AfterSkipCheckingItNoLongerAsks) {
    ResetProgramState();
    RecordingScreen screen;
    gLink.CommErrorAnswer = 99;
    EXPECT_EQ(AskCommRetry(), 2);
    EXPECT_EQ(screen.commError.Shown(), 0);
}

}  // namespace
}  // namespace qv::test
