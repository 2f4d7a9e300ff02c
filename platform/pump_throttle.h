#pragma once
// Letting the window system run at most every few milliseconds. The loops of
// the interpreter pump after every character they scan, hundreds of times
// for one block, and one pass of a real event loop costs about 2 us even with
// nothing to do. In between, a pump costs a counter increment: the clock is
// read once every few calls, as many as fit into a fraction of the interval
// (up to 256 in the fast loops, every call in a loop that waits for the
// controller), and at the first call after a sleep.
#include <cstdint>

namespace qv {

class PumpThrottle {
public:
    static constexpr double kInterval = 0.005;  // seconds between two real pumps at most
    static constexpr int32_t kMaxCallsPerRead = 256;

    // True when the real pump is due. `now` gives the monotonic clock in
    // seconds; it is called only when the count is reached.
    template <class Now>
    bool Due(Now&& now) {
        if (++calls_ < nextRead_) return false;
        return DueAt(now());
    }

    // A sleep came between two pumps: the next call reads the clock.
    void Slept() { nextRead_ = calls_ + 1; }

    int32_t CallsPerRead() const { return callsPerRead_; }

private:
    bool DueAt(double now);

    uint64_t calls_ = 0;
    // The call that reads the clock next.
    uint64_t nextRead_ = 1;
    int32_t callsPerRead_ = 1;
    double lastRead_ = -1;
    double lastPump_ = -1;
};

}  // namespace qv
