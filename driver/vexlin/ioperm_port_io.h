#pragma once
// The driver on a real PC under Linux: port access through ioperm, limited
// to the card's 16 ports, the PC timer's channel 0 and control ports, the
// pendant's printer port and the encoder board. Every other port is refused
// (reads give 0xFF, writes are dropped and counted). The keyboard controller
// is never touched: switching the mouse port is recorded instead, and so is
// interrupt masking, which a user program cannot do. There is no keyboard
// filter; the BIOS printer-port words come from the configuration.
#include <cstdint>
#include <string>

#include "driver/vexlin/port_io.h"

namespace qv::vexlin {

struct IopermConfig {
    uint16_t cardBase = 0x250;
    uint16_t printerBase = 0x378;
    uint16_t biosPrinterWords[3] = {0x378, 0, 0};  // LPT1 to LPT3
};

class IopermPortIo : public PortIo {
public:
    explicit IopermPortIo(IopermConfig config = {});
    ~IopermPortIo() override;

    // Asks the kernel for the allowed port ranges; false with a message when
    // it refuses (not root, or not an x86 machine). Until then nothing reaches
    // the hardware.
    bool Open(std::string* error);
    bool Allows(uint16_t port) const;

    uint8_t In8(uint16_t port) override;
    void Out8(uint16_t port, uint8_t value) override;
    bool InterruptsEnabled() override { return interrupts_; }
    void SetInterruptsEnabled(bool enabled) override;
    void Spin(int count) override;
    uint16_t BiosWord(uint32_t address) override;
    void HookKeyboardFilter(KeyFilter) override { ++filterHooks; }
    void UnhookKeyboardFilter() override {}
    void Trace(std::string_view text) override;

    // What was recorded instead of done.
    int mouseSwitches = 0;
    int interruptSwitches = 0;
    int filterHooks = 0;
    int refused = 0;

private:
    IopermConfig config_;
    bool open_ = false;
    bool interrupts_ = true;
};

}  // namespace qv::vexlin
