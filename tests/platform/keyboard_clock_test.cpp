// When a key event was made, on the program's clock: the keyboard's stamp
// put on it by the smallest gap seen between a stamp and its handling.
#include "platform/keyboard_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/state.h"
#include "tests/support/test_clock.h"

namespace qv::test {
namespace {

struct Heard {
    uint64_t stamp;     // the keyboard's milliseconds
    double handledAt;   // the program's seconds since the test began
    double madeAt;      // expected, the program's seconds since the test began
};

TEST(KeyboardClock, AnEventIsMadeWhenItsStampSaysOnTheProgramsClock) {
    const uint64_t wrap = 0x100000000ull;
    const struct {
        const char* why;
        std::vector<Heard> heard;
    } cases[] = {
        {"handled at once: made when handled", {{5000, 1.0, 1.0}, {5300, 1.3, 1.3}}},
        {"handed over late by a busy program: made when its stamp says, from the gap an earlier event showed",
         {{5000, 1.0, 1.0}, {5020, 1.62, 1.02}, {5050, 1.62, 1.05}}},
        {"the first events late: a prompt one later sets the gap right for those after it",
         {{5000, 1.5, 1.5}, {5600, 1.6, 1.6}, {5700, 2.0, 1.7}, {5650, 2.0, 1.65}}},
        {"across the wrap of the keyboard's 32-bit clock",
         {{wrap - 100, 1.0, 1.0}, {20, 1.12, 1.12}, {30, 1.5, 1.13}}},
        {"an event without a stamp was made when it is handled", {{5000, 1.0, 1.0}, {0, 1.4, 1.4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        gPlatform = PlatformState{};
        TestClock clock;
        clock.SetTickPerRead(0);
        const double start = clock.MonotonicSeconds();
        for (const Heard& h : c.heard) {
            clock.Advance(start + h.handledAt - clock.MonotonicSeconds());
            EXPECT_NEAR(KeyEventMadeAt(h.stamp) - start, h.madeAt, 1e-6) << "stamp " << h.stamp;
        }
    }
    gPlatform = PlatformState{};
}

}  // namespace
}  // namespace qv::test
