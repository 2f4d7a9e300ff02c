#pragma once
// Probing against the simulated controllers: machine mode on the in-process
// QB710 board (the default) or on the MARIVO PLUS card (UseCard), 2000 steps
// per unit on X, Y and Z in inches, the probe on input 1, and a part on the
// table that the probe finds (PlacePart). Positions of parts and of the
// machine are in machine units from where the board powered up. Part
// programs run as in MachineRun (Program, Run, wire), so G68/G69 blocks can
// trace the part.
//
//   PlacePart(Part().Pocket(0, 0, 4, 2));
//   StandAt(2, 1, 0);
//   FindEdgeAtAngle(1, 5, 0, 5, x, y, 0, -1, 0);
//   EXPECT_NEAR(x, 4, 0.001);
//   Sent();  // what the controller was sent, in order
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/probe/probe_search.h"
#include "app/probe/state.h"
#include "platform/devices.h"
#include "sim/card_sim.h"
#include "sim/pty_server.h"
#include "sim/probe_part.h"
#include "tests/interp/machine_run_fixture.h"
#include "tests/support/installed.h"

namespace qv::test {

inline constexpr float kStepsPerUnit = 2000;

class ProbeFixture : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gParams.ProbeInputNumber = 1;
        gParams.ProbeContactSpeed = 5;
        gParams.ProbeBackAwaySpeed = 10;
        gProbe = ProbeState{};
        board.SetCommandSink([this, run = board.CommandSink()](const std::string& c) {
            if (run) run(c);
            boardSent_.push_back(c);
        });
    }
    void TearDown() override {
        cardInstalled_.reset();
        MachineRun::TearDown();
    }

    // Probing goes to the MARIVO PLUS card from now on.
    void UseCard() {
        if (!cardInstalled_) cardInstalled_.emplace(gDevices.deviceChannel, card);
        gParams.ControllerType = "MARIVO PLUS";
        gLink.QB710InUse = 0;
    }
    bool OnCard() const { return cardInstalled_.has_value(); }

    // A part on the table for the probe wired to `input`, at 2000 steps per
    // unit; add shapes to it and give it to PlacePart.
    static sim::ProbePart Part(int input = 1) {
        sim::ProbePart part;
        part.probeInput = input;
        part.stepsPerUnit[0] = part.stepsPerUnit[1] = part.stepsPerUnit[2] = kStepsPerUnit;
        return part;
    }
    // Puts the part on the table of both controllers.
    void PlacePart(const sim::ProbePart& part) {
        board.Machine().SetProbePart(part);
        card.SetProbePart(part);
    }
    // Takes it away: the probe's input is what SetInput makes it again.
    void RemovePart() {
        board.Machine().ClearProbePart();
        card.ClearProbePart();
    }

    // The machine stands at this position (units) on the active controller
    // and the program knows it.
    void StandAt(float x, float y, float z) {
        const int32_t sx = Steps(x), sy = Steps(y), sz = Steps(z);
        if (OnCard()) {
            card.SetCounter(sim::kX, sx);
            card.SetCounter(sim::kY, sy);
            card.SetCounter(sim::kZ, sz);
            gLink.mxpos = sx / kStepsPerUnit;
            gLink.mypos = sy / kStepsPerUnit;
            gLink.mzpos = sz / kStepsPerUnit;
        } else {
            PlaceAt(sx, sy, sz);
        }
    }
    static int32_t Steps(float units) { return static_cast<int32_t>(std::lround(units * kStepsPerUnit)); }
    // Where the active controller's motors stand, in units.
    float At(int motor) {
        return (OnCard() ? card.Counter(motor) : board.Machine().Counter(motor)) / kStepsPerUnit;
    }
    bool Touching() { return OnCard() ? card.ProbeTouching() : board.Machine().ProbeTouching(); }

    // The commands the active controller was sent since the last ClearSent,
    // as it received them (the board sees them upper-cased).
    std::vector<std::string> Sent() const {
        const std::vector<std::string>& all = OnCard() ? card.Commands() : boardSent_;
        return {all.begin() + static_cast<long>(OnCard() ? cardMark_ : boardMark_), all.end()};
    }
    void ClearSent() {
        boardMark_ = boardSent_.size();
        cardMark_ = card.Commands().size();
    }
    // The sent commands that begin with `letter` (exact case).
    std::vector<std::string> SentBeginning(char letter) const {
        std::vector<std::string> out;
        for (const auto& c : Sent())
            if (!c.empty() && c[0] == letter) out.push_back(c);
        return out;
    }
    size_t CountSent(const std::string& command) const {
        size_t n = 0;
        for (const auto& c : Sent()) n += c == command;
        return n;
    }
    // The sent commands without the counter reads and status reads (a run's
    // commands: MachineRun's Motion()).
    std::vector<std::string> MotionSent() const {
        std::vector<std::string> out;
        for (const auto& c : Sent())
            if (!c.empty() && c[0] != 'E' && c[0] != 'e' && c[0] != 'S' && c[0] != 's') out.push_back(c);
        return out;
    }

    // A stop is proven after the stop: the active controller runs on long
    // past any move of these tests, and nothing moves. (The card finishes a
    // move before it answers, so for it the counters must simply stand.)
    void ExpectStaysPut(double seconds = 1000) {
        if (!OnCard()) {
            ExpectBoardStaysPut(seconds);
            return;
        }
        const std::vector<int32_t> before = {card.Counter(sim::kX), card.Counter(sim::kZ), card.Counter(sim::kY)};
        clock.Advance(seconds);
        EXPECT_EQ((std::vector<int32_t>{card.Counter(sim::kX), card.Counter(sim::kZ), card.Counter(sim::kY)}),
                  before);
    }

    sim::CardSim card;

private:
    std::optional<Installed<DeviceChannel>> cardInstalled_;
    std::vector<std::string> boardSent_;
    size_t boardMark_ = 0, cardMark_ = 0;
};

// The steps a move command ("M-1,0,0,0") makes on all its motors together;
// 0 for any other command.
inline long MoveSteps(const std::string& command) {
    if (command.empty() || command[0] != 'M') return 0;
    long sum = 0;
    const char* p = command.c_str() + 1;
    for (char* end = nullptr;; p = end + 1) {
        sum += std::labs(std::strtol(p, &end, 10));
        if (*end != ',') return sum;
    }
}

// A part on the table of a board served over a pseudo-terminal on its own
// thread (tests/mainwin/board_over_pty_fixture.h), taken under its lock.
inline void PlacePartOnServedBoard(sim::PtyServer& server, sim::Qb710Board& board, const sim::ProbePart& part) {
    std::lock_guard<std::mutex> lock(server.Mutex());
    board.Machine().SetProbePart(part);
}

}  // namespace qv::test
