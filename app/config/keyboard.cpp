/*
 * Reads and flips NumLock through the key state and simulated key strokes, and counts editor lines
 * up to a position.
 */
#include "app/config/keyboard.h"

#include <algorithm>

#include "platform/keys.h"

namespace qv {

int16_t GetNumLock() { return GetKeyState(VK_NUMLOCK) != 0 ? -1 : 0; }

void SetNumLock(int16_t desired) {
    const bool on = GetKeyState(VK_NUMLOCK) != 0;
    if (on == (desired != 0)) return;
    KeybdEvent(VK_NUMLOCK, 0);
    KeybdEvent(VK_NUMLOCK, KEYEVENTF_KEYUP);
}

int32_t GetEditorLine(const std::string& text, int32_t selectionStart) {
    int32_t line = 1;
    const auto end = std::min<size_t>(text.size(), selectionStart < 0 ? 0 : selectionStart);
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') ++line;
        else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) ++line;
    }
    return line;
}

}  // namespace qv
