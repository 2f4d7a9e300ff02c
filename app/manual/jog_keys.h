#pragma once
// The configured jog keys as the jog windows match them. The jog keys of the
// machine-parameter set are keyboard scan codes (set 1); key events carry
// virtual-key codes.
#include <string>

namespace qv {

// The QB710 jog window's table from a scan code (0..128) to the virtual-key
// code of that key; 0 for the keys it does not know (the digit row, Enter,
// the keypad's * + - . /, punctuation), which then match no key.
int KeyCodeOfScan(int scanCode);

// The jog move of a pressed key: "X+", "X-", "Y+", "Y-", "Z+", "Z-", "A+" or
// "A-" for the first assigned jog key (in that order) whose scan code gives
// `keyCode`; empty when the key is no jog key.
std::string JogKeyForCode(int keyCode);

}  // namespace qv
