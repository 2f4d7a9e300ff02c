#pragma once
// The configured jog keys as the jog windows match them. The jog keys of the
// machine-parameter set are keyboard scan codes (set 1); key events carry
// virtual-key codes.
#include <string>

namespace qv {

// The QB710 jog window's table from a scan code (0..128) to the virtual-key
// code of that key; 0 for the keys it does not know (the digit row, Enter,
// the keypad's * + - . /, punctuation).
int KeyCodeOfScan(int scanCode);

// The jog move of a pressed key: "X+", "X-", "Y+", "Y-", "Z+", "Z-", "A+" or
// "A-" for the first assigned jog key (in that order) whose scan code gives
// `keyCode`; empty when the key is no jog key. A scan code the table above
// does not know (the digit row, the punctuation keys, the keypad's * + - .
// / and Enter) is the key the jog-key assignment gave that scan code, so
// every key that can be assigned there jogs here.
std::string JogKeyForCode(int keyCode);

}  // namespace qv
