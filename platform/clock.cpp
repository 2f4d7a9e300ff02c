/*
 * Answers the clock interface from the C library and std::chrono. Calendar values come from the
 * wall clock in local time, while time limits rest on the steady clock, which a change of the
 * system time does not move.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace qv {
namespace {

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

}  // namespace

void OsClock::SleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double OsClock::SecondsSinceMidnight() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm holds whole seconds only, so the fraction comes from the same reading: 01:02:03.25 gives
    // 3600 + 120 + 3 + 0.25 = 3723.25.
    double frac = duration<double>(now.time_since_epoch()).count();
    frac -= static_cast<double>(static_cast<long long>(frac));
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + frac;
}

DateTime OsClock::Now() {
    std::tm tm = LocalNow();
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

double OsClock::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace qv
