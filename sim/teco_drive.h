#pragma once
// A TECO 7300CV inverter as a Modbus RTU slave (address 1): read holding
// registers (3) and write single register (6) with CRC-16/MODBUS. Run
// command 0x0101 (8 stop, 9 forward, 11 reverse), frequency command 0x0102,
// status 0x0120 (bit 0 running), output frequency 0x0124 that follows the
// command a step per read. It can answer with the drive's own exception
// codes (0x51 to 0x55), which a general Modbus library cannot send.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sim/serial_device.h"

namespace qv::sim {

class TecoDrive : public SerialDevice {
public:
    // The line the drive listens on (default 9600,N,8,1), its frequency upper
    // limit (register 0x0018, 0.01 Hz) and base frequency (0x0005, 0.1 Hz).
    explicit TecoDrive(SerialSettings line = {}, uint16_t limit = 12000, uint16_t base = 600);

    std::vector<DeviceReply> Receive(const std::string& bytes, const SerialSettings& line) override;

    LineFaults& Faults() { return faults_; }
    // Requests for this register are answered with the exception code.
    void RefuseRegister(uint16_t reg, uint8_t code) { refused_[reg] = code; }
    // The first `count` requests get no answer (a drive still powering up).
    void IgnoreRequests(int count) { ignore_ = count; }
    // Hundredths of a hertz the output moves per output-frequency read.
    void SetRampPerRead(int step) { ramp_ = step; }
    // A run command does not start the motor (a drive in local mode).
    void RefuseToRun(bool refuse) { refuseRun_ = refuse; }

    uint16_t Register(uint16_t reg) const;
    void SetRegister(uint16_t reg, uint16_t value) { registers_[reg] = value; }
    bool Running() const { return running_; }
    // Every register written, in order.
    const std::vector<std::pair<uint16_t, uint16_t>>& Writes() const { return writes_; }
    int Requests() const { return requests_; }

private:
    std::string Answer(const std::string& request);

    SerialSettings line_;
    LineFaults faults_;
    std::map<uint16_t, uint16_t> registers_;
    std::map<uint16_t, uint8_t> refused_;
    std::vector<std::pair<uint16_t, uint16_t>> writes_;
    std::string pending_;
    bool running_ = false, refuseRun_ = false;
    int ignore_ = 0, ramp_ = 3000, requests_ = 0;
};

}  // namespace qv::sim
