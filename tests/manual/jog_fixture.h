#pragma once
// The QB710 jog window's logic on the in-process board: 2000 steps per unit on
// X, Y and Z, 10 per degree on A, Free Form and Rapid selected as at the
// first opening, no program running.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/manual/state.h"
#include "platform/keys.h"
#include "platform/state.h"
#include "tests/link/move_fixture.h"
#include "tests/support/program_state.h"

namespace qv::test {

class JogFixture : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        gInterp.ProgramRunning = 0;
        gPlatform = PlatformState{};
        Qb710JogWindow& w = gManual.qb710Jog;
        const char* boxes[] = {"", "0.1", "0.05", "0.01", "0.005", "0.0025", "0.001"};
        for (int i = 1; i <= 6; ++i) w.txtMeasuredMove[i] = boxes[i];
        w.txtM2P_feedrate = "5";
        gManual.jog.JogFeedRate = 5;
        board.SetCommandSink([this](const std::string& c) {
            if (c.empty() || c[0] != 'E') sent_.push_back(c);
            else ++polls_;
            if (onCommand) onCommand(c);
        });
    }
    void TearDown() override {
        gPlatform = PlatformState{};
        MoveFixture::TearDown();
    }
    Qb710JogWindow& W() { return gManual.qb710Jog; }
    // Keypad 6 jogs X+, and the tool is what moves on X, Y and Z.
    void KeypadSixJogsX() {
        gParams.XPlusKey = 77;
        gParams.XMovingElement = gParams.YMovingElement = gParams.ZMovingElement = 1;
    }
    void Measured(int option, const std::string& text) {
        W().optFreeForm = 0;
        for (int i = 1; i <= 6; ++i) W().optMM[i] = i == option;
        W().txtMeasuredMove[option] = text;
    }
    // Holds a key or button now and lets go of it after `pumps` event pumps
    // (the jog loops pump once per counter poll).
    void HoldFor(int virtualKey, int pumps, std::function<void()> atRelease = {}) {
        SetKeyState(virtualKey, kKeyDown);
        const int until = clock.PumpCount() + pumps;
        clock.OnPump([=, this] {
            if (clock.PumpCount() < until) return;
            if (atRelease) atRelease();
            else SetKeyState(virtualKey, 0);
        });
    }
    // Every command the board took, counter polls left out (the board's own
    // history keeps only the last thousand).
    const std::vector<std::string>& Sent() const { return sent_; }
    std::vector<std::string> MovesSince(size_t from) const {
        return {sent_.begin() + static_cast<long>(std::min(from, sent_.size())), sent_.end()};
    }
    int Polls() const { return polls_; }
    // Called with every command the board takes, as it takes it (before it
    // answers).
    std::function<void(const std::string&)> onCommand;
    // A termination signal as the program takes it between two events: what
    // the board had been sent by then and whether it was moving are kept for
    // the checks after it.
    void SignalNow(int signal) {
        signalled = true;
        atSignal = sent_.size();
        board.Advance(clock.MonotonicSeconds());
        movingThen = board.Machine().Moving();
        EXPECT_EQ(SignalTheProgram(signal), "");
    }
    bool signalled = false, movingThen = false;
    size_t atSignal = 0;

private:
    std::vector<std::string> sent_;
    int polls_ = 0;
};

}  // namespace qv::test
