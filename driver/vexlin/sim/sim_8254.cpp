/*
 * Models three timer counters on virtual time without ticking them: a load stores the count and
 * the time, and later reads work out the remainder from the ticks elapsed since. A control write
 * sets the access form and disarms the counter, the count bytes arm it again, and a latch holds a
 * snapshot until it is read. With a free-run reload the counters run from time 0 and count writes
 * are ignored.
 */
#include "driver/vexlin/sim/sim_8254.h"

namespace qv::vexlin::sim {

Timer8254::Timer8254(uint32_t clockHz, uint32_t freeRunReload) : clockHz_(clockHz), freeRunReload_(freeRunReload) {
    if (freeRunReload_ != 0) {
        for (Counter& c : counters_) {
            c.counting = true;
            c.count = freeRunReload_;
            c.mode = 2;
        }
    }
}

// At 2 MHz a tick is 500 ns, so 1250 to 1500 ns gives 3 - 2 = 1 tick. Adjacent spans therefore add
// up exactly to the whole.
uint64_t Timer8254::Ticks(int64_t fromNs, int64_t toNs) const {
    const int64_t from = Clamp(fromNs);
    const int64_t to = Clamp(toNs);
    if (to <= from) return 0;
    // Ticks are counted from time 0 so that rounding never drifts.
    const auto at = [this](int64_t ns) { return static_cast<uint64_t>(ns) * clockHz_ / 1'000'000'000u; };
    return at(to) - at(from);
}

uint32_t Timer8254::Remaining(const Counter& c, int64_t nowNs) const {
    const uint64_t ticks = Ticks(c.loadNs, nowNs);
    // Stays between 1 and the reload, never 0, so Output is always low for a free-running counter.
    if (freeRunReload_ != 0) return static_cast<uint32_t>(freeRunReload_ - ticks % freeRunReload_);
    return ticks >= c.count ? 0 : static_cast<uint32_t>(c.count - ticks);
}

bool Timer8254::Output(int counter, int64_t nowNs) const {
    const Counter& c = counters_[counter];
    if (!c.counting) return false;
    return Remaining(c, nowNs) == 0;
}

void Timer8254::WriteControl(uint8_t value, int64_t nowNs) {
    const int select = value >> 6;
    if (select == 3) {  // read-back
        for (int i = 0; i < 3; ++i) {
            if ((value & (2 << i)) == 0) continue;
            Counter& c = counters_[i];
            // The two latch selects are active low: 0xE2 has bit 5 set and bit 4 clear, so it
            // latches the status but not the count of counter 0.
            if ((value & 0x10) == 0) {
                c.statusLatched = true;
                c.status = static_cast<uint8_t>((Output(i, nowNs) ? 0x80 : 0) | c.access << 4 | c.mode << 1);
            }
            if ((value & 0x20) == 0) {
                c.countLatched = true;
                c.latched = static_cast<uint16_t>(Remaining(c, nowNs));
                c.highNext = false;
            }
        }
        return;
    }
    Counter& c = counters_[select];
    const uint8_t access = (value >> 4) & 3;
    if (access == 0) {  // counter latch
        c.countLatched = true;
        c.latched = static_cast<uint16_t>(Remaining(c, nowNs));
        c.highNext = false;
        return;
    }
    c.access = access;
    c.mode = (value >> 1) & 7;
    // A fresh control word also forgets a half-written count, so the next byte is taken as the low
    // one.
    c.lowWritten = false;
    if (freeRunReload_ == 0) c.counting = false;
}

void Timer8254::WriteCounter(int counter, uint8_t value, int64_t nowNs) {
    Counter& c = counters_[counter];
    if (freeRunReload_ != 0) return;  // the PC's channel keeps its programming
    if (c.access == 3 && !c.lowWritten) {
        // Mode 0: the first byte stops the count and drives the output low.
        c.pendingLow = value;
        c.lowWritten = true;
        c.counting = false;
        return;
    }
    const uint32_t count = c.access == 3 ? static_cast<uint32_t>(c.pendingLow | value << 8)
                           : c.access == 1 ? value
                                           : static_cast<uint32_t>(value << 8);
    c.lowWritten = false;
    // A written 0 stands for 65536, the longest count.
    c.count = count == 0 ? 0x10000 : count;
    c.loadNs = nowNs;
    c.counting = true;
}

uint8_t Timer8254::ReadCounter(int counter, int64_t nowNs) {
    Counter& c = counters_[counter];
    // The status goes out ahead of the count and leaves highNext alone, so the count's byte order
    // is not disturbed.
    if (c.statusLatched) {
        c.statusLatched = false;
        return c.status;
    }
    const uint16_t value = c.countLatched ? c.latched : static_cast<uint16_t>(Remaining(c, nowNs));
    if (!c.highNext) {
        c.highNext = true;
        return static_cast<uint8_t>(value);
    }
    c.highNext = false;
    c.countLatched = false;
    return static_cast<uint8_t>(value >> 8);
}

}  // namespace qv::vexlin::sim
