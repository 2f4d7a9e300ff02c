#pragma once
// The keyboard jog window frmJogTool2 of the older cards: it hands the card
// the jog keys and the tap steps when it opens; each key pressed then starts
// a keyboard jog on the card (the card's driver jogs while the key is held
// and answers when the jog has ended), the axis letters zero an axis, and the
// window shows the position. The controls are gManual.frmJogTool2.
#include <cstdint>
#include <string>

namespace qv {

// "o" with the eight jog keys in motor order and the polarities' pairing.
std::string CardJogKeysCommand();
void LoadCardJog();
// Key down: Enter or Esc closes; every other key jogs (a letter X, Y, Z or
// A zeroes its axis first), with a key code of 0 for a key without one.
void CardJogKeyDown(int keyCode);
// One keyboard jog with the scan code, then the position shown.
void JogWork(int16_t scanCode);
// Closing by Enter, Esc or the close box.
void UnloadCardJog();

}  // namespace qv
