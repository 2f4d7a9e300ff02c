#pragma once
// Bringing the outside encoder board in step with the controller's counters.

namespace qv {

// Only with a card controller on a "WIN98" system with an encoder board
// address: when the board answers there, the counters are read ("E") and
// set on the board; when it does not, the operator is told
// "Pelorin encoder board not found at address " and the address.
void SyncPelorin();

}  // namespace qv
