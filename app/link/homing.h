#pragma once
// Driving axes onto their limit sensors: homing every axis that has one,
// repositioning from the stored limit positions, and the program's M29 seek.
// A seek is an ordinary feed move towards a target 100 inches beyond the
// origin; with SpecialMoveMode 2 the move executor takes the sensor's closure
// as the move's end.
#include <cstdint>
#include <string>

namespace qv {

// How long a homing waits for the QB710 to name the closed sensor after a
// seek has ended.
inline constexpr double kLimitReplySeconds = 5.0;

// Homes A (rotary only), Z, Y and X, each that has a sensor, one after the
// other. The caller has set ProgramRunning and SpecialMoveMode 2, switched
// jogging off and folded the offsets into the machine position; it clears
// both flags afterwards. With no X, Y or Z sensor the operator is told and
// status becomes 1. A stop (ProgramRunning cleared) ends the homing after a
// counter read; so does a seek that ran all the way to its target, or ends
// without the board naming a closed sensor within kLimitReplySeconds (the
// operator is told either way), and a seek feed that cannot be worked out
// (reported): all clear ProgramRunning.
void MoveToLimits(int16_t& xSide, int16_t& ySide, int16_t& zSide, int16_t& status);

// Homes the axes, reports how far each machine position had drifted from its
// stored limit position, takes the stored limits as the machine position,
// loads the counters with it and returns the tool to the start position.
// The caller sets ProgramRunning and SpecialMoveMode 2 around the call.
// Nothing is done while the board has not confirmed its position since a
// move given up on (ConfirmPositionBeforeMove).
void ReproFromLimits(int16_t& xSide, int16_t& ySide, int16_t& zSide, float& xLimit, float& yLimit,
                     float& zLimit);

// The axis an M29 block seeks: the first character after its first "29",
// upper-cased; "" when the block has no "29".
std::string M29AxisLetter(const std::string& block);

// M29: the named axis (X, Y or Z) seeks its sensor; the position reached
// (under G91 the distance travelled) is stored in the CNC variable named in
// the block's parentheses.
void SeekLimitM29(std::string block);

}  // namespace qv
