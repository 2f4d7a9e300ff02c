#pragma once
// A machine on the in-process QB710 board, ready to move: 2000 steps per unit
// on X, Y and Z and 10 per degree on A, feeds up to 20000 steps a second,
// a program running in machine mode.
#include <string>
#include <vector>

#include "app/interp/state.h"
#include "app/link/state.h"
#include "tests/link/axis_scale.h"
#include "tests/link/link_fixture.h"

namespace qv::test {

class MoveFixture : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        Use2000StepsPerUnit(10);
        gInterp.RotaryScale = 1;
        gParams.maxspeed = 2000;
        gParams.maxrampedspeed = 20000;
        gParams.MaxStepRate = 40000;
        gParams.Units = "i";
        gInterp.ProgramRunning = -1;
    }

    // Target in program units; feed in units a second (G01) or rapid (G00).
    void Target(float x, float y, float z, float a = 0) {
        gLink.XTarget = x;
        gLink.YTarget = y;
        gLink.ZTarget = z;
        gLink.ATarget = a;
    }
    void Feed(float unitsPerSecond) {
        gInterp.GCode = 1;
        gInterp.FeedRate = unitsPerSecond;
    }

    // The commands the board executed, without the counter polls and the
    // questions of the watch (E, $, /, [ and the registers).
    std::vector<std::string> MotionCommands() const {
        std::vector<std::string> out;
        for (const auto& c : board.Commands()) {
            const char k = c.empty() ? ' ' : c[0];
            if (k == 'E' || k == '$' || k == '/' || k == '[' || k == '>') continue;
            out.push_back(c);
        }
        return out;
    }
    int Count(const std::string& command) const {
        int n = 0;
        for (const auto& c : board.Commands()) n += c == command;
        return n;
    }
    int32_t Counter(int motor) { return board.Machine().Counter(motor); }
    // A stop is proven after the stop: the operator lets go of every hold
    // (the shield closed, the hold and pause inputs released) and the board
    // runs on far past the end of any move of these tests. Nothing may have
    // moved, and the board must hold no move.
    void ExpectBoardStaysPut(double seconds = 1000) {
        sim::Qb710Machine& m = board.Machine();
        const std::vector<int32_t> before = {m.Counter(sim::kX), m.Counter(sim::kZ), m.Counter(sim::kY),
                                             m.Counter(sim::kA)};
        m.SetShieldOpen(false, clock.MonotonicSeconds());
        m.SetHoldInput(false, clock.MonotonicSeconds());
        m.SetPauseInput(false);
        clock.Advance(seconds);
        board.Advance(clock.MonotonicSeconds());
        EXPECT_EQ((std::vector<int32_t>{m.Counter(sim::kX), m.Counter(sim::kZ), m.Counter(sim::kY), m.Counter(sim::kA)}),
                  before)
            << "the board went on after the stop (counters X, Z, Y, A)";
        EXPECT_FALSE(m.Moving()) << "the board still holds a move";
    }
    // The machine stands at these X, Y and Z counters, and the program knows it.
    void PlaceAt(int32_t x, int32_t y, int32_t z) {
        board.Machine().SetCounter(sim::kX, x);
        board.Machine().SetCounter(sim::kY, y);
        board.Machine().SetCounter(sim::kZ, z);
        gLink.mxpos = x / 2000.0f;
        gLink.mypos = y / 2000.0f;
        gLink.mzpos = z / 2000.0f;
    }
};

}  // namespace qv::test
