#include "platform/dialogs.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Without a window system every box takes the answer Enter would give.
TEST(Dialogs, DefaultAnswerIsTheDefaultButtonsAnswer) {
    struct Case {
        int style;
        int answer;
    } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKOnly + vbDefaultButton3, vbOK},  // a missing button falls to the last one
        {vbOKCancel + vbCritical, vbOK},
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbOKCancel + vbDefaultButton3, vbCancel},
        {vbAbortRetryIgnore, vbAbort},
        {vbAbortRetryIgnore + vbDefaultButton2, vbRetry},
        {vbAbortRetryIgnore + vbDefaultButton3, vbIgnore},
        {vbYesNoCancel + vbQuestion, vbYes},
        {vbYesNoCancel + vbDefaultButton2, vbNo},
        {vbYesNoCancel + vbDefaultButton3, vbCancel},
        {vbYesNo + vbDefaultButton2, vbNo},
        {vbYesNo + vbDefaultButton3, vbNo},
        {vbRetryCancel, vbRetry},
        {vbRetryCancel + vbDefaultButton2, vbCancel},
        {6, vbOK},                         // no such button set: an OK box
        {vbYesNo + 768, vbYes},            // no such default button: the first
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultAnswer(c.style), c.answer) << c.style;
}

}  // namespace
}  // namespace qv
