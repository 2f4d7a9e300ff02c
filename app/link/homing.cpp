#include "app/link/homing.h"

namespace qv {

// The limit seeks come with homing; until then no axis moves.
void MoveToLimits(int16_t&, int16_t&, int16_t&, int16_t& status) { status = 1; }

void ReproFromLimits(int16_t&, int16_t&, int16_t&, float&, float&, float&) {}

}  // namespace qv
