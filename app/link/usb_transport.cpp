/*
 * Carries command and reply text between the program and the HID device, and copies both
 * directions to the board tap. A command is upper-cased, framed as a report and written, and the
 * device's last error is examined at once. That check can run the device-lost handler, so a whole
 * reconnect may take place before WriteReport returns. A failed read does not go through the
 * check: it only clears MyDeviceDetected and leaves a trace line.
 */
#include "app/link/usb_transport.h"

#include "app/config/text_filters.h"
#include "app/config/trace.h"
#include "app/vb/vb.h"
#include "app/display/state.h"
#include "app/link/link_tap.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "platform/clock.h"
#include "platform/hid_device.h"

namespace qv {

namespace {

constexpr int kReadWaitMs = 10;

}  // namespace

void SetUsbDeviceLostHandler(UsbDeviceLostHandler handler) { gLink.UsbDeviceLost = handler; }

std::string BuildOutputReport(const std::string& command, int length) {
    if (length < 1) return std::string();
    std::string report(static_cast<size_t>(length), '\0');
    const std::string upper = vb::UCase(command);
    // With length 5, "abcdef" becomes a zero byte followed by "ABCD".
    for (size_t i = 0; i < upper.size() && i + 1 < report.size(); ++i) report[i + 1] = upper[i];
    return report;
}

std::string InputReportText(const std::string& report) {
    if (report.size() < 3) return std::string();
    // The first and last bytes are dropped: a report of 9 bytes yields at most the 7 between them.
    return StripAtNull(report.substr(1, report.size() - 2));
}

std::string BytesToHex(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte of 0x80 or more still gives an index from 0 to 15; 0x4F becomes "4F
    // ".
    for (unsigned char b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
        out += ' ';
    }
    return out;
}

bool FindControllerHid(bool quiet) {
    gMotion.MyDeviceDetected = 0;
    HidDevice& device = GetHidDevice();
    const bool found = device.Open(kControllerVendorId, kControllerProductId);
    if (!quiet) DisplayResultOfAPICall("CreateFile");
    if (!found || !device.IsOpen()) return false;
    gMotion.MyDeviceDetected = -1;
    TraceText("HID input report " + std::to_string(device.InputReportLength()) + ", output report " +
              std::to_string(device.OutputReportLength()));
    return true;
}

void WriteReport(const std::string& command) {
    const std::string upper = vb::UCase(command);
    TapSent(kBoardTap, upper);
    HidDevice& device = GetHidDevice();
    device.WriteReport(BuildOutputReport(upper, device.OutputReportLength()));
    DisplayResultOfAPICall("WriteFile");
}

std::string ReadReport(int readLimit) {
    HidDevice& device = GetHidDevice();
    // Only empty replies use up the limit, since a timeout returns at once. A limit of 0 or less
    // still makes one read.
    for (int count = 1;; ++count) {
        std::string report;
        const int result = device.ReadReport(report, kReadWaitMs);
        if (result == kHidWaitTimeout) return std::string();
        if (result != 0) {
            // A failed read still yields its (empty) report.
            gMotion.MyDeviceDetected = 0;
            TraceText("ReadFile: " + HidErrorText(device.LastError()));
            report.clear();
        }
        const std::string reply = InputReportText(report);
        TapReceived(kBoardTap, reply);
        if (!reply.empty() || count >= readLimit) return reply;
    }
}

void DisplayResultOfAPICall(const std::string& callName) {
    HidDevice& device = GetHidDevice();
    // Taken before events are pumped, as their handlers may use the device and change its last
    // error.
    const int code = device.LastError();
    TraceText(callName + ": " + HidErrorText(code));
    PumpEvents();
    // Cleared before the handler runs, so a nonzero value afterwards comes from that reconnect.
    // The reconnect's own device calls clear it here too, but RunReconnect sets it last.
    gMotion.UsbReconnected = 0;
    if (code == kHidErrInvalidHandle) {
        device.Close();
    } else if (code == kHidErrDeviceNotConnected) {
        if (gMainWin.ExitInProgress != 0) {
            gLink.QB710InUse = 0;
            gDisplay.MachineMode = 0;
            return;
        }
        if (gLink.UsbDeviceLost != nullptr) gLink.UsbDeviceLost();
    }
}

}  // namespace qv
