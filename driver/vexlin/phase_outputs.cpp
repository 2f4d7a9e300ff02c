/*
 * Drives the windings of up to three axes by walking an eight-place index through the table that
 * SetOutputMode loads. PhaseStep moves the index and writes pattern and current; StepAxisPhaseMode
 * adds the bookkeeping of a move. Port 0 is shared, so its last value is kept as an image.
 */
#include "driver/vexlin/phase_outputs.h"

#include <cstring>

#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/encoder_check.h"
#include "driver/vexlin/positions.h"
#include "driver/vexlin/slots.h"
#include "driver/vexlin/step_outputs.h"

namespace qv::vexlin {

const uint8_t kFullStepTable[24] = {0,  1,  3,  2,  0,  1,  3,  2,  0,  1,  3,  2,
                                    0,  1,  3,  2,  15, 15, 15, 15, 15, 15, 15, 15};
const uint8_t kHalfStepTable[24] = {0,  0,  1, 1,  3,  3,  2, 2,  0,  1,  1, 3,
                                    3,  2,  2, 0,  15, 12, 15, 3, 15, 12, 15, 3};

namespace {
constexpr uint8_t kFieldMask[kPhaseAxes] = {0xFC, 0xF3, 0xCF};
}  // namespace

bool PhaseStep(int axis, uint8_t limits) {
    if (axis > kPhaseAxes) return false;
    // Tested before the index moves, so a refused step leaves the index and the outputs in
    // agreement.
    if (CheckLimits(axis, limits)) return false;
    OutputState& o = g.out;
    const int i = axis - 1;
    const bool positive = (o.direction[i] & kNegative) == 0;
    // Adding 7 modulo 8 steps back by one, so 0 goes to 7.
    o.phaseIndex[i] = static_cast<uint8_t>((o.phaseIndex[i] + (positive ? 1 : 7)) & 7);
    const uint8_t pattern = o.table[o.phaseIndex[i] + (positive ? 8 : 0)];
    // Only this axis's two bits change. For axis 2, mask 0xF3 clears bits 2 and 3, and pattern 1
    // goes in as 4.
    o.port0Image = static_cast<uint8_t>((o.port0Image & kFieldMask[i]) | (pattern & 3) << (2 * i));
    WritePort(0, o.port0Image);
    o.currentState[i] = o.table[16 + o.phaseIndex[i]] & g.card.currentMask;
    WritePort(axis, o.currentState[i]);
    return true;
}

void StepAxisPhaseMode(int axis, uint8_t limits) {
    if (!PhaseStep(axis, limits)) return;
    // Reached only after a real step, so a limit leaves count and position as they were.
    if (!g.move.circular) --g.move.count[axis - 1];
    UpdatePosition(axis);
    VerifyFollowingPhase();
}

void WritePhaseCurrents() {
    // The fourth current port belongs to no phase axis and is left alone.
    for (int i = 0; i < kPhaseAxes; ++i) {
        const uint8_t state = g.out.currentState[i];
        uint8_t filter = 0x0F;
        // One live bit opens its whole pair: a state of 0x04, left from 0x0C under mask 0x05,
        // gives filter 0x0C, so a wider mask can restore the full pair. A state of 0 lets the
        // whole mask through.
        if (state & 0x0F) filter = static_cast<uint8_t>(((state & 0x03) ? 0x03 : 0) | ((state & 0x0C) ? 0x0C : 0));
        WritePort(i + 1, g.card.currentMask & filter);
    }
}

// Field: 0 phase mode full step, 1 phase mode half step, 2 step/direction,
// 3 step/direction on the card's timer. Higher values are refused.
void SetOutputMode(SlotArgs& a) {
    const uint8_t mode = a.Byte(0);
    switch (mode) {
    case 0:
    case 1:
        g.card.outputMode = kModePhase;
        // The phase index is not reset, so the next step continues from the same place in the new
        // table.
        std::memcpy(g.out.table, mode == 0 ? kFullStepTable : kHalfStepTable, sizeof g.out.table);
        break;
    case 2:
        g.card.outputMode = kModeStepDir;
        if (CardReady()) ReadPort(3);
        break;
    case 3:
        g.card.outputMode = kModeCard;
        if (CardReady()) ReadPort(1);
        break;
    default:
        break;
    }
}

}  // namespace qv::vexlin
