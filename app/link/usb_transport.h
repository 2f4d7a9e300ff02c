#pragma once
// The QB710 board on USB: one output report per command, one input report per
// reply, and the result of each device call watched.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr uint16_t kControllerVendorId = 0x0461;
inline constexpr uint16_t kControllerProductId = 0x0020;

// Searches the controller's HID interface and opens it; true when found.
// Unless quiet, the result of each device call is examined (errors 6, 1167).
bool FindControllerHid(bool quiet);
// Writes the command (upper-cased) as one output report.
void WriteReport(const std::string& command);
// Reads one input report's text, waiting 10 ms; an empty report is read
// again, up to readLimit reads. A wait that ends without a report gives "".
std::string ReadReport(int readLimit);
// Examines the device's last error after the named call: 6 closes the
// device; 1167 (the board dropped off the bus) goes off line while the
// program exits and otherwise runs the device-lost handler.
void DisplayResultOfAPICall(const std::string& callName);

// What runs when the board dropped off the bus: the reconnect, which the
// controller start-up installs (usb_reconnect.h). Without one nothing runs.
using UsbDeviceLostHandler = void (*)();
void SetUsbDeviceLostHandler(UsbDeviceLostHandler handler);

// Byte 0 the report id 0, then the upper-cased command cut to length - 1
// bytes, zero padded to `length`.
std::string BuildOutputReport(const std::string& command, int length);
// Bytes 1 to length - 2 of an input report, up to the first NUL.
std::string InputReportText(const std::string& report);
// Two hexadecimal digits and a blank per byte (debug text).
std::string BytesToHex(const std::string& bytes);

}  // namespace qv
