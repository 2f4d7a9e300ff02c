#include "platform/pump_throttle.h"

#include <algorithm>

namespace qv {

bool PumpThrottle::DueAt(double now) {
    // A window of calls that took long (the loop waits for I/O) reads the
    // clock at every call from now on; a quick one reads half as often.
    const double window = lastRead_ < 0 ? kInterval : now - lastRead_;
    if (window > kInterval / 4)
        callsPerRead_ = 1;
    else if (window < kInterval / 16)
        callsPerRead_ = std::min(callsPerRead_ * 2, kMaxCallsPerRead);
    lastRead_ = now;
    nextRead_ = calls_ + static_cast<uint64_t>(callsPerRead_);
    if (lastPump_ >= 0 && now - lastPump_ < kInterval) return false;
    lastPump_ = now;
    return true;
}

}  // namespace qv
