#include "app/probe/probe_geometry.h"

namespace qv {

// Probing comes with its own windows; until then G68 and G69 are passed over
// as blocks without an action are.
void ProbeGeometryCommand(int16_t) {}

}  // namespace qv
