#include "driver/vexlin/positions.h"

#include "driver/vexlin/driver_state.h"

namespace qv::vexlin {

void UpdatePosition(int axis) {
    // Wraps like the 32-bit counter it is rather than overflowing.
    const uint32_t position = static_cast<uint32_t>(g.pos.position[axis - 1]);
    const uint32_t step = (g.out.direction[axis - 1] & kNegative) ? 0xFFFFFFFFu : 1u;
    g.pos.position[axis - 1] = static_cast<int32_t>(position + step);
}

}  // namespace qv::vexlin
