#pragma once
// A HID device that plays the controller board: output reports are decoded
// into command texts and handed to a responder, whose reply text comes back
// as an input report, all in the Windows layout (byte 0 = report id, zero
// padded). The cable can be pulled and plugged in again.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/hid_device.h"

namespace qv::test {

class FakeHidDevice : public HidDevice {
public:
    // Installs itself as gDevices.hidDevice on construction and puts the
    // previous device back on destruction.
    FakeHidDevice(uint16_t vendorId = 0x0461, uint16_t productId = 0x0020);
    ~FakeHidDevice() override;

    bool Open(uint16_t vendorId, uint16_t productId) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    int InputReportLength() const override { return open_ ? inputLength : 0; }
    int OutputReportLength() const override { return open_ ? outputLength : 0; }
    bool WriteReport(const std::string& report) override;
    int ReadReport(std::string& report, int timeoutMs) override;
    int LastError() const override { return lastError_; }

    // The board: gets each command text, returns the reply text ("" = no report).
    std::function<std::string(const std::string& command)> responder;
    // Called with each open attempt's result (a test can plug the cable back here).
    std::function<void(bool found)> onOpen;

    // Pulls the cable: the open handle dies (error 1167) and searches fail.
    void Unplug();
    // Plugs it in again; the dead handle stays dead until reopened.
    void Plug() { present_ = true; }
    bool Present() const { return present_; }
    // Puts a raw input report (Windows layout) in the queue.
    void QueueReport(const std::string& report) { input_.push_back(report); }
    // An input report holding `text`, zero padded to the input length.
    std::string ReportOf(const std::string& text) const;

    int inputLength = 65;
    int outputLength = 65;
    std::vector<std::string> reports;   // every output report written, as written
    std::vector<std::string> commands;  // their texts (bytes 1.. up to the first NUL)
    int opens = 0;                      // successful opens
    int searches = 0;                   // open attempts
    int reads = 0;                      // read calls

private:
    // Sets the error a real handle would report; false when no live device is open.
    bool Usable();

    HidDevice* previous_;
    uint16_t vendorId_, productId_;
    bool present_ = true;
    bool open_ = false;
    bool dead_ = false;
    int lastError_ = 0;
    std::deque<std::string> input_;
};

}  // namespace qv::test
