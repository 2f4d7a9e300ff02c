#include "app/link/comm_retry.h"

#include <gtest/gtest.h>

#include "app/link/state.h"
#include "app/mainwin/qb710_comm_error.h"
#include "platform/mouse_pointer.h"
#include "tests/support/program_state.h"

namespace qv::test {
namespace {

class PointerRecordingView : public QB710CommErrorView {
public:
    QB710CommErrorChoice choice;
    int pointerWhenShown = -1;
    int shown = 0;
    QB710CommErrorChoice ShowModal() override {
        ++shown;
        pointerWhenShown = GetMousePointer();
        return choice;
    }
};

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
        PointerRecordingView view;
        view.choice = c.choice;
        SetQB710CommErrorView(&view);
        SetMousePointer(vbHourglass);
        EXPECT_EQ(AskCommRetry(), c.answer) << c.name;
        EXPECT_EQ(view.pointerWhenShown, vbDefault) << c.name;
        EXPECT_EQ(GetMousePointer(), vbHourglass) << c.name;  // put back afterwards
        SetQB710CommErrorView(nullptr);
        SetMousePointer(vbDefault);
    }
}

TEST(AskCommRetry, AfterSkipCheckingItNoLongerAsks) {
    ResetProgramState();
    PointerRecordingView view;
    SetQB710CommErrorView(&view);
    gLink.CommErrorAnswer = 99;
    EXPECT_EQ(AskCommRetry(), 2);
    EXPECT_EQ(view.shown, 0);
    SetQB710CommErrorView(nullptr);
}

}  // namespace
}  // namespace qv::test
