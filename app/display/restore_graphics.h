#pragma once
// Bringing the work area back to the whole blank after a change of the
// screen settings, a zoom or a pan.
#include <cstdint>

namespace qv {

// Asks "Restore Graphics ?" (after gMainWin.ScreenChangeText, which the
// program loader sets, and a blank line when
// that is set) unless `noPrompt` is non-zero, which answers Yes. Yes lays the
// work area out afresh and puts the tool marker back; No only re-sizes the
// tool picture and refreshes the read-out. ScreenChangeText is cleared.
void RestoreGraphics(int16_t noPrompt);

}  // namespace qv
