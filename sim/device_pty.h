#pragma once
// Serves a device (a drive simulator) on a pseudo-terminal from a thread of
// its own: the host opens the slave side as its serial port, at whatever
// line settings it likes; the device hears it only at its own.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/serial_device.h"

namespace qv::sim {

class DevicePty {
public:
    explicit DevicePty(SerialDevice& device) : device_(device) {}
    ~DevicePty();
    DevicePty(const DevicePty&) = delete;
    DevicePty& operator=(const DevicePty&) = delete;

    // Creates the pseudo-terminal and starts serving; false and the reason
    // when it cannot.
    bool Start(std::string* error);
    const std::string& SlavePath() const { return slavePath_; }
    // Hold this to look at or change the device while it is served.
    std::mutex& Mutex() { return mutex_; }
    // Serves until stopped (the program's main loop uses this instead of Start).
    bool Open(std::string* error);
    bool Poll(int timeoutMs);

private:
    SerialSettings HostLine() const;
    void Send(const std::string& bytes);

    SerialDevice& device_;
    int master_ = -1;
    int slaveKeep_ = -1;
    std::string slavePath_;
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    struct Due {
        std::string bytes;
        double at;
    };
    std::vector<Due> due_;
};

}  // namespace qv::sim
