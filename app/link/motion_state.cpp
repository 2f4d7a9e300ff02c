#include "app/link/motion_state.h"

namespace qv {

MotionState gMotion;

}  // namespace qv
