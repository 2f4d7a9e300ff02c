#pragma once
// The speeds-and-feeds calculator: spindle speed from cutting speed and
// cutter diameter, feed rate from feed per tooth, teeth and spindle speed,
// and the checks of the fields the operator typed. Speeds are in feet per
// minute, feeds in inches.
#include <cstdint>
#include <string>

namespace qv {

float CalcSpindleSpeed(float cuttingSpeed, float diameter);
// 0 when the result cannot be held.
float CalcFeedRate(float feedPerTooth, int16_t teeth, int32_t spindleSpeed);
float MmToInches(float millimetres);

// The fields of the window as the calculator reads them.
struct FeedsCalculatorInput {
    std::string cuttingSpeed, numberOfTeeth, bitDiameter, spindleSpeed;
    bool millimeters = false;
    float feedPerToothMin = 0, feedPerToothMax = 0;
};

// What a computation shows: the problems found (each line ended by CR LF;
// nothing is computed when there are any), else the results.
struct FeedsCalculatorResult {
    std::string problems;
    std::string spindleSpeed;      // the number alone (Compute Speed only)
    std::string spindleSpeedRpm;   // lblSpindleSpeed (Compute Speed only)
    std::string feedRate;          // lblFeedRate
};

FeedsCalculatorResult ComputeSpeed(const FeedsCalculatorInput& in);
FeedsCalculatorResult ComputeFeed(const FeedsCalculatorInput& in);

}  // namespace qv
