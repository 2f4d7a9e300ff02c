#pragma once
// A device at the far end of a serial line, as the drive simulators are: it
// hears the host's bytes at the host's line settings and answers with
// pieces, each after a delay.
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace qv::sim {

struct DeviceReply {
    std::string bytes;
    double delay = 0;  // seconds after the request
};

class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    // The host's bytes; what the device sends back.
    virtual std::vector<DeviceReply> Receive(const std::string& bytes, const SerialSettings& line) = 0;
};

// How a simulated drive misbehaves, for the tests of the links' error paths.
struct LineFaults {
    bool echo = false;          // the request comes straight back (a loop-back wire), nothing else
    bool badCheck = false;      // replies carry a wrong checksum / CRC
    double lateSeconds = 0;     // replies come this late
    int partialBytes = 0;       // replies are cut after this many bytes (0 whole)
    bool silent = false;        // no reply at all
};

// Applies the faults to a whole reply.
std::vector<DeviceReply> ShapeReply(const std::string& request, std::string reply, const LineFaults& faults);

// The line settings match the drive's own (baud, parity, data bits).
bool SameLine(const SerialSettings& a, const SerialSettings& b);

}  // namespace qv::sim
