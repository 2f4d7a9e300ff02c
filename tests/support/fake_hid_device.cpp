#include "tests/support/fake_hid_device.h"

namespace qv::test {

FakeHidDevice::FakeHidDevice(uint16_t vendorId, uint16_t productId)
    : previous_(gDevices.hidDevice), vendorId_(vendorId), productId_(productId) {
    gDevices.hidDevice = this;
}

FakeHidDevice::~FakeHidDevice() { gDevices.hidDevice = previous_; }

bool FakeHidDevice::Open(uint16_t vendorId, uint16_t productId) {
    ++searches;
    open_ = false;
    const bool found = present_ && vendorId == vendorId_ && productId == productId_;
    if (found) {
        open_ = true;
        dead_ = false;
        input_.clear();
        ++opens;
    }
    lastError_ = 0;
    if (onOpen) onOpen(found);
    return found;
}

void FakeHidDevice::Close() {
    open_ = false;
    dead_ = false;
}

void FakeHidDevice::Unplug() {
    present_ = false;
    if (open_) dead_ = true;
    input_.clear();
}

std::string FakeHidDevice::ReportOf(const std::string& text) const {
    std::string report(static_cast<size_t>(inputLength), '\0');
    for (size_t i = 0; i < text.size() && i + 1 < report.size(); ++i) report[i + 1] = text[i];
    return report;
}

bool FakeHidDevice::Usable() {
    lastError_ = !open_ ? kHidErrInvalidHandle : dead_ ? kHidErrDeviceNotConnected : 0;
    return lastError_ == 0;
}

bool FakeHidDevice::WriteReport(const std::string& report) {
    if (!Usable()) return false;
    reports.push_back(report);
    const std::string body = report.size() > 1 ? report.substr(1) : std::string();
    const std::string text = body.substr(0, body.find('\0'));
    commands.push_back(text);
    if (responder) {
        const std::string reply = responder(text);
        if (!reply.empty()) input_.push_back(ReportOf(reply));
    }
    return true;
}

int FakeHidDevice::ReadReport(std::string& report, int /*timeoutMs*/) {
    ++reads;
    if (!Usable()) return lastError_;
    if (input_.empty()) return kHidWaitTimeout;
    report = input_.front();
    input_.pop_front();
    return 0;
}

}  // namespace qv::test
