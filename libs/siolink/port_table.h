#pragma once
// The library's nine port records. A record outlives its connection: the
// line-state bits, the pushed-back byte and the settings persist across a
// close and a new open.
#include <cstdint>
#include <memory>

#include "libs/siolink/tty_controls.h"
#include "platform/serial_port.h"

namespace siolink {

constexpr int32_t kBadPort = -1;
constexpr int32_t kNotOpen = -3;
constexpr int32_t kNoByte = -100;
constexpr int32_t kBadLetter = -101;
constexpr int32_t kSystemFailed = -103;

constexpr int kPortCount = 9;

// Line-state bits: set by SioDTR and SioRTS 'S' only.
constexpr uint8_t kDtrRaised = 0x01;
constexpr uint8_t kRtsRaised = 0x02;

struct LineSettings {
    uint32_t baud = 19200;
    uint8_t parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint8_t stopBits = 0;  // 0 one, 1 one and a half, 2 two
    uint8_t byteSize = 8;
    Flow flow = Flow::None;
};

struct PortRecord {
    std::unique_ptr<qv::SerialPort> device;  // open while it exists and is open
    uint8_t lineBits = 0;
    uint8_t pushedBack = 0;  // 0: none
    LineSettings settings;
    LineErrorCounts errorsSeen;  // counts already reported as pending flags

    bool IsOpen() const { return device && device->IsOpen(); }
    int Fd() const { return device ? device->NativeHandle() : -1; }
};

// The record of an open port, or nullptr with `code` set to -1 or -3.
PortRecord* OpenRecord(int32_t port, int32_t& code);
// The record of a valid port number, open or not; nullptr for -1.
PortRecord* AnyRecord(int32_t port);

// Applies the record's settings to its open device; false when the system
// refused them (the device then keeps what it had).
bool ApplySettings(PortRecord& record);

// Reads the pending line-error flags; reading clears them.
uint32_t TakeErrorFlags(PortRecord& record);

// The low byte of a 32-bit argument, as letters and bytes are taken.
inline uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFF); }

// Returns the library to its state at load: every port closed, every record
// at its initial values. For tests.
void ResetPortTable();

}  // namespace siolink
