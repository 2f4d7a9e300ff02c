#pragma once
// The hold loops of the manual-motion windows: a jog runs while a mouse button
// or a key is held. The window system reports a release only to the window
// that has the focus or the mouse grab, so a window that loses either counts
// every held key and button as released; the loops end then as on a release.
#include <cstdint>

namespace qv {

// The left mouse button in the key-state table (GetAsyncKeyState(1)).
inline constexpr int kLeftMouseButton = 1;

// Marks every held key and mouse button of the key-state table as up (focus
// or mouse grab lost). Toggle states (NumLock) are kept.
void ReleaseHeldKeysAndButtons();

// True while `virtualKey` is held from its press `press` (KeyPressNumber as
// the hold began) and nothing asks the hold to end: the jog window's stop
// request, its jog stopped before another window opened, the program's end,
// or the QB710 link going closed. A key let go and pressed anew ends the
// hold, however quickly the two followed each other.
bool HoldGoesOn(int virtualKey, uint64_t press);

}  // namespace qv
