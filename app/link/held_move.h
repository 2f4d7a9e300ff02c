#pragma once
// Dropping the move the QB710 holds or runs when a run ends.

namespace qv {

// Ends whatever move the QB710 may still hold or run, so that nothing goes on
// once a pause, the shield or the hold input lets go: a contour buffer still
// being filled is dropped first ("Q", which also empties the contour record),
// then the hold is released and the board stopped ("}" then "Q"). Every path
// that ends a run or gives up a move on the board goes through here. Sends
// nothing outside machine mode or while the board's link is closed.
void DropHeldMove();

}  // namespace qv
