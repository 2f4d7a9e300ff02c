#pragma once
// A HID device as the Windows HID interface presents it: found by vendor and
// product id, fixed input and output report lengths, reports in the Windows
// layout (byte 0 = report id, the rest zero padded to the report length), and
// the last error as a Windows error code. The program uses hidapi (hidraw);
// tests put a fake board behind the same interface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace qv {

// Windows error codes the transport reacts to.
constexpr int kHidErrSuccess = 0;
constexpr int kHidErrInvalidHandle = 6;          // ERROR_INVALID_HANDLE
constexpr int kHidErrGeneralFailure = 31;        // ERROR_GEN_FAILURE
constexpr int kHidErrDeviceNotConnected = 1167;  // ERROR_DEVICE_NOT_CONNECTED

// Result of a read that waited in vain (WAIT_TIMEOUT).
constexpr int kHidWaitTimeout = 258;

// The system's text of an error code, without a closing line break.
std::string HidErrorText(int code);

// The Windows error code for a failed hidraw call's errno. 0 stands for a
// failure that came without one: hidapi reports the hang-up of a removed
// device that way.
int HidErrorFromErrno(int err);

class HidDevice {
public:
    virtual ~HidDevice() = default;

    // Opens the first present device with this identity; false when none.
    virtual bool Open(uint16_t vendorId, uint16_t productId) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Report byte lengths, report id byte included (0 while closed).
    virtual int InputReportLength() const = 0;
    virtual int OutputReportLength() const = 0;

    // Writes one output report (byte 0 = report id). False on failure; see LastError.
    virtual bool WriteReport(const std::string& report) = 0;
    // Waits at most timeoutMs for one input report. Returns 0 with the report
    // (byte 0 = report id, OutputReportLength-style padding to
    // InputReportLength), kHidWaitTimeout when none came, or another non-zero
    // value on failure (see LastError).
    virtual int ReadReport(std::string& report, int timeoutMs) = 0;

    // Windows error code of the last operation (0 after a success).
    virtual int LastError() const = 0;
};

// Input and output report lengths from a HID report descriptor, in the
// Windows sense: the longest report of each kind plus the report id byte.
struct HidReportLengths {
    int input = 0;
    int output = 0;
    bool numbered = false;  // the device uses report ids
};
HidReportLengths ParseReportDescriptor(const std::vector<uint8_t>& descriptor);

// hidapi over hidraw. The program talks through gDevices.hidDevice.
std::unique_ptr<HidDevice> CreateSystemHidDevice();

}  // namespace qv
