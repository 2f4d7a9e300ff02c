#pragma once
// The driver's working storage: one static instance, no allocation. Settings
// keep their values between calls; VexlinLoad puts back the load values.
#include <cstdint>

#include "driver/vexlin/abort_check.h"
#include "driver/vexlin/port_io.h"
#include "driver/vexlin/step_timing.h"
#include "driver/vexlin/vexlin.h"

namespace qv::vexlin {

inline constexpr int kAxes = 4;
inline constexpr int kPhaseAxes = 3;
inline constexpr int kRampLevels = 50;
inline constexpr uint8_t kNegative = 0x80;  // direction flag of a negative move
inline constexpr uint8_t kNoKey = 0xFF;

struct ShellState {
    PortIo* io = nullptr;
    uint8_t block[kBlockSize] = {};
    const void* callerBlock = nullptr;  // kept from the latest call
    uint16_t callerLength = 0;
    uint8_t lastScanCode = kNoKey;      // written by the keyboard filter
    // How long a wait for the operator polls before it gives up. A harness
    // that drives thousands of calls a second lowers it, so the give-up path
    // is still taken without sixteen million reads each time.
    uint32_t operatorPollLimit = kOperatorPollLimit;
    // The same for the waits on the timers and on outside signals. A harness
    // whose timers stop after a set virtual time lowers them to the polls
    // that time allows: every poll after the stop would find the same value.
    uint32_t timerPollLimit = kTimerPollLimit;
    uint32_t signalPollLimit = kSignalPollLimit;
};

struct CardState {
    uint16_t base = 0x250;
    // Slot 12 has run with a valid base. Until then the map points at the PC's
    // own ports 0 to 11 (the DMA controller) and no slot may do card I/O.
    bool ready = false;
    uint16_t port[4] = {0, 1, 2, 3};
    uint16_t counter[3] = {8, 9, 10};
    uint16_t control = 11;
    uint16_t stepTimer = 8;   // the 8254 counter that times steps
    uint8_t readBack = 0xE2;  // the read-back command that latches its status
    uint8_t outputMode = 2;
    uint8_t port2Image = 0;
    uint8_t currentMask = 0;
};

// Output modes.
inline constexpr uint8_t kModeNoCard = 0;
inline constexpr uint8_t kModePhase = 1;
inline constexpr uint8_t kModeStepDir = 2;
inline constexpr uint8_t kModeCard = 3;

// Ramp directions.
inline constexpr uint8_t kCruising = 0;
inline constexpr uint8_t kAccelerating = 1;
inline constexpr uint8_t kDecelerating = 0x80;

struct TimingState {
    uint16_t speedCount = 7142;
    uint16_t rampTarget = 20000;
    uint16_t startCount = 0;
    uint8_t stepMode = 1;  // the value given to slot 25, minus one
    uint16_t rampCount[kRampLevels] = {};
    uint32_t rampSteps[kRampLevels] = {};
    uint8_t lastLevel = 0;  // 49 once a table is built
    bool rampEnable = false;
    uint8_t rampDirection = kCruising;
    uint8_t rampLevel = 0;
    uint32_t rampStepCounter = 0;
    uint32_t pulseWidth = 20;
    // A timer wait ran out during this call: the card or the PC timer does not
    // answer, so the move ends (status 100) instead of waiting for ever.
    bool timerFault = false;
};

struct OutputState {
    uint8_t direction[kAxes] = {};
    uint8_t directionImage = 0;
    uint8_t pendingStep = 0;
    uint8_t stepped[kAxes] = {};
    uint8_t phaseIndex[kPhaseAxes] = {};
    uint8_t currentState[kPhaseAxes] = {};
    uint8_t port0Image = 0;
    uint8_t table[24] = {};
};

struct EncoderState {
    uint16_t tolerance = 0;
    uint8_t axisMask = 0;
    uint8_t correct = 1;
    uint8_t diffSign = 0;  // kNegative when the encoder is at or ahead of the position
    uint32_t diffMagnitude = 0;
};

// External clocking of a move.
inline constexpr uint8_t kClockTimer = 0;
inline constexpr uint8_t kClockExternal = 1;
inline constexpr uint8_t kClockAfterIndex = 2;

inline constexpr int kMaster = 4;  // index of the master count beside the four axes

struct MoveState {
    uint32_t count[5] = {};  // magnitudes during a move; signs in the direction flags
    uint8_t order[5] = {0, 1, 2, 3, 4};
    int movingCount = 1;
    uint32_t masterTotal = 0;
    uint32_t accumulator[5] = {};
    uint32_t increment[5] = {};
    uint8_t status = kStatusDone;
    bool limitHit = false;
    bool abort = false;
    bool holding = false;
    bool circular = false;
    bool correcting = false;
    uint8_t externalClock = kClockTimer;
    uint8_t absoluteMode = 0;
    uint8_t feedHoldMode = 0;
    uint8_t savedAxisMask = 0;  // the encoder axis mask, back at the end of a move
    // Feed hold in force for this move; an encoder correction switches it off.
    bool holdAllowed = false;
};

struct PositionState {
    int32_t position[kAxes] = {};
    uint16_t backlash[kAxes] = {};
    uint8_t takeUpState[kAxes] = {1, 1, 1, 1};
    uint16_t pending[kAxes] = {};
    bool compensation = false;
};

struct JogState {
    uint8_t speedSelect = 2;  // 2 fast, 1 slow
    uint16_t stepCount = 10;  // steps per tap, never 0
    // Axis 1 +, 1 -, 2 -, 2 +, 3 -, 3 +, 4 -, 4 +.
    uint8_t keys[8] = {0x4D, 0x4B, 0x20, 0x16, 0x50, 0x48, 0x13, 0x05};
    uint16_t pendantPort = 0x378;
    uint16_t pendantNumber = 1;
    bool pendantMode = false;
    // Ticks a released jog has run on; 4 ends it. It starts at 4, as after a
    // completed jog, so that the first tap after loading makes its step count.
    int runOn = 4;
    uint16_t jogSpeed = 0;
    uint8_t savedAxisMask = 0;
    uint16_t fastCount = 0;
    uint16_t slowCount = 0;
    int32_t position[kAxes] = {};  // the positions a jog returns
    int32_t startPosition[kAxes] = {};
    int32_t startEncoder[kAxes] = {};
};

struct ArcState {
    uint8_t axisA = 1;
    uint8_t axisB = 2;
    uint16_t diagonalPeriod = 0;
    bool firstStep = false;
    int firstA = 0;  // the start quadrant's diagonal step
    int firstB = 0;
};

struct DriverState {
    ShellState shell;
    CardState card;
    TimingState timing;
    OutputState out;
    EncoderState encoder;
    MoveState move;
    PositionState pos;
    JogState jog;
    ArcState arc;
};

extern DriverState g;

inline PortIo& Io() { return *g.shell.io; }

}  // namespace qv::vexlin
