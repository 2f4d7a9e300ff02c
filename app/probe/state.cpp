#include "app/probe/state.h"

namespace qv {

ProbeState gProbe;

}  // namespace qv
