#pragma once
// A mill with a 10 x 6 x 1 inch blank, zero at its front-left top corner, on
// a 600 x 400 pixel work area; tool 0 of 0.25 inch; no grid unless a test
// asks for one. The screen records every picture-box call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "tests/support/example_mill.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_clock.h"

namespace qv::test {

class WorkAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        UseExampleMill();
    }
    // Every call of a kind on a picture box.
    static std::vector<std::string> Of(const RecordingCanvas& canvas, const std::string& verb) {
        return canvas.CallsOf(verb);
    }
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : screen.dialogs.Messages()) texts.push_back(box.text);
        return texts;
    }

    TestClock clock;
    RecordingScreen screen;
    RecordingCanvas& picture = screen.canvas;
    RecordingCanvas& ruler = screen.ruler;
};

}  // namespace qv::test
