#pragma once
// What the centre searches take from the find-part-edges window: its state
// and its edge searches. A stand-in until the window itself is in.
#include <cstdint>
#include <string>

namespace qv {

struct FindEdgesWindow {
    int16_t InputNumber = 0;
    int16_t LimitHit = 0;   // flag
    int16_t Busy = 0;       // flag
    int16_t Cancelled = 0;  // flag
    float ContactSpeed = 0, MoveAwaySpeed = 0;
    float DepthBelowSurface = 0;
    int16_t Calibrating = 0;  // flag
    float KnownHeight = 0, KnownWidth = 0, KnownDiameter = 0;
    std::string txtXAxisMax = "0.5", txtYAxisMax = "0.5";
};

FindEdgesWindow& FindEdgesState();

int16_t FindXEdge(int32_t steps, float speed, int16_t counterMode);
int16_t FindYEdge(int32_t steps, float speed, int16_t counterMode);
int16_t FindZSurface(int32_t steps, float speed, int16_t counterMode);
void SetAxisCounter(const std::string& axis, float value);
void EnableFindControls(int16_t enable);
void ShowLimitSwitchMessage();
void ShowMoveCancelledMessage();

}  // namespace qv
