#pragma once
// Move result codes and the texts that name a closed limit switch or an
// encoder error.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kResultDone = 0;
inline constexpr int32_t kResultShieldOpen = 51;

// What the operator is told when the QB710 stopped a move because its shield
// opened.
inline constexpr const char* kShieldOpenText = "Shield is Open! Close shield to resume machining!";

inline bool IsLimitResult(int32_t code) { return code >= 1 && code <= 8; }
inline bool IsEncoderResult(int32_t code) { return code >= 32 && code <= 35; }
inline bool IsCardPauseResult(int32_t code) { return code == 129 || code == 185; }

// The limit bits of the QB710 status word: bit 0 motor 1 minus .. bit 7
// motor 4 plus. The input bits above them never count as limits.
inline constexpr int32_t kLimitBits = 0xFF;

// The result code of a status word: the lowest closed limit switch (bit k
// gives code k + 1), 0 when none is closed.
int32_t LimitResultOfStatus(int32_t status);

// "X-" / "X+" .. "A+" with the motor tag, e.g. code 1 with XPolarity -1 gives
// "X+ (M1-)"; empty for codes other than 1..8.
std::string LimitSwitchText(int32_t code);

// Every closed limit of the status word, in bit order, as "X- (M1-), X+ (M1+)";
// only the axes that moved in the current move unless `allAxes` is non-zero.
std::string ClosedLimitsText(int32_t status, int16_t allAxes);

// "Encoder error on X axis\rCorrect and Continue?" for codes 32..35 (X, Z,
// Y, A); empty for any other code.
std::string EncoderErrorText(int32_t code);

// The text left-justified in `width` blanks, cut to `width`.
std::string PadRight(const std::string& text, int32_t width);

}  // namespace qv
