#pragma once
// Common set-up of the interpreter tests: fresh program-wide state, a
// recording screen (scripted message boxes, a recording syntax-error window)
// and a test clock.
#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/machine/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_clock.h"

namespace qv::test {

class InterpTest : public ::testing::Test {
protected:
    InterpTest() { ResetProgramState(); }

    TestClock clock_;
    RecordingScreen screen_;
    ScriptedDialogs& dialogs_ = screen_.dialogs;
    RecordingSyntaxErrorView& syntaxWindow_ = screen_.syntaxError;
};

}  // namespace qv::test
