#include "app/link/contour_buffer.h"

#include "app/link/state.h"

namespace qv {

void ResetContourRecord() {
    ContinuousContourRec& r = gLink.mContinuousContour;
    r.OpenParenIssued = 0;
    r.NumberOfCommandsPending = 0;
    r.NumberOfWordsSeenByController = 0;
    r.LastBufferedVelocity = 0;
    r.XStepsPending = r.YStepsPending = r.ZStepsPending = r.AStepsPending = 0;
    r.BufferingMoves = 0;
    r.CommandsPending.clear();
    r.LastBufferedCmd.clear();
}

// Contoured runs are not buffered yet: every command goes out on its own.
bool ContourPolicyTakes(const std::string& /*command*/) { return false; }

}  // namespace qv
