#pragma once
// The canned cycles' G codes, as the decoder runs them, the cycles move by
// them and a stopped run's bookkeeping tells a cycle's moves from others.
#include <cstdint>

namespace qv {

// G77 to G89: a canned cycle's code (G80 among them ends the cycles).
constexpr bool IsCycleCode(int16_t code) { return code >= 77 && code <= 89; }

// The cycle of `code` moves the tool (G84, G86 and G88 move nothing, G80
// ends the cycles): it goes from its block's start height and comes back
// up to it.
constexpr bool CycleMovesTool(int16_t code) {
    switch (code) {
        case 77: case 78: case 79: case 81: case 82: case 83: case 85: case 87: case 89: return true;
        default: return false;
    }
}

// The cycle of `code` drills or bores one hole: down into it from its start
// height and back out (the multi-pass cycles G77 to G79 cut more).
constexpr bool CycleMakesOneHole(int16_t code) { return CycleMovesTool(code) && code > 80; }

}  // namespace qv
