#pragma once
// A Brisano 100 inverter as its ASCII link shows it: request lines of "::",
// address, "?1", command, data, checksum and CR; replies echo the command
// with its value, faults answer "%" and a two-digit code. The output
// frequency follows the command a step per monitor read.
#include <map>
#include <string>
#include <vector>

#include "sim/serial_device.h"

namespace qv::sim {

class BrisanoDrive : public SerialDevice {
public:
    // The line the drive listens on (default 9600,N,8,1) and its maximum
    // frequency in Hz (register 6).
    explicit BrisanoDrive(SerialSettings line = {}, int maxHz = 120);

    std::vector<DeviceReply> Receive(const std::string& bytes, const SerialSettings& line) override;

    LineFaults& Faults() { return faults_; }
    // The next replies are fault replies with this code ("22"); empty clears.
    void SetFault(const std::string& code) { fault_ = code; }
    // Hundredths of a hertz the output moves per monitor read.
    void SetRampPerRead(int step) { ramp_ = step; }

    bool Connected() const { return connected_; }
    bool Running() const { return running_; }
    bool Reverse() const { return reverse_; }
    int OutputHundredths() const { return output_; }
    // Register values as written ("  6000"), by register number.
    const std::map<int, std::string>& Registers() const { return registers_; }
    // Every request line received, without its CR.
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    std::string Answer(const std::string& line);
    int CommandHundredths() const;

    SerialSettings line_;
    LineFaults faults_;
    std::string fault_;
    std::string pending_;
    std::map<int, std::string> registers_;
    std::vector<std::string> requests_;
    bool connected_ = false, running_ = false, reverse_ = false;
    int output_ = 0;
    int ramp_ = 3000;
};

}  // namespace qv::sim
