// Jogging from a push-button pendant on a printer port (function 26) and the
// choice of that port (function 19).
#include "driver/vexlin/abort_check.h"
#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/jog_axis.h"
#include "driver/vexlin/slots.h"

namespace qv::vexlin {

namespace {

constexpr int kFirstPosition = 2;
constexpr int kResultField = 6;
constexpr uint8_t kSpeedButton = 0x20;  // status register, pressed reads 0
constexpr uint32_t kReleaseReads = 1'000'000;
// Printer ports live above the PC's own devices.
constexpr uint16_t kLowestPrinterPort = 0x100;

bool EndKey() { return g.shell.lastScanCode == kEnterKey || g.shell.lastScanCode == kEscKey; }

void ToggleSpeed() {
    JogState& j = g.jog;
    j.speedSelect = j.speedSelect == 2 ? 1 : 2;
    g.timing.speedCount = j.speedSelect == 2 ? j.fastCount : j.slowCount;
}

void WaitSpeedButtonRelease(uint16_t base) {
    for (uint32_t reads = 0; reads < kReleaseReads && !EndKey(); ++reads) {
        Io().Spin(20000);
        if (Io().In8(static_cast<uint16_t>(base + 1)) & kSpeedButton) return;
    }
}

// The lowest button that reads 0: bit 2k - 2 axis k negative, 2k - 1 positive.
int Button(uint8_t data) {
    int bit = 0;
    while (data & (1 << bit)) ++bit;
    const int axis = bit / 2 + 1;
    g.out.direction[axis - 1] = bit % 2 == 0 ? kNegative : 0;
    return axis;
}

// Answers 1 when Enter or Esc ended the jog.
uint16_t RunPendant(uint16_t base) {
    PortIo& io = Io();
    for (uint32_t polls = 0; polls < g.shell.operatorPollLimit; ++polls) {
        if (EndKey()) return 1;
        const uint8_t data = io.In8(base);
        if (data == 0xFF) {
            if ((io.In8(static_cast<uint16_t>(base + 1)) & kSpeedButton) == 0) {
                ToggleSpeed();
                WaitSpeedButtonRelease(base);
                return 0;
            }
            continue;
        }
        Debounce();
        if (JogStopped()) return 0;
        const bool held = io.In8(base) != 0xFF;
        const int axis = Button(data);
        if (held) {
            JogAxis(axis);
        } else {
            JogTap(axis);
        }
        return 0;
    }
    return 0;
}

}  // namespace

// Field in/out: printer port 1, 2 or 3 (any other number is 3); out: its base
// from the BIOS data area. A port the BIOS does not list (a word of 0) keeps
// the pendant where it was and answers 0.
void SelectPendantPort(SlotArgs& a) {
    const uint16_t number = a.Word(0);
    const uint32_t address = number == 1 ? 0x408 : number == 2 ? 0x40A : 0x40C;
    const uint16_t base = Io().BiosWord(address);
    if (base < kLowestPrinterPort) {
        a.SetWord(0, 0);
        return;
    }
    g.jog.pendantPort = base;
    g.jog.pendantNumber = number;
    a.SetWord(0, base);
}

// Fields: fast and slow counts, positions of axes 1 to 4 (in/out), out: 1
// when Enter or Esc ended the jog. One action per call.
void PendantJog(SlotArgs& a) {
    if (!CardReady()) return;
    JogStart(a, kFirstPosition);
    JogState& j = g.jog;
    j.jogSpeed = g.timing.speedCount;
    j.pendantMode = true;
    const uint16_t base = j.pendantPort;
    PortIo& io = Io();
    for (uint16_t reg = 0; reg < 3; ++reg) io.Out8(static_cast<uint16_t>(base + reg), 0xFF);
    g.shell.lastScanCode = 0;
    const uint16_t result = RunPendant(base);
    j.pendantMode = false;
    JogEnd(a, kFirstPosition, j.jogSpeed);
    a.SetWord(kResultField, result);
}

}  // namespace qv::vexlin
