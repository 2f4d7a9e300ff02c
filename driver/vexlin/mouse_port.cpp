#include "driver/vexlin/mouse_port.h"

#include "driver/vexlin/driver_state.h"

namespace qv::vexlin {

namespace {

constexpr uint16_t kKbcCommandPort = 0x64;
constexpr uint8_t kInputBufferFull = 0x02;
constexpr uint8_t kAuxPortOff = 0xA7;
constexpr uint8_t kAuxPortOn = 0xA8;

// A controller that never empties its buffer gets the command anyway.
void WaitKbcInputEmpty() {
    for (int reads = 0; reads < 65536; ++reads) {
        if ((Io().In8(kKbcCommandPort) & kInputBufferFull) == 0) return;
    }
}

void KbcCommand(uint8_t command) {
    WaitKbcInputEmpty();
    Io().Out8(kKbcCommandPort, command);
    WaitKbcInputEmpty();
}

}  // namespace

void DisableMousePort() { KbcCommand(kAuxPortOff); }
void EnableMousePort() { KbcCommand(kAuxPortOn); }

}  // namespace qv::vexlin
