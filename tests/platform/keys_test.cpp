// The key-state table the hold loops poll: a physical key reads as held from
// its press to its release, through the auto-repeat's release-press pairs,
// whoever reports the events, and a let-go and a new press are two presses
// however late they are handled.
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/state.h"
#include "tests/support/test_clock.h"

namespace qv::test {
namespace {

constexpr int kKeypad6 = 85;  // the X11 code of the keypad's 6 key

struct Step {
    enum Kind { Press, Release, Wait, LoseFocus } kind;
    int virtualKey;  // 0: the window system's own record, without a virtual key
    double seconds = 0;  // Wait
    uint64_t time = 0;   // Press, Release: the keyboard's time (ms), 0 unknown
};

struct Expect {
    int virtualKey;
    bool held;
    int presses = -1;  // the key's press number; -1 not looked at
};

TEST(KeyStateTable, AKeyReadsHeldFromItsPressToItsRelease) {
    const double gap = kRepeatPressGap;
    const int right = VK_RIGHT, pad6 = VK_NUMPAD0 + 6;
    const struct {
        const char* why;
        std::vector<Step> steps;
        std::vector<Expect> after;
    } cases[] = {
        {"a repeat's release and press within the gap: still held",
         {{Step::Press, pad6}, {Step::Release, pad6}, {Step::Wait, 0, gap / 2}, {Step::Press, pad6},
          {Step::Wait, 0, gap * 2}},
         {{pad6, true}}},
        {"the release with no press after it: let go once the gap has gone by",
         {{Step::Press, pad6}, {Step::Release, pad6}, {Step::Wait, 0, gap * 2}},
         {{pad6, false}}},
        {"a release nobody read, then the key pressed again as another key after the gap",
         {{Step::Press, pad6}, {Step::Release, pad6}, {Step::Wait, 0, gap * 2}, {Step::Press, right}},
         {{pad6, false}, {right, true}}},
        {"the same, and the new press let go",
         {{Step::Press, pad6}, {Step::Release, pad6}, {Step::Wait, 0, gap * 2}, {Step::Press, right},
          {Step::Release, right}, {Step::Wait, 0, gap * 2}},
         {{pad6, false}, {right, false}}},
        {"a release heard only from the window system lets go of the key",
         {{Step::Press, 0}, {Step::Press, pad6}, {Step::Release, 0}, {Step::Wait, 0, gap * 2}},
         {{pad6, false}}},
        {"a repeat heard only from the window system keeps it held",
         {{Step::Press, pad6}, {Step::Release, 0}, {Step::Press, 0}, {Step::Wait, 0, gap * 2}},
         {{pad6, true}}},
        {"the release heard twice, by the window system and by the window",
         {{Step::Press, 0}, {Step::Press, pad6}, {Step::Release, 0}, {Step::Wait, 0, gap / 2},
          {Step::Release, pad6}, {Step::Wait, 0, gap * 2}},
         {{pad6, false}}},
        {"the focus lost: every key let go at once",
         {{Step::Press, pad6}, {Step::LoseFocus, 0}},
         {{pad6, false}}},
        // A busy program hands a tap's release over with the next press: the
        // keyboard's times tell them apart, however close they are handled.
        {"a release and a press a tap apart on the keyboard's time, handled together: let go, pressed anew",
         {{Step::Press, pad6, 0, 1000}, {Step::Release, pad6, 0, 1080}, {Step::Press, pad6, 0, 1200}},
         {{pad6, true, 2}}},
        {"the same heard from the window system first",
         {{Step::Press, 0, 0, 1000}, {Step::Press, pad6, 0, 1000}, {Step::Release, 0, 0, 1080},
          {Step::Press, 0, 0, 1200}, {Step::Release, pad6, 0, 1080}, {Step::Press, pad6, 0, 1200}},
         {{pad6, true, 2}}},
        {"a repeat's release and press at one moment of the keyboard's time: still the one press",
         {{Step::Press, pad6, 0, 1000}, {Step::Release, pad6, 0, 1500}, {Step::Press, pad6, 0, 1500}},
         {{pad6, true, 1}}},
        {"a repeat's pair heard from the window system and the window",
         {{Step::Press, 0, 0, 1000}, {Step::Press, pad6, 0, 1000}, {Step::Release, 0, 0, 1500},
          {Step::Press, 0, 0, 1500}, {Step::Release, pad6, 0, 1500}, {Step::Press, pad6, 0, 1500}},
         {{pad6, true, 1}}},
        {"without the keyboard's times a press within the gap is still a repeat",
         {{Step::Press, pad6}, {Step::Release, pad6}, {Step::Press, pad6}},
         {{pad6, true, 1}}},
        {"the new press let go as well",
         {{Step::Press, pad6, 0, 1000}, {Step::Release, pad6, 0, 1080}, {Step::Press, pad6, 0, 1200},
          {Step::Release, pad6, 0, 1280}, {Step::Wait, 0, gap * 2}},
         {{pad6, false, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        gPlatform = PlatformState{};
        TestClock clock;
        clock.SetTickPerRead(0);
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Step::Press: KeyPressedAt(s.virtualKey, kKeypad6, s.time); break;
                case Step::Release: KeyReleasedAt(s.virtualKey, kKeypad6, s.time); break;
                case Step::Wait: clock.Advance(s.seconds); break;
                case Step::LoseFocus: ReleaseAllKeys(); break;
            }
        }
        for (const Expect& e : c.after) {
            EXPECT_EQ(GetKeyState(e.virtualKey) < 0, e.held) << "key " << e.virtualKey;
            if (e.presses >= 0) EXPECT_EQ(KeyPressNumber(e.virtualKey), static_cast<uint64_t>(e.presses));
        }
    }
    gPlatform = PlatformState{};
}

// The X server gives both halves of a repeat the same time stamp; only a key
// held down presses again that close to its release.
TEST(KeyStateTable, APressAtItsKeysReleaseTimeIsARepeat) {
    const struct {
        uint64_t released;  // 0: never heard going up
        int pressedKey;
        uint64_t pressed;
        bool repeat;
        const char* why;
    } cases[] = {
        {5000, kKeypad6, 5000, true, "the same moment: a repeat's pair"},
        {5000, kKeypad6, 5000 + kRepeatPairMs, true, "the press a few milliseconds late on the server's clock"},
        {5000, kKeypad6, 5000 + kRepeatPairMs + 1, false, "later: let go and pressed again"},
        {5000, kKeypad6 + 1, 5000, false, "another key"},
        {0, kKeypad6, 5000, false, "the key never heard going up"},
        {5000, kKeypad6, 0, false, "a press without a time"},
        {0xFFFFFFFEu, kKeypad6, 3, true, "the server's 32-bit clock wrapped between the two"},
    };
    for (const auto& c : cases) {
        gPlatform = PlatformState{};
        KeyReleaseHeard(kKeypad6, c.released);
        EXPECT_EQ(IsRepeatPress(c.pressedKey, c.pressed), c.repeat) << c.why;
    }
    gPlatform = PlatformState{};
}

}  // namespace
}  // namespace qv::test
