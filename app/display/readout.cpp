#include "app/display/readout.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/view.h"
#include "app/link/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

// "-0.0000" reads as a position left of zero: a value that rounds to zero
// has no sign.
std::string WithoutNegativeZero(std::string text) {
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

// What a counter label was last written from. The read-out is refreshed
// several times for every block of a run, mostly with the same positions: a
// label whose value and units have not changed keeps its text.
struct ShownCounter {
    uint32_t valueBits = 0;
    std::string units;
    std::string text;
    bool valid = false;
};

uint32_t BitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

std::string ReadoutText(float value, const std::string& units) {
    const std::string u = vb::UCase(units);
    if (u == "I") return WithoutNegativeZero(vb::Format(value, "#0.0000"));
    if (u == "M") return WithoutNegativeZero(vb::Format(value, "##0.000"));
    return WithoutNegativeZero(vb::CStr(value));
}

void UpdateDRO(int16_t pump) {
    DisplayState& d = gDisplay;
    if (d.MachineMode != 0) {
        d.XDisplayPos = gLink.mxpos + gLink.XOffset;
        d.YDisplayPos = gLink.mypos + gLink.YOffset;
        d.ZDisplayPos = gLink.mzpos + gLink.ZOffset;
        d.ADisplayPos = gLink.mapos + gLink.AOffset;
        d.XGraphPos = d.XDisplayPos;
        d.YGraphPos = d.YDisplayPos;
        d.ZGraphPos = d.ZDisplayPos;
        d.AGraphPos = d.ADisplayPos;
    } else {
        d.XDisplayPos = d.XGraphPos + gLink.XOffset;
        d.YDisplayPos = d.YGraphPos + gLink.YOffset;
        d.ZDisplayPos = d.ZGraphPos + gLink.ZOffset;
        d.ADisplayPos = d.AGraphPos + gLink.AOffset;
    }
    static ShownCounter shown[4];
    const struct {
        float value;
        std::string& label;
    } counters[] = {{d.XDisplayPos, d.lblCounterX}, {d.YDisplayPos, d.lblCounterY},
                    {d.ZDisplayPos, d.lblCounterZ}, {d.ADisplayPos, d.lblCounterA}};
    for (int axis = 0; axis < 4; ++axis) {
        ShownCounter& last = shown[axis];
        const auto& c = counters[axis];
        if (last.valid && last.valueBits == BitsOf(c.value) && last.units == gParams.Units && last.text == c.label)
            continue;
        c.label = ReadoutText(c.value, gParams.Units);
        last = {BitsOf(c.value), gParams.Units, c.label, true};
    }
    gScreen.display->DisplayChanged();
    if (pump != 0) PumpEvents();
}

}  // namespace qv
