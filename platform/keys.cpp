#include "platform/keys.h"

#include "platform/state.h"

namespace qv {

int16_t GetKeyState(int virtualKey) {
    const auto it = gPlatform.KeyStates.find(virtualKey);
    return it == gPlatform.KeyStates.end() ? 0 : it->second;
}

void SetKeyState(int virtualKey, int16_t state) { gPlatform.KeyStates[virtualKey] = state; }

namespace {

void LetGo(int virtualKey) { SetKeyState(virtualKey, static_cast<int16_t>(GetKeyState(virtualKey) & ~kKeyDown)); }

}  // namespace

void KeyPressed(int virtualKey, int physicalKey) {
    if (virtualKey == 0) return;
    SetKeyState(virtualKey, static_cast<int16_t>(GetKeyState(virtualKey) | kKeyDown));
    if (physicalKey != 0) gPlatform.HeldKeys[physicalKey].insert(virtualKey);
}

void KeyReleased(int virtualKey, int physicalKey) {
    if (virtualKey != 0) LetGo(virtualKey);
    const auto held = gPlatform.HeldKeys.find(physicalKey);
    if (physicalKey == 0 || held == gPlatform.HeldKeys.end()) return;
    for (const int pressedAs : held->second) LetGo(pressedAs);
    gPlatform.HeldKeys.erase(held);
}

void ReleaseAllKeys() {
    for (auto& [key, state] : gPlatform.KeyStates) state = static_cast<int16_t>(state & 1);
    gPlatform.HeldKeys.clear();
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
