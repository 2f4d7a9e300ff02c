#include "driver/vexlin/abort_check.h"

#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"

namespace qv::vexlin {

namespace {
constexpr uint8_t kKeyRelease = 0x80;
// A pause between the polls of a held stop input: a release is still seen
// within microseconds.
constexpr int kHoldPollSpin = 1000;
}  // namespace

bool KeyCheck() {
    const uint8_t key = g.shell.lastScanCode;
    if (key & kKeyRelease) {
        g.move.abort = false;
        return false;
    }
    g.shell.lastScanCode = kNoKey;
    g.encoder.axisMask = 0;  // for the rest of the move
    g.move.status = key == kSpaceBar ? kStatusSpaceBar : kStatusKey;
    g.move.abort = true;
    return true;
}

bool StopInputActive() {
    const int role = g.card.outputMode == kModeCard ? 1 : 0;
    return (ReadPort(role) & kStopInputBit) == 0;
}

bool WaitStopRelease() {
    // A feed hold is the operator's pause: it lasts as long as the input is
    // held, however long that is. Only a key press ends it early.
    for (;;) {
        if (!StopInputActive()) return true;
        if (KeyCheck()) return false;
        Io().Spin(kHoldPollSpin);
    }
}

void AbortCheck(uint8_t input, AbortForm form) {
    if (form != AbortForm::Plain && (input & kStopInputBit)) {
        if (!g.move.holdAllowed) {
            g.move.status = kStatusStopInput;
            return;
        }
        if (form == AbortForm::Circular && !WaitStopRelease()) return;
    }
    KeyCheck();
}

}  // namespace qv::vexlin
