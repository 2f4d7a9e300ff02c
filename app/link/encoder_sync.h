#pragma once
// The Pelorin encoder board beside an older card.

namespace qv {

// Loads the controller's counters into the encoder board, so that the two
// agree after the position was set. Only with a card (not the QB710), on a
// system that may reach the I/O ports ("WIN98") and with a board address.
// A board that does not answer is reported once and not used again until
// the program restarts.
void SyncPelorin();

}  // namespace qv
