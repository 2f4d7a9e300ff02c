/*
 * Carries out a move from the step counts in g.move. The counts are sorted first, because StepLoop
 * takes the master from the front of the order and the axes from the entries behind it. Each pass
 * then waits for a tick, checks the stop input and keys, counts the master down, steps the axes
 * whose accumulators overflow, and updates the ramp. The state is shared through g, and the move's
 * status is the result.
 */
#include "driver/vexlin/step_loop.h"

#include "driver/vexlin/abort_check.h"
#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/phase_outputs.h"
#include "driver/vexlin/ramp_table.h"
#include "driver/vexlin/step_outputs.h"
#include "driver/vexlin/step_timing.h"

namespace qv::vexlin {

// Sorts from largest to smallest, which puts axes without steps at the end. With the master in
// front, entries 1 to movingCount - 1 are then the axes that move.
void SortCounts() {
    MoveState& m = g.move;
    for (int i = 0; i < 5; ++i) m.order[i] = static_cast<uint8_t>(i);
    // Insertion sort, stable: equal counts keep axis order, master last.
    for (int i = 1; i < 5; ++i) {
        const uint8_t item = m.order[i];
        int j = i;
        while (j > 0 && m.count[m.order[j - 1]] < m.count[item]) {
            m.order[j] = m.order[j - 1];
            --j;
        }
        m.order[j] = item;
    }
    m.movingCount = 1;
    for (int i = 0; i < kAxes; ++i) {
        if (m.count[i] != 0) ++m.movingCount;
    }
}

void SortMasterFirst() {
    // The extra 1 wins a tie with the longest axis: axis counts 100, 0, 300, 50 and a master of
    // 300 give the order 4, 2, 0, 3, 1. It is taken off again so that the move keeps its true
    // length.
    ++g.move.count[kMaster];
    SortCounts();
    --g.move.count[kMaster];
}

// The stored modes 0, 1, 2 and 3 give 0, 1, 1 and 2.
int Subdivision() { return (g.timing.stepMode + 1) / 2; }

namespace {

struct TickInputs {
    uint8_t limits = 0;
    bool stop = false;
};

// Waits for the tick and reads the limits and the stop input; false when the
// timer or the outside pulses did not come (or a key ended the wait).
bool PaceTick(TickInputs& in) {
    const bool card = g.card.outputMode == kModeCard;
    if (g.move.externalClock != kClockTimer) {
        if (!WaitPort1Edge(kExternalPulseBit, nullptr, EdgeWait::WithKeys)) return false;
    } else if (card) {
        if (!StepTimerTick(g.timing.speedCount)) return false;
    } else {
        uint8_t port0 = 0;
        if (!StepTimerTick(g.timing.speedCount, &port0)) return false;
        // Bit 7 is left out of the limits here; card mode below keeps all eight bits and takes the
        // stop input from port 1.
        in.limits = static_cast<uint8_t>(~port0 & 0x7F);
        in.stop = (port0 & kStopInputBit) == 0;
        return true;
    }
    const uint8_t port0 = ReadPort(0);
    if (card) {
        in.limits = static_cast<uint8_t>(~port0);
        in.stop = (ReadPort(1) & kStopInputBit) == 0;
    } else {
        in.limits = static_cast<uint8_t>(~port0 & 0x7F);
        in.stop = (port0 & kStopInputBit) == 0;
    }
    return true;
}

// The stop input and the keys; answers whether a stop is requested.
bool CheckInputs(bool stop) {
    MoveState& m = g.move;
    TimingState& t = g.timing;
    // The first reason for ending is kept; while the ramp runs down, later inputs do not replace
    // it.
    if (m.status != kStatusDone) return false;
    if (stop && m.holdAllowed) {
        // Already slowing down, for a hold or for the end of the move, so no new hold begins.
        if (t.rampDirection == kDecelerating) return false;
        m.holding = true;
        return true;
    }
    if (stop) {
        m.status = kStatusStopInput;
        return true;
    }
    // The stop input was released before the ramp had run down: the hold is dropped and the move
    // speeds up again.
    if (m.holding) {
        m.holding = false;
        t.rampDirection = kAccelerating;
    }
    // Bit 7 is set in the scan code of a released key, so the check runs only when the last code
    // was a press.
    if ((g.shell.lastScanCode & 0x80) == 0) {
        AbortCheck(0, AbortForm::Plain);
        return m.abort;
    }
    return false;
}

void StepFollowers(uint8_t limits) {
    MoveState& m = g.move;
    const bool phase = g.card.outputMode == kModePhase;
    // Spreads an axis's steps evenly over the master's ticks. With a master of 10 and an axis
    // count of 4, the accumulator starts at 4 and the axis steps on ticks 2, 4, 7 and 9.
    for (int i = 1; i < m.movingCount; ++i) {
        m.accumulator[i] += m.increment[i];
        if (m.accumulator[i] < m.masterTotal) continue;
        m.accumulator[i] -= m.masterTotal;
        const int axis = m.order[i] + 1;
        if (phase) {
            StepAxisPhaseMode(axis, limits);
        } else {
            RequestStep(axis, limits);
        }
    }
}

void PulseStepped() {
    if (g.out.pendingStep == 0) return;
    PulseAndVerify();
    for (int i = 0; i < kAxes; ++i) {
        // Only axes marked as stepped count down, so the counts show what is really left; clearing
        // the mark prevents counting a step twice.
        if (g.out.stepped[i]) --g.move.count[i];
        g.out.stepped[i] = 0;
    }
}

void ClearRequests() {
    g.out.pendingStep = 0;
    for (uint8_t& s : g.out.stepped) s = 0;
}

bool FollowingError(uint8_t status) { return status >= kStatusFollowingError && status < kStatusFollowingError + 4; }

}  // namespace

uint8_t StepLoop() {
    MoveState& m = g.move;
    TimingState& t = g.timing;
    t.rampStepCounter = 0;
    t.rampLevel = 0;
    m.status = kStatusDone;
    m.masterTotal = m.count[m.order[0]];
    for (int i = 1; i < 5; ++i) m.accumulator[i] = m.increment[i] = m.count[m.order[i]];
    while (m.masterTotal != 0) {
        TickInputs in;
        if (!PaceTick(in)) {
            PacingLost();
            break;
        }
        bool stopRequested = CheckInputs(in.stop);
        // CheckInputs answers false once a status is set, so a following error has to request the
        // stop here.
        if (FollowingError(m.status)) stopRequested = true;
        bool endHandling = false;
        if (stopRequested) {
            if (t.rampEnable) {
                // With a ramp the move goes on stepping while it slows; without one it ends or
                // holds before another step.
                t.rampDirection = kDecelerating;
            } else {
                endHandling = true;
            }
        }
        if (!endHandling) {
            --m.count[m.order[0]];
            StepFollowers(in.limits);
            if (m.limitHit) break;
            if (g.card.outputMode != kModePhase) PulseStepped();
            if (PacingLost()) break;
            if (m.count[m.order[0]] == 0) break;
            if (t.rampEnable) {
                RampUpdate(m.count[m.order[0]], m.count[m.order[1]]);
                // A smaller count is a faster speed, so the loop goes on until the ramp is back at
                // its start speed before it acts on a status or a hold.
                if (t.speedCount < t.startCount) continue;
            }
            if (m.status != kStatusDone) break;
            if (!m.holding) continue;
        }
        // A feed hold waits for the stop input's release, then goes on.
        if (m.status != kStatusDone || !m.holding) break;
        if (!WaitStopRelease()) break;
        m.holding = false;
        t.rampDirection = t.rampEnable ? kAccelerating : kCruising;
    }
    // A limit hit can leave the loop with requests not yet pulsed; left set, they would carry over
    // into the next move.
    ClearRequests();
    // Ramps last for one move and have to be enabled again for the next.
    t.rampEnable = false;
    return m.status;
}

}  // namespace qv::vexlin
