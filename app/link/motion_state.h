#pragma once
// Program-wide state of the step conversion, the rate computations, the USB
// transport and the controller start-up. Plain data; tests reset it by
// assigning a default-constructed instance.
#include <cstdint>
#include <string>

namespace qv {

struct MotionState {
    // 0 program run, 1 return to start and diagnostics moves, 2 limit
    // seeking, 3 move to point.
    int16_t SpecialMoveMode = 0;

    // Clock divisor of the current step rate (cards); -1 hands the speed to
    // the external cut-speed control.
    int16_t RateDivisor = 0;
    // Clock divisor of maxrampedspeed.
    int16_t RampedDivisor = 0;
    // Step rate of the last vector move, arc segment or axis-4 spindle command.
    int32_t Axis4SpindleRate = 0;
    // Encoder-axis bits in motor order: X 1, Z 2, Y 4, A 8.
    int16_t EncoderMask = 0;
    // A part program is being loaded: its meta-command lines may change speeds,
    // so the speed limits go out even in graphic mode.
    int16_t LoadingFile = 0;
    // Operating-system tag read at start-up (line 1 of os.dat).
    std::string OSVersion;

    // The controller's HID interface was found.
    int16_t MyDeviceDetected = 0;
    // The last USB reconnect was accepted by the operator.
    int16_t UsbReconnected = 0;
};

extern MotionState gMotion;

}  // namespace qv
