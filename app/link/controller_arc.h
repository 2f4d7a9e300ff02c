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

// Any arc the board cuts by itself: from the machine position to `endA`,
// `endB` (program coordinates of the plane's two axes), about the centre
// `centreA`, `centreB` steps from the machine position, at `feed`. `noted`:
// the run's own arc, which Continue must know the board cut (a retract's is
// not). The plane's two move targets take the end point.
struct BoardArcMove {
    ArcPlane plane = ArcPlane::XY;
    float endA = 0, endB = 0;
    int32_t centreA = 0, centreB = 0;
    bool clockwise = true;
    float feed = 0;
    bool noted = true;
};
ArcCut CutBoardArc(const BoardArcMove& arc);

}  // namespace qv
