#include "tests/support/test_clock.h"

#include <cmath>

namespace qv::test {

TestClock::TestClock(double secondsSinceMidnight, DateTime date)
    : previous_(gDevices.clock), start_(secondsSinceMidnight), date_(date) {
    gDevices.clock = this;
}

TestClock::~TestClock() { gDevices.clock = previous_; }

void TestClock::Advance(double seconds) { elapsed_ += seconds; }

void TestClock::PumpEvents() {
    ++pumps_;
    Advance(tick_);
    ++depth_;
    if (onPump_) onPump_();
    --depth_;
}

void TestClock::SleepMs(int ms) {
    double s = ms > 0 ? ms / 1000.0 : 0.0;
    slept_ += s;
    Advance(s);
    if (onSleep_) onSleep_();
}

double TestClock::SecondsSinceMidnight() {
    Advance(tick_);
    return std::fmod(start_ + elapsed_, 86400.0);
}

DateTime TestClock::Now() {
    double total = start_ + elapsed_;
    long whole = static_cast<long>(total);
    DateTime t = date_;
    long tod = whole % 86400;
    t.hour = static_cast<int>(tod / 3600);
    t.minute = static_cast<int>(tod / 60 % 60);
    t.second = static_cast<int>(tod % 60);
    t.day += static_cast<int>(whole / 86400);  // tests stay within one month
    return t;
}

double TestClock::MonotonicSeconds() {
    Advance(tick_);
    return 1000.0 + elapsed_;
}

}  // namespace qv::test
