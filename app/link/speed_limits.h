#pragma once
// Speed limits and the controller's minimum step rate and clock divisors.
#include <cstdint>
#include <string>

namespace qv {

// The cards count their step rate as a divisor of this clock.
inline constexpr int32_t kCardStepClock = 2000000;

// Raises a rate to the controller's lowest: 1 for the QB710; for the cards
// the rate whose divisor still fits 16 bits (62 with the 2 MHz clock), and
// then divisor = clock / rate (ties to even). An overflowing divisor is left
// as it was.
void StepRateToDivisor(int32_t& rate, int16_t& divisor, int32_t clock);

// "v" with the step rate (QB710) or the clock divisor (cards; -1 hands the
// speed to the external cut-speed control).
std::string VelocityCommand(int16_t divisor, int32_t rate);

// "f" with maxspeed, maxrampedspeed and RampRate.
std::string SpeedLimitsCommand();

// Sends "f" and reads its "F" answer, with the board's 5 ms pause on either side of the read.
void ExchangeSpeedLimits();

// Sends "f" (machine mode or while a part program loads), then clamps
// maxspeed, maxrampedspeed, FastJogSpeed and SlowJogSpeed to the minimum rate
// and keeps the divisor of maxrampedspeed in RampedDivisor. The values sent
// are the unclamped ones.
void SendSpeedLimits();

// Lengths given in inch into the units "I" or "M" (either case); 0 for any other letter.
float InchToUnits(float value, const std::string& units);

}  // namespace qv
