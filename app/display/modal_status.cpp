#include "app/display/modal_status.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/machine/state.h"

namespace qv {

namespace {

// A whole number into a label, in place: every block of a run shows two.
void ShowNumber(std::string& label, int32_t n) {
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, n);
    label.assign(digits, end.ptr);
}

// Every label that a block's own state gives, apart from the loop's.
void ShowModes(const DecoderPlace& i, const std::string& unitsLetter) {
    DisplayState& d = gDisplay;
    static const char* const kPlanes[] = {"XY", "XZ", "YZ"};
    static const char* const kMoves[] = {"G00", "G01", "G02", "G03"};
    ShowNumber(d.lblLineStat, i.CurLine);
    d.lblModeStat = i.IncrementalMode == 1 ? "INC" : "ABS";
    // The letter in either case, without a copy: every block shows it.
    const char units = unitsLetter.size() == 1 ? unitsLetter[0] : ' ';
    if (units == 'M' || units == 'm') d.lblUnitStat = "mm";
    else if (units == 'I' || units == 'i') d.lblUnitStat = "IN";
    if (i.Plane >= 1 && i.Plane <= 3) d.lblPlaneStat = kPlanes[i.Plane - 1];
    ShowNumber(d.lblRpmStat, gMachine.SpindleSpeed);
    if (i.GCode >= 0 && i.GCode <= 3) d.lblMoveStat = kMoves[i.GCode];
    if (i.GCode >= 17 && i.GCode <= 19) d.lblPlaneStat = kPlanes[i.GCode - 17];
}

}  // namespace

void UpdateModeDisplay() {
    ShowModes(gInterp, gParams.Units);
    if (!gInterp.ProgramRunning) gDisplay.lblLoopStat = "0";
    UpdateDRO(1);
}

void ShowModesOf(const DecoderPlace& place, const std::string& units, const std::string& feedLabel) {
    ShowModes(place, units);
    gDisplay.lblFeedRateStat = feedLabel;
    gDisplay.lblLoopStat = RepeatPassText(place.BlockRepeatCount, place.BlockRepeatTotal);
    UpdateDRO(0);
}

std::string RepeatPassText(int32_t count, int32_t total) {
    return count < 1 || count > total ? "0" : std::to_string(total - count + 1);
}

}  // namespace qv
