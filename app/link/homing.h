#pragma once
// Driving axes onto their limit sensors.
#include <cstdint>

namespace qv {

// Homes every axis that has a sensor. The caller has set ProgramRunning and
// SpecialMoveMode 2; a stop clears ProgramRunning.
void MoveToLimits(int16_t& xSide, int16_t& ySide, int16_t& zSide, int16_t& status);

// Homes the axes and takes the stored limit positions as the machine
// position. The caller sets ProgramRunning and SpecialMoveMode 2.
void ReproFromLimits(int16_t& xSide, int16_t& ySide, int16_t& zSide, float& xLimit, float& yLimit,
                     float& zLimit);

}  // namespace qv
