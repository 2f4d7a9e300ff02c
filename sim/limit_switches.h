#pragma once
// Where the simulated machine's limit switches stand, written as the board
// simulator's command line takes them: "X+2000,Y+84000,Z+42000" puts a switch
// on the plus side of motor X 2000 steps from where the board powers up, and
// so on; "none" puts none. Each entry is a motor letter (X, Y, Z or A), the
// side ("+" or "-") and the distance in steps (1 or more) from the power-up
// position on that side.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/qb710_machine.h"

namespace qv::sim {

// The sensors of examples/QB710-COM1.qvs, the setup that ./run.sh --sim
// starts with: the program declares the power-up position its start position
// (X 0, Y 0, Z 0.5 in), so X's sensor (-0.25 in, X counting backwards) is 2000
// steps along motor X's plus side, Y's (10.5 in) 84000 along Y's plus side and
// Z's (3.125 in) 42000 along Z's plus side.
inline constexpr const char* kExampleSetupSwitches = "X+2000,Y+84000,Z+42000";

struct SwitchPlace {
    int motor;        // kX, kZ, kY or kA
    int side;         // -1 minus, 1 plus
    int32_t steps;    // from the power-up position, 1 or more
};

// Reads a placement text; false with `error` set (naming the bad entry) when
// it is not one. "none" gives no switches.
bool ParseSwitchPlaces(const std::string& text, std::vector<SwitchPlace>& places, std::string& error);

// Gives each motor named in `places` its travel window: a bound at each placed
// switch, none on a side without one. The other motors keep theirs.
void PlaceSwitches(Qb710Machine& machine, const std::vector<SwitchPlace>& places);

}  // namespace qv::sim
