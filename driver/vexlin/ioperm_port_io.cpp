/*
 * Gives the driver real port access on x86 Linux through ioperm. Open asks the kernel for each
 * port range, and until all are granted reads give 0xFF and writes are dropped. Later accesses are
 * also checked against the allowed ports, and refused ones are counted. Keyboard controller and
 * interrupt requests are only recorded, never carried out.
 */
#include "driver/vexlin/ioperm_port_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define QV_VEXLIN_HAVE_IOPERM 1
#endif

namespace qv::vexlin {

namespace {

constexpr uint16_t kKbcCommand = 0x64;
constexpr uint16_t kPitFirst = 0x40;
constexpr uint16_t kPitControl = 0x43;
constexpr uint16_t kEncoderBase = 0x280;
constexpr uint16_t kEncoderPorts = 12;
constexpr uint16_t kPrinterPorts = 3;
constexpr uint16_t kCardPorts = 16;

// Testing the lower bound first keeps the difference from going negative, and no end address is
// computed that could overflow 16 bits.
bool Within(uint16_t port, uint16_t first, uint16_t count) { return port >= first && port - first < count; }

}  // namespace

IopermPortIo::IopermPortIo(IopermConfig config) : config_(config) {}

IopermPortIo::~IopermPortIo() {
#ifdef QV_VEXLIN_HAVE_IOPERM
    if (open_) {
        ioperm(config_.cardBase, kCardPorts, 0);
        ioperm(kPitFirst, 4, 0);
        ioperm(config_.printerBase, kPrinterPorts, 0);
        ioperm(kEncoderBase, kEncoderPorts, 0);
    }
#endif
}

bool IopermPortIo::Allows(uint16_t port) const {
    // Narrower than the granted ranges: of the four timer ports only 0x40 and 0x43 pass.
    return Within(port, config_.cardBase, kCardPorts) || port == kPitFirst || port == kPitControl ||
           Within(port, config_.printerBase, kPrinterPorts) || Within(port, kEncoderBase, kEncoderPorts);
}

bool IopermPortIo::Open(std::string* error) {
#ifdef QV_VEXLIN_HAVE_IOPERM
    const struct {
        uint16_t first, count;
    } ranges[] = {{config_.cardBase, kCardPorts}, {kPitFirst, 4}, {config_.printerBase, kPrinterPorts},
                  {kEncoderBase, kEncoderPorts}};
    for (const auto& r : ranges) {
        if (ioperm(r.first, r.count, 1) != 0) {
            if (error != nullptr) *error = std::string("ioperm: ") + std::strerror(errno);
            return false;
        }
    }
    // Set only after the last range is granted, so a partial grant leaves access closed.
    open_ = true;
    return true;
#else
    if (error != nullptr) *error = "port access needs an x86 machine";
    return false;
#endif
}

uint8_t IopermPortIo::In8(uint16_t port) {
    // The mouse switch waits on the controller's status: it reads as ready.
    if (port == kKbcCommand) return 0;
    if (!open_ || !Allows(port)) {
        ++refused;
        return 0xFF;
    }
#ifdef QV_VEXLIN_HAVE_IOPERM
    return inb(port);
#else
    return 0xFF;
#endif
}

void IopermPortIo::Out8(uint16_t port, uint8_t value) {
    // Tested before the open check, so these writes count as mouse switches and not as refusals.
    if (port == kKbcCommand) {
        ++mouseSwitches;
        return;
    }
    if (!open_ || !Allows(port)) {
        ++refused;
        return;
    }
#ifdef QV_VEXLIN_HAVE_IOPERM
    outb(value, port);
#else
    (void)value;
#endif
}

void IopermPortIo::SetInterruptsEnabled(bool enabled) {
    ++interruptSwitches;
    interrupts_ = enabled;
}

void IopermPortIo::Spin(int count) {
    // The empty asm statement stops the compiler from removing the loop.
    for (int i = 0; i < count; ++i) asm volatile("" ::: "memory");
}

uint16_t IopermPortIo::BiosWord(uint32_t address) {
    // Addresses 0x408, 0x40A and 0x40C give words 0, 1 and 2; any other address reads as 0.
    if (address >= 0x408 && address <= 0x40C && address % 2 == 0) return config_.biosPrinterWords[(address - 0x408) / 2];
    return 0;
}

void IopermPortIo::Trace(std::string_view text) {
    // The length is passed because a string_view need not end in a null.
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace qv::vexlin
