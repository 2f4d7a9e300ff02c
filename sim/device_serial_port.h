#pragma once
// A serial port wired straight to an in-process device (a drive simulator).
// Time comes from the installed Clock, so a late reply arrives when the test
// clock has moved past it.
#include <deque>
#include <string>

#include "platform/serial_port.h"
#include "sim/serial_device.h"

namespace qv::sim {

class DeviceSerialPort : public SerialPort {
public:
    explicit DeviceSerialPort(SerialDevice& device) : device_(device) {}

    int Open(int portNumber) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    int PortNumber() const override { return open_ ? port_ : 0; }
    int SetSettings(const SerialSettings& settings) override;
    SerialSettings Settings() const override { return settings_; }
    int SetRts(bool) override { return 0; }
    int SetDtr(bool) override { return 0; }
    int InBufferCount() override;
    int Input(std::string& bytes, int maxBytes = 0) override;
    int Output(const std::string& bytes) override;
    std::string LastErrorText() const override { return ""; }

    // Every byte written while open.
    const std::string& Written() const { return written_; }
    // Refuse every Open with this error (0 none).
    void FailOpen(int error) { failOpen_ = error; }
    int Opens() const { return opens_; }

private:
    struct Pending {
        std::string bytes;
        double due;
    };
    void Collect();

    SerialDevice& device_;
    bool open_ = false;
    int port_ = 0, failOpen_ = 0, opens_ = 0;
    SerialSettings settings_;
    std::deque<Pending> pending_;
    std::string received_;
    std::string written_;
};

}  // namespace qv::sim
