#pragma once
// A run in graphic mode that records every move as its motion and target
// ("G1 X1 Y1 Z-0.45"), and a dwell where one was waited. The machine has no
// type, so the drawing of a move is only its pen width: one "DrawWidth" on
// the canvas for each move drawn, whatever its depth or direction.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/display/status_bar.h"
#include "app/link/state.h"
#include "tests/interp/run_fixture.h"
#include "tests/support/program_state.h"

namespace qv::test {

class CycleRunTest : public RunTest {
protected:
    CycleRunTest() {
        gParams.MachineType.clear();
        clock_.OnPump([this] {
            const auto& calls = screen_.canvas.Calls();
            for (; seen_ < calls.size(); ++seen_)
                if (calls[seen_].rfind("DrawWidth ", 0) == 0) {
                    moves_.push_back(Move());
                    if (onMove_) onMove_();
                    // The Stop button, pressed while this move is drawn.
                    if (moves_.size() == stopAfter_) gInterp.ProgramRunning = 0;
                }
            const bool dwelling = StatusText(1) == "Waiting for dwell expiration !";
            if (dwelling && !dwelling_) moves_.push_back("dwell");
            dwelling_ = dwelling;
            if (onPump_) onPump_();
        });
    }

    // The moves after the program's first (which puts the tool at the start).
    std::vector<std::string> Moves() const {
        return moves_.empty() ? moves_ : std::vector<std::string>(moves_.begin() + 1, moves_.end());
    }

    // Fresh program-wide state for another run within the same test.
    void Restart() {
        ResetProgramState();
        UseExampleRun();
        gParams.MachineType.clear();
        screen_.canvas.ClearCalls();
        screen_.keyPause.shown.clear();
        dialogs_.Clear();
        moves_.clear();
        seen_ = 0;
        stopAfter_ = 0;
        dwelling_ = false;
        onMove_ = nullptr;
        onPump_ = nullptr;
    }

    // The run is stopped during the n-th move of the cycle.
    void StopDuringMove(size_t n) { stopAfter_ = n + 1; }
    // `look` runs as every move is drawn.
    void OnEachMove(std::function<void()> look) { onMove_ = std::move(look); }
    // `look` runs whenever the run lets events in: after every block, and
    // while a move is drawn.
    void OnEachPump(std::function<void()> look) { onPump_ = std::move(look); }

    static std::string Number(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
        std::string s = text;
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s == "-0" ? "0" : s;
    }

private:
    std::string Move() const {
        return "G" + std::to_string(gInterp.GCode) + " X" + Number(gLink.XTarget) + " Y" + Number(gLink.YTarget) +
               " Z" + Number(gLink.ZTarget);
    }

    std::vector<std::string> moves_;
    size_t seen_ = 0;
    size_t stopAfter_ = 0;
    bool dwelling_ = false;
    std::function<void()> onMove_;
    std::function<void()> onPump_;
};

}  // namespace qv::test
