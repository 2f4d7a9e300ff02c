#pragma once
// The motion-card driver as a library. A caller fills a parameter block (the
// fields of one function, packed little-endian from offset 0) and calls
// VexlinCall; the results come back in the same block. All hardware goes
// through the PortIo given to VexlinLoad.
#include <cstddef>
#include <cstdint>

#include "driver/vexlin/port_io.h"

namespace qv::vexlin {

inline constexpr uint16_t kFunctionCount = 28;
inline constexpr uint16_t kBlockSize = 40;

// Function numbers (slots of the call table).
enum Function : uint16_t {
    kGetDriverVersion = 0,
    kArcMove = 2,
    kSetBacklash = 3,
    kSetAuxOutput = 4,
    kSetBacklashState = 5,
    kGetPositions = 6,
    kBuildRampTable = 7,
    kSetJogStepCount = 8,
    kSetFeedHoldMode = 9,
    kSetAbsoluteMode = 10,
    kKeyboardJog = 11,
    kDetectCard = 12,
    kSetPositions = 13,
    kLinearMove = 14,
    kSetPulseWidth = 15,
    kSetJogKeys = 16,
    kSelectArcPlane = 17,
    kSelectPendantPort = 19,
    kReadInputs = 20,
    kSyncMove = 21,
    kSetMotorCurrent = 22,
    kSetSpeed = 23,
    kSetEncoderCheck = 24,
    kSetStepMode = 25,
    kPendantJog = 26,
    kSetOutputMode = 27,
};

// MoveStatus values.
enum MoveStatus : uint8_t {
    kStatusDone = 0,
    kStatusFollowingError = 32,  // + axis - 1
    kStatusStopInput = 51,
    kStatusRefused = 100,        // speed 0, no card, bad arguments, timer not answering
    kStatusKey = 129,
    kStatusSpaceBar = 185,
};

// Dispatcher answers.
inline constexpr int32_t kAnswerDone = 1;
inline constexpr int32_t kAnswerNoFunction = 50;

// Loads the driver: every setting back to its load value, `io` as the hardware.
void VexlinLoad(PortIo& io);

// The call entry of a program: runs `function` on the first `length` bytes of
// `block` (at most 40 are taken and given back). Answers 0, as the caller's AX,
// for functions 0 to 27, empty ones included; a function number above the
// table answers 50 and touches nothing.
uint16_t VexlinCall(uint16_t function, void* block, uint16_t length);

// The system's start-up message: traces the installation, answers success.
bool VexlinDeviceInit();

// A Win32 DeviceIoControl: 0 (open) answers 0, -1 (close) 1, 1 to 27 run
// function code - 1 and answer 1 (50 for an empty one), any other code 50.
// Up to 40 bytes of `in` go into the parameter block before the function runs
// and up to 40 bytes of it into `out` afterwards; `returned` gets that count.
int32_t VexlinDeviceIoControl(int32_t code, const void* in, size_t inSize, void* out, size_t outSize,
                              size_t* returned);

// A protected-mode call: no function runs, only a trace line naming the VM.
void VexlinPmApiCall(uint32_t vmHandle);

}  // namespace qv::vexlin
