#pragma once
// Two pseudo-terminals joined back to back, a null-modem cable between two
// programs that each open a serial device by path (our port on one end, an
// outside library on the other). A thread of its own copies the bytes.
#include <atomic>
#include <string>
#include <thread>

namespace qv::sim {

class PtyBridge {
public:
    PtyBridge() = default;
    ~PtyBridge();
    PtyBridge(const PtyBridge&) = delete;
    PtyBridge& operator=(const PtyBridge&) = delete;

    bool Start(std::string* error);
    const std::string& PathA() const { return path_[0]; }
    const std::string& PathB() const { return path_[1]; }

private:
    int master_[2] = {-1, -1};
    int keep_[2] = {-1, -1};
    std::string path_[2];
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

}  // namespace qv::sim
