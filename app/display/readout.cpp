#include "app/display/readout.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/view.h"
#include "app/link/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

using PendingReadout = DisplayState::PendingReadout;

namespace {

// "-0.0000" reads as a position left of zero: a value that rounds to zero
// has no sign.
std::string WithoutNegativeZero(std::string text) {
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace

std::string ReadoutText(float value, const std::string& units) {
    const std::string u = vb::UCase(units);
    if (u == "I") return WithoutNegativeZero(vb::Format(value, "#0.0000"));
    if (u == "M") return WithoutNegativeZero(vb::Format(value, "##0.000"));
    return WithoutNegativeZero(vb::CStr(value));
}

const std::string& ReadoutUnits() {
    const ToolsBlockShownState& shown = gDisplay.ToolsBlock;
    return shown.Shown != 0 && !shown.Units.empty() ? shown.Units : gParams.Units;
}

float InReadoutUnits(float length) {
    // Every block's read-out comes here: nothing to convert but while the
    // tool's block is shown.
    if (gDisplay.ToolsBlock.Shown == 0) return length;
    const std::string from = vb::UCase(gParams.Units), to = vb::UCase(ReadoutUnits());
    if (from == "I" && to == "M") return length * 25.4f;
    if (from == "M" && to == "I") return length / 25.4f;
    return length;
}

void ShowReadout() {
    DisplayState& d = gDisplay;
    PendingReadout& pending = d.ReadoutPending;
    if (pending.Pending == 0) return;
    pending.Pending = 0;
    std::string* labels[] = {&d.lblCounterX, &d.lblCounterY, &d.lblCounterZ, &d.lblCounterA};
    for (int axis = 0; axis < 4; ++axis) *labels[axis] = ReadoutText(pending.Values[axis], pending.Units);
}

void ShowLastReportedPosition() {
    UpdateDRO(0);
    DisplayState& d = gDisplay;
    std::copy(d.ReadoutPending.Values, d.ReadoutPending.Values + 4, d.LastReportedValues);
    SetStatusText(2, kLastReportedStatus);
}

bool ReadoutShowsLastReported() {
    const DisplayState& d = gDisplay;
    return gLink.PositionUnconfirmed != 0 &&
           std::equal(d.ReadoutPending.Values, d.ReadoutPending.Values + 4, d.LastReportedValues);
}

void ReadoutReported() {
    if (StatusText(2) == kLastReportedStatus && !ReadoutShowsLastReported()) SetStatusText(2, "STATUS: Idle");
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
    PendingReadout& pending = d.ReadoutPending;
    // Every block of a run comes here: the units are looked at only while
    // the tool's block is shown.
    const bool converted = d.ToolsBlock.Shown != 0;
    pending.Values[0] = converted ? InReadoutUnits(d.XDisplayPos) : d.XDisplayPos;
    pending.Values[1] = converted ? InReadoutUnits(d.YDisplayPos) : d.YDisplayPos;
    pending.Values[2] = converted ? InReadoutUnits(d.ZDisplayPos) : d.ZDisplayPos;
    pending.Values[3] = d.ADisplayPos;
    const std::string& units = converted ? ReadoutUnits() : gParams.Units;
    if (pending.Units != units) pending.Units = units;
    pending.Pending = 1;
    if (gLink.PositionUnconfirmed != 0) ReadoutReported();
    gScreen.display->DisplayChanged();
    if (pump != 0) PumpEvents();
}

}  // namespace qv
