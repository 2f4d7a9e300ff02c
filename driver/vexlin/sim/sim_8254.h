#pragma once
// An 8254 timer as the card and the PC carry it, on virtual time: counters in
// mode 0 (output low from the load until the count has run out), the
// read-back command's status latch, and the counter latch command.
#include <cstdint>

namespace qv::vexlin::sim {

class Timer8254 {
public:
    // `clockHz`: the counters' input clock. `freeRunReload`: when not 0, every
    // counter runs free from time 0, reloading at this count (the PC's channel 0).
    explicit Timer8254(uint32_t clockHz, uint32_t freeRunReload = 0);

    void WriteControl(uint8_t value, int64_t nowNs);
    void WriteCounter(int counter, uint8_t value, int64_t nowNs);
    uint8_t ReadCounter(int counter, int64_t nowNs);
    bool Output(int counter, int64_t nowNs) const;

    // Time stops at `ns`: counters count no further after it.
    void FreezeAt(int64_t ns) { freezeNs_ = ns; }
    // Clock ticks between two instants (frozen time taken into account).
    uint64_t Ticks(int64_t fromNs, int64_t toNs) const;

private:
    struct Counter {
        uint8_t mode = 0;
        uint8_t access = 3;     // 1 low byte, 2 high byte, 3 low then high
        bool lowWritten = false;
        uint8_t pendingLow = 0;
        bool counting = false;
        int64_t loadNs = 0;
        uint32_t count = 0;
        bool statusLatched = false;
        uint8_t status = 0;
        bool countLatched = false;
        uint16_t latched = 0;
        bool highNext = false;  // reading a latched count: high byte next
    };
    uint32_t Remaining(const Counter& c, int64_t nowNs) const;
    int64_t Clamp(int64_t ns) const { return ns < freezeNs_ ? ns : freezeNs_; }

    Counter counters_[3];
    uint32_t clockHz_;
    uint32_t freeRunReload_;
    int64_t freezeNs_ = INT64_MAX;
};

}  // namespace qv::vexlin::sim
