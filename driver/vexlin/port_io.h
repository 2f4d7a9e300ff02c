#pragma once
// Everything the driver does to the machine goes through this interface: I/O
// ports, the interrupt flag, the BIOS data area, the keyboard filter and the
// trace output. The simulated PC (sim_pc.h) stands behind it in tests, the
// ioperm backend (ioperm_port_io.h) on a real machine.
#include <cstdint>
#include <string_view>

namespace qv::vexlin {

// Called for every scan code (make and break) while the filter is hooked; the
// code is swallowed and reaches no program.
using KeyFilter = void (*)(uint8_t scanCode);

class PortIo {
public:
    virtual ~PortIo() = default;

    virtual uint8_t In8(uint16_t port) = 0;
    virtual void Out8(uint16_t port, uint8_t value) = 0;

    // The processor's interrupt flag (cli/sti).
    virtual bool InterruptsEnabled() = 0;
    virtual void SetInterruptsEnabled(bool enabled) = 0;

    // A busy pause of `count` no-operation instructions.
    virtual void Spin(int count) = 0;

    // A 16-bit word of the BIOS data area at a linear address (0x400 upwards).
    virtual uint16_t BiosWord(uint32_t address) = 0;

    virtual void HookKeyboardFilter(KeyFilter filter) = 0;
    virtual void UnhookKeyboardFilter() = 0;

    // One line of debug output, its CR LF included.
    virtual void Trace(std::string_view text) = 0;
};

}  // namespace qv::vexlin
