#pragma once
// The controller cuts a whole arc by itself: the plane command ("p"), the
// velocity ("v") and the arc command ("a" with the centre offset and the end
// offset in steps and the direction), the watch of the arc on the QB710, its
// result and what follows from it. An arc stopped part way (a pause, an
// encoder error the operator corrects, the cards' shield) is cut on from
// where the tool stopped, about the same centre.
#include "app/link/arc_plane.h"

namespace qv {

enum class ArcCutEnd {
    Closing,  // the arc is cut: the block's closing straight move follows
    Return,   // the arc ended short or the run stopped: no further motion
};

struct ArcCut {
    ArcCutEnd end = ArcCutEnd::Return;
    // The run-time error of a step conversion; no arc command was sent.
    int error = 0;
};

// The arc of the current block in `plane`: from the machine position to the
// block's words, about the centre offsets in the plane's offset words (I, J,
// K as the plane routine left them), clockwise for GCode 2. The plane's two
// move targets take the end point.
ArcCut CutArcOnController(ArcPlane plane);

}  // namespace qv
