#include "app/probe/probe_geometry.h"

namespace qv {

// The contour trace is being built beside this window; until it is here a
// trace ends at once without files.
int16_t CollectGeometry(const std::string&, int16_t, int16_t, float, float, float, float, float, float) { return 0; }

}  // namespace qv
