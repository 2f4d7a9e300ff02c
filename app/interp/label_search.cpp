#include "app/interp/label_search.h"

#include <string_view>

#include "app/interp/state.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

bool StartsWithCaseless(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (vb::UCaseChar(line[i]) != vb::UCaseChar(prefix[i])) return false;
    return true;
}

}  // namespace

void FindLabel() {
    InterpState& s = gInterp;
    for (int32_t i = 1; i <= s.ProgLineCount; ++i) {
        // Only the prefix is compared, so label "#A" also stops at an earlier line "#AB".
        if (StartsWithCaseless(s.ProgLines[i], s.JumpLabel)) {
            s.JumpLine = i;
            return;
        }
        PumpEvents();
    }
    // Past the end: 11 for 10 lines, 1 for an empty store.
    s.JumpLine = s.ProgLineCount + 1;
}

}  // namespace qv
