#pragma once
// The find-part-edges window against the simulated board: a probe of 0.25
// diameter as tool 1 on input 1, a settling time after each probe move (the
// window sees keys only while the program waits), and a way to press a key
// at the first window event after a given command reached the board, or close
// a limit switch as it arrives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/machine/state.h"
#include "app/probe/find_edges_window.h"
#include "app/probe/state.h"
#include "tests/probe/probe_fixture.h"

namespace qv::test {

class EdgesFixture : public ProbeFixture {
protected:
    void SetUp() override {
        ProbeFixture::SetUp();
        gMachine.CurrentTool = 1;
        gParams.ToolDiameter[1] = 0.25f;
        gProbe.ProbeDelayTime = 0.05f;
        TheFindEdgesWindow() = FindEdgesWindow{};
        w.Form_Load();
        // What the board receives, with a test's look at each command as it
        // arrives.
        board.SetCommandSink([this](const std::string& c) {
            received_.push_back(c);
            if (onCommand_) onCommand_(c);
        });
    }
    void TearDown() override {
        clock.OnPump(nullptr);
        onCommand_ = nullptr;
        ProbeFixture::TearDown();
    }

    static sim::ProbePart ProbePart() {
        sim::ProbePart part = Part();
        part.tipDiameter = 0.25;
        return part;
    }

    // The machine stands at (x, y, z) from where the board powered up, its
    // counters reading the same again (as before any counter was loaded).
    void StandFromPowerUp(float x, float y, float z) {
        sim::Qb710Machine& m = board.Machine();
        const auto at = [&m](int motor) { return std::to_string(m.Position(motor)); };
        m.Execute("L" + at(sim::kX) + "," + at(sim::kZ) + "," + at(sim::kY) + "," + at(sim::kA),
                  clock.MonotonicSeconds());
        StandAt(x, y, z);
    }

    // The commands the board received since the last ClearSent (it sees
    // them upper-cased).
    std::vector<std::string> Sent() const { return {received_.begin() + static_cast<long>(mark_), received_.end()}; }
    void ClearSent() { mark_ = received_.size(); }
    std::vector<std::string> SentBeginning(char letter) const {
        std::vector<std::string> out;
        for (const auto& c : Sent())
            if (!c.empty() && c[0] == letter) out.push_back(c);
        return out;
    }
    bool WasSent(const std::string& command) const {
        for (const std::string& c : Sent())
            if (c == command) return true;
        return false;
    }

    // A key at the first window event after `command` reached the board.
    void PressKeyAfter(const std::string& command) {
        PressKeyWhen([command](const std::string& c) { return c == command; });
    }
    // A limit switch closes as the board receives `command`.
    void CloseLimitOn(const std::string& command) {
        CloseLimitWhen([command](const std::string& c) { return c == command; });
    }
    // The same for the command that `at` picks: it sees every command the
    // board receives, in order, until it has picked one.
    void PressKeyWhen(std::function<bool(const std::string&)> at) {
        auto due = std::make_shared<bool>(false);
        onCommand_ = [at, due](const std::string& c) {
            if (!*due && at(c)) *due = true;
        };
        clock.OnPump([this, due, done = false]() mutable {
            if (done || !*due) return;
            done = true;
            int16_t key = 'k';
            w.Form_KeyPress(key);
        });
    }
    void CloseLimitWhen(std::function<bool(const std::string&)> at) {
        onCommand_ = [this, at, closed = false](const std::string& c) mutable {
            if (closed || !at(c)) return;
            closed = true;
            board.Machine().SetLimitSwitch(0, true);
        };
    }

    // The window's boxes as the operator fills them.
    void Fill(const std::string& xTravel, const std::string& yTravel, const std::string& zTravel) {
        w.c.txtXAxisMax.text = xTravel;
        w.c.txtYAxisMax.text = yTravel;
        w.c.txtZAxisMax.text = zTravel;
    }
    void SelectMode(FindEdgesControl FindEdgesControls::*option) {
        for (FindEdgesControl* o : {&w.c.optXAxis, &w.c.optYAxis, &w.c.optZAxis, &w.c.optAll3Axes,
                                    &w.c.optCircleCenter, &w.c.optRectCenter, &w.c.optCircularBoss,
                                    &w.c.optRectangularBoss})
            o->value = false;
        (w.c.*option).value = true;
    }

    FindEdgesWindow& w = TheFindEdgesWindow();

private:
    std::vector<std::string> received_;
    size_t mark_ = 0;
    std::function<void(const std::string&)> onCommand_;
};

}  // namespace qv::test
