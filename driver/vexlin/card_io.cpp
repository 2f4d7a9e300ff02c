// The plain input and output functions of the card: version, auxiliary
// outputs, inputs and motor current.
#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/phase_outputs.h"
#include "driver/vexlin/slots.h"

namespace qv::vexlin {

namespace {
constexpr uint16_t kDriverVersion = 95;
constexpr uint8_t kStopInput = 0x40;
}  // namespace

void GetDriverVersion(SlotArgs& a) { a.SetWord(0, kDriverVersion); }

// Fields: output number, state (only bit 0 counts: a wider value would spill
// into the neighbouring outputs).
void SetAuxOutput(SlotArgs& a) {
    if (!CardReady()) return;
    const uint8_t output = a.Byte(0);
    const uint8_t state = a.Byte(1) & 1;
    if (g.card.outputMode == kModePhase) {
        if (output != 1 && output != 2) return;
        const int bit = output == 1 ? 6 : 7;
        g.out.port0Image = static_cast<uint8_t>((g.out.port0Image & ~(1 << bit)) | state << bit);
        WritePort(0, g.out.port0Image);
        return;
    }
    const int bit = output >= 1 && output <= 5 ? output + 1 : 7;
    g.card.port2Image = static_cast<uint8_t>((g.card.port2Image & ~(1 << bit)) | state << bit);
    WritePort(2, g.card.port2Image);
}

// Fields out: input bits; stop input (1 active).
void ReadInputs(SlotArgs& a) {
    if (!CardReady()) return;
    if (g.card.outputMode == kModeCard) {
        const uint8_t port1 = ReadPort(1);
        const uint8_t port0 = ReadPort(0);
        a.SetWord(0, static_cast<uint16_t>((port1 & 0x3F) << 8 | static_cast<uint8_t>(~port0)));
        a.SetWord(1, (port1 & kStopInput) ? 0 : 1);
        return;
    }
    const uint8_t port0 = ReadPort(0);
    a.SetWord(0, static_cast<uint16_t>(~port0 & 0x3F));
    a.SetWord(1, (port0 & kStopInput) ? 0 : 1);
}

// Field: motor current bits.
void SetMotorCurrent(SlotArgs& a) {
    if (!CardReady()) return;
    g.card.currentMask = a.Byte(0);
    if (g.card.outputMode == kModePhase) {
        WritePhaseCurrents();
        return;
    }
    g.card.port2Image = static_cast<uint8_t>((g.card.port2Image & 0xFC) | (g.card.currentMask & 3));
    WritePort(2, g.card.port2Image);
}

}  // namespace qv::vexlin
