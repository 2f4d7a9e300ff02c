#include "app/link/contour_buffer.h"

#include "app/link/state.h"

namespace qv {

void ResetContourRecord() { gLink.mContinuousContour = ContinuousContourRec{}; }

// Contoured runs are not buffered yet: every command goes out on its own.
bool ContourPolicyTakes(const std::string& /*command*/) { return false; }

}  // namespace qv
