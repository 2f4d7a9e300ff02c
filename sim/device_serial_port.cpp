/*
 * Joins a simulated device to the serial port interface without a real line. Output hands bytes to
 * the device at once and queues the replies with their due times. InBufferCount and Input first
 * let Collect move what is due into the receive buffer, so a delayed reply shows only once the
 * clock has passed its time.
 */
#include "sim/device_serial_port.h"

#include "platform/clock.h"

namespace qv::sim {

int DeviceSerialPort::Open(int portNumber) {
    if (failOpen_ != 0) return failOpen_;
    if (open_) return kCommPortAlreadyOpen;
    open_ = true;
    port_ = portNumber;
    ++opens_;
    return 0;
}

void DeviceSerialPort::Close() {
    open_ = false;
    // Replies not yet read are dropped, so a reopened port starts empty.
    pending_.clear();
    received_.clear();
}

int DeviceSerialPort::SetSettings(const SerialSettings& settings) {
    settings_ = settings;
    return 0;
}

void DeviceSerialPort::Collect() {
    const double now = GetClock().MonotonicSeconds();
    // Stops at the first reply not yet due, so a later one with a shorter delay waits behind it.
    while (!pending_.empty() && pending_.front().due <= now) {
        received_ += pending_.front().bytes;
        pending_.pop_front();
    }
}

int DeviceSerialPort::InBufferCount() {
    if (!open_) return 0;
    Collect();
    return static_cast<int>(received_.size());
}

int DeviceSerialPort::Input(std::string& bytes, int maxBytes) {
    if (!open_) return kCommPortNotOpen;
    Collect();
    const size_t n = maxBytes > 0 ? std::min(received_.size(), static_cast<size_t>(maxBytes)) : received_.size();
    bytes = received_.substr(0, n);
    received_.erase(0, n);
    return 0;
}

int DeviceSerialPort::Output(const std::string& bytes) {
    if (!open_) return kCommPortNotOpen;
    written_ += bytes;
    const double now = GetClock().MonotonicSeconds();
    for (auto& reply : device_.Receive(bytes, settings_)) pending_.push_back({reply.bytes, now + reply.delay});
    return 0;
}

}  // namespace qv::sim
