#pragma once
// The encoder board: four 24-bit counters that tell where the motors really
// are, compared with the steps output after every step of a masked axis.
#include <cstdint>

namespace qv::vexlin {

inline constexpr uint16_t kEncoderBoardBase = 0x280;
// Correction steps one check may make before it gives up on the axis: an
// encoder that never answers must not keep a move stepping for ever.
inline constexpr int kMaxCorrectionSteps = 1000;

int32_t ReadEncoder(int axis);

// 0 within tolerance; 2 outside with correction on; 1 outside with it off
// (the move status becomes 32 + axis - 1).
int CheckFollowingError(int axis);

// The checks after a step/direction pulse, with correction steps.
void VerifyFollowing();
// The checks after a phase step (axes 1 to 3), with correction steps.
void VerifyFollowingPhase();

}  // namespace qv::vexlin
