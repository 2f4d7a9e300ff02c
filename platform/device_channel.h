#pragma once
// The older cards' character device "VXKEN   ": a command is one line written,
// a reply is one line read; the device is opened and closed for each. The
// program uses the device file; tests and the card simulator stand in behind
// the same interface.
#include <memory>
#include <string>

#include "platform/devices.h"
#include "platform/vb_errors.h"

namespace qv {

// The run-time errors the channel reports.
constexpr int kDeviceErrFileNotFound = vb::kErrFileNotFound;
constexpr int kDeviceErrIo = vb::kErrDeviceIO;
constexpr int kDeviceErrPastEnd = vb::kErrInputPastEnd;  // no reply line
constexpr int kDeviceErrAccess = vb::kErrPathFileAccess;

class DeviceChannel {
public:
    virtual ~DeviceChannel() = default;
    // Writes the line followed by CR LF. Returns 0 or an error number.
    virtual int WriteLine(const std::string& line) = 0;
    // Reads one line (without its CR LF). Returns 0, kDeviceErrPastEnd when the
    // device has nothing to give, or another error number.
    virtual int ReadLine(std::string& line) = 0;
};

// $QVKWN_VXKEN, else /dev/vxken.
std::string DeviceChannelPath();

// How long the device may take to accept a command or to give its reply.
constexpr int kDeviceWaitMs = 5000;

// The device file at `path` (DeviceChannelPath() when empty). A device that
// neither takes nor gives a line within waitMs fails the call (kDeviceErrIo
// when writing, kDeviceErrPastEnd when nothing was read). The program talks
// through gDevices.deviceChannel.
std::unique_ptr<DeviceChannel> CreateSystemDeviceChannel(const std::string& path = "",
                                                         int waitMs = kDeviceWaitMs);

}  // namespace qv
