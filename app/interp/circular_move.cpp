#include "app/interp/circular_move.h"

#include "app/interp/state.h"

namespace qv {

// The arc itself comes with the arc geometry; until then the block moves
// nothing, and its centre words are cleared as after every arc, so that none
// carries over into a later arc.
void CircularMove() {
    gInterp.IParam = 0;
    gInterp.JParam = 0;
    gInterp.KParam = 0;
    gInterp.RParam = 0;
}

}  // namespace qv
