#include "app/interp/canned_cycles.h"

namespace qv {

// The cycles come with their own moves; until then a cycle block is passed
// over as a block without an action is.
void DoCycle() {}

}  // namespace qv
