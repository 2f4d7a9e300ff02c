#include "app/link/state.h"

namespace qv {

LinkState gLink;
MotionState gMotion;
AccumulatedErrors gAccumErrors;

}  // namespace qv
