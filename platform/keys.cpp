#include "platform/keys.h"

#include <map>

namespace qv {

namespace {
std::map<int, int16_t>& States() {
    static std::map<int, int16_t> states;
    return states;
}
std::vector<SyntheticKeyEvent>& Events() {
    static std::vector<SyntheticKeyEvent> events;
    return events;
}
}  // namespace

int16_t GetKeyState(int virtualKey) {
    const auto it = States().find(virtualKey);
    return it == States().end() ? 0 : it->second;
}

void SetKeyState(int virtualKey, int16_t state) { States()[virtualKey] = state; }
void ClearKeyStates() { States().clear(); }

void KeybdEvent(int virtualKey, int flags) { Events().push_back({virtualKey, flags}); }
const std::vector<SyntheticKeyEvent>& RecordedKeyEvents() { return Events(); }
void ClearRecordedKeyEvents() { Events().clear(); }

}  // namespace qv
