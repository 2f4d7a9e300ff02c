#pragma once
// The motor speed test of one axis: the highest step rate at which the axis
// still comes back to the same place on its limit sensor, first unramped,
// then ramped. Each test step moves the axis away from the sensor, drives it
// back at the rate under test and compares the position reached with the one
// before; a return error above the tolerance, or a speed that did not really
// rise, ends the pass. Every step is narrated in diag.log.
#include <cstdint>

namespace qv {

// Tests `axis` ('X', 'Y' or 'Z'). The references are the settings
// (DiagStartSpeed, DiagSpeedIncrement, DiagAcceleration), the axis's result
// variables, the window's working tolerance and DiagMoveStatus (1 when the
// test was cut short). Returns false after a run-time error, which has been
// reported through the common error routine as "rundiags ( )": the test has
// then ended, with DiagSpeedTest and ProgramRunning false.
bool RunDiags(char axis, int32_t& startSpeed, int32_t& speedChange, int32_t& acceleration, float unrampedDistance,
              float rampedDistance, int16_t limitSide, int32_t& unrampedResult, float& tolerance,
              int32_t& rampedResult, int16_t& status);

// The machine position of X, Y or Z rounded to 4 decimals (0 for another
// letter); with `refresh` the QB710's counters are read first.
float GetAxisPosition(char axis, bool refresh);

}  // namespace qv
