#include "platform/keys.h"

#include "platform/clock.h"
#include "platform/state.h"

namespace qv {

namespace {

int16_t& StateOf(int virtualKey) { return gPlatform.KeyStates[virtualKey]; }

void LetGo(int virtualKey) {
    if (virtualKey != 0) StateOf(virtualKey) = static_cast<int16_t>(StateOf(virtualKey) & ~kKeyDown);
}

void LetGoOfPhysicalKey(int physicalKey, int releasedAs) {
    LetGo(releasedAs);
    const auto held = gPlatform.HeldKeys.find(physicalKey);
    if (held == gPlatform.HeldKeys.end()) return;
    for (const int pressedAs : held->second) LetGo(pressedAs);
    gPlatform.HeldKeys.erase(held);
}

// A press at `pressTime` and a release at `releaseTime` on the keyboard's
// clock are one repeat's pair. The server's clock is 32 bits of milliseconds
// and wraps; time 0 is unknown and pairs with nothing.
bool RepeatPair(uint64_t pressTime, uint64_t releaseTime) {
    return pressTime != 0 && releaseTime != 0 && static_cast<uint32_t>(pressTime - releaseTime) <= kRepeatPairMs;
}

// Takes the releases that no press has followed within the gap.
void TakeReleasesHeard() {
    auto& heard = gPlatform.ReleasesHeard;
    if (heard.empty()) return;
    const double now = GetClock().MonotonicSeconds();
    for (auto it = heard.begin(); it != heard.end();) {
        if (now - it->second.at < kRepeatPressGap) {
            ++it;
            continue;
        }
        LetGoOfPhysicalKey(it->first, it->second.releasedAs);
        it = heard.erase(it);
    }
}

}  // namespace

int16_t GetKeyState(int virtualKey) {
    TakeReleasesHeard();
    const auto it = gPlatform.KeyStates.find(virtualKey);
    return it == gPlatform.KeyStates.end() ? 0 : it->second;
}

void SetKeyState(int virtualKey, int16_t state) { StateOf(virtualKey) = state; }

void KeyPressed(int virtualKey, int physicalKey) { KeyPressedAt(virtualKey, physicalKey, 0); }

void KeyReleased(int virtualKey, int physicalKey) { KeyReleasedAt(virtualKey, physicalKey, 0); }

void KeyPressedAt(int virtualKey, int physicalKey, uint64_t time) {
    // A release that nothing has read yet was still a release once the gap
    // went by; only a press within the gap says the key was never let go,
    // unless the keyboard's own times tell the two apart.
    TakeReleasesHeard();
    if (physicalKey != 0) {
        auto& heard = gPlatform.ReleasesHeard;
        const auto release = heard.find(physicalKey);
        if (release != heard.end()) {
            const PlatformState::HeardRelease r = release->second;
            heard.erase(release);
            if (time != 0 && r.time != 0 && !RepeatPair(time, r.time)) LetGoOfPhysicalKey(physicalKey, r.releasedAs);
        }
    }
    if (virtualKey == 0) return;
    if ((StateOf(virtualKey) & kKeyDown) == 0) ++gPlatform.Presses[virtualKey];
    StateOf(virtualKey) = static_cast<int16_t>(StateOf(virtualKey) | kKeyDown);
    if (physicalKey != 0) gPlatform.HeldKeys[physicalKey].insert(virtualKey);
}

void KeyReleasedAt(int virtualKey, int physicalKey, uint64_t time) {
    KeyReleaseHeard(physicalKey, time);
    if (physicalKey == 0) return LetGo(virtualKey);
    if (gPlatform.HeldKeys.count(physicalKey) == 0) return LetGoOfPhysicalKey(physicalKey, virtualKey);
    // The same release may be heard twice (two windows record every key):
    // the gap runs from the first.
    gPlatform.ReleasesHeard.try_emplace(
        physicalKey, PlatformState::HeardRelease{GetClock().MonotonicSeconds(), time, virtualKey});
}

uint64_t KeyPressNumber(int virtualKey) {
    const auto it = gPlatform.Presses.find(virtualKey);
    return it == gPlatform.Presses.end() ? 0 : it->second;
}

void ReleaseAllKeys() {
    for (auto& [key, state] : gPlatform.KeyStates) state = static_cast<int16_t>(state & 1);
    gPlatform.HeldKeys.clear();
    gPlatform.ReleasesHeard.clear();
}

void KeyReleaseHeard(int physicalKey, uint64_t time) {
    if (physicalKey != 0 && time != 0) gPlatform.ReleaseTimes[physicalKey] = time;
}

bool IsRepeatPress(int physicalKey, uint64_t time) {
    if (physicalKey == 0) return false;
    const auto it = gPlatform.ReleaseTimes.find(physicalKey);
    return it != gPlatform.ReleaseTimes.end() && RepeatPair(time, it->second);
}

void KeybdEvent(int virtualKey, int flags) { gPlatform.KeyEvents.push_back({virtualKey, flags}); }

namespace {

struct KeyCode {
    int virtualKey;
    int16_t scanCode;
};

// The keys of the position table and their virtual keys.
constexpr KeyCode kPunctuation[] = {
    {VK_OEM_1, 39}, {VK_OEM_PLUS, 13}, {VK_OEM_COMMA, 51}, {VK_OEM_MINUS, 12}, {VK_OEM_PERIOD, 52}, {VK_OEM_2, 53},
    {VK_OEM_3, 41}, {VK_OEM_4, 26},    {VK_OEM_5, 43},     {VK_OEM_6, 27},     {VK_OEM_7, 40},
};

struct ScanTable {
    int16_t code[129] = {};
    constexpr ScanTable() {
        code[8] = 14;
        code[9] = 15;
        code[16] = 42;
        code[17] = 29;
        code[32] = 57;
        constexpr int16_t digits[10] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        constexpr int16_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                         49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
        constexpr int16_t keypad[16] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73, 55, 78, 28, 74, 83, 53};
        for (int i = 0; i < 10; ++i) code['0' + i] = digits[i];
        for (int i = 0; i < 26; ++i) code['A' + i] = letters[i];
        for (int i = 0; i < 16; ++i) code[VK_NUMPAD0 + i] = keypad[i];
        for (int i = 0; i < 10; ++i) code[VK_F1 + i] = static_cast<int16_t>(59 + i);
    }
};

constexpr ScanTable kScanTable;

}  // namespace

int16_t ScanCodeOfKey(int virtualKey) {
    for (const KeyCode& k : kPunctuation)
        if (k.virtualKey == virtualKey) return k.scanCode;
    if (virtualKey < 0 || virtualKey > 128) return 0;
    return kScanTable.code[virtualKey];
}

int PunctuationKeyAt(int positionCode) {
    for (const KeyCode& k : kPunctuation)
        if (k.scanCode == positionCode) return k.virtualKey;
    return 0;
}

}  // namespace qv
