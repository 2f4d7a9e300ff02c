#pragma once
// The moves and the step arithmetic shared by the centre searches.
#include <cstdint>
#include <string>

#include "app/probe/probe_moves.h"
#include "app/vb/vb.h"

namespace qv {

class FindEdgesWindow;

// A move of the centre searches; one without steps is neither started nor
// watched and counts as a move without contact: nothing would move, and the
// watch of a move that never moves ends only at its time limit, a minute
// with the window frozen.
ProbeMoveResult RunCentreMove(FindEdgesWindow& window, const AxisMove& move);

// The whole step midway between two step counts, a half going to the even
// neighbour: 1001 and -1000 give 0, 1002 and -999 give 2.
int32_t MidStep(int32_t a, int32_t b);

// A travel box's text as the centre searches read it: the number at its
// start, made positive; no number gives 0.
vb::Checked<float> TravelOfText(const std::string& text);

// Collects the first run-time error of a chain of step conversions, so the
// chain reads straight and is checked once.
class StepErrors {
public:
    int32_t operator()(vb::Checked<int32_t> steps) {
        if (!steps.ok() && !error) error = steps.error;
        return steps.value;
    }
    float operator()(vb::Checked<float> value) {
        if (!value.ok() && !error) error = value.error;
        return value.value;
    }
    // a x k and a - b, error 6 beyond the 32-bit range.
    int32_t Times(int32_t a, int32_t k);
    int32_t Minus(int32_t a, int32_t b);
    int error = 0;
};

}  // namespace qv
