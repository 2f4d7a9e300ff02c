/*
 * Turns the speed test's step rates into text. StepsPerUnit takes an axis's scale from the setup,
 * UnitsPerMinute applies it to a rate, and the two text builders lay out the figures for one axis
 * or for all three. Nothing here changes the setup or the results.
 */
#include "app/manual/diag_report.h"

#include "app/config/state.h"
#include "app/manual/state.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

std::string RightAligned(const std::string& cell) {
    // Pads on the left to 7 characters: "12,500" gets one space, and "N/A  " gets two, which
    // centres it in its column.
    return cell.size() >= 7 ? cell : std::string(7 - cell.size(), ' ') + cell;
}

struct AxisResults {
    char letter;
    int16_t willTest;
    int32_t unramped, ramped;
};

}  // namespace

float StepsPerUnit(char axis) {
    const MachineParameterSet& p = gParams;
    switch (axis) {
        case 'X': return p.XStepsPerRev * p.XScrewPitch;
        case 'Y': return p.YStepsPerRev * p.YScrewPitch;
        case 'Z': return p.ZStepsPerRev * p.ZScrewPitch;
        default: return 0;
    }
}

double UnitsPerMinute(double rate, double stepsPerUnit) {
    if (stepsPerUnit == 0) return 0;
    // With 400 steps per revolution and a pitch of 5 the scale is 2000, so 4321 steps a second
    // give 259260 / 2000 = 129.63, rounded to 129.6.
    return vb::Round(rate * 60.0 / stepsPerUnit, 1);
}

std::string AxisSummaryText(char axis, int32_t unrampedResult, int32_t rampedResult) {
    const std::string letter(1, axis);
    return "\r\nUnramped:\t" + letter + " = " + vb::Format(unrampedResult, "###,##0") + "\r\nRamped:   \t" + letter +
           " = " + vb::Format(rampedResult, "###,##0") + "\r\nIPM:\t\t" + letter + " = " +
           vb::PlainNumber(UnitsPerMinute(rampedResult, StepsPerUnit(axis))) + "\r\n";
}

std::string ResultsTableText() {
    const MachineParameterSet& p = gParams;
    const DiagTest& d = gManual.diag;
    const AxisResults axes[] = {{'X', p.XWillTest, d.XMaxUnramped, d.XMaxRamped},
                                {'Y', p.YWillTest, d.YMaxUnramped, d.YMaxRamped},
                                {'Z', p.ZWillTest, d.ZMaxUnramped, d.ZMaxRamped}};
    std::string unramped, ramped, ipm;
    for (const AxisResults& a : axes) {
        const bool tested = a.willTest != 0;
        // The row labels are 10 characters wide, like the heading's indent, so X needs no gap and
        // the later cells take one space to stay under their "=======".
        const char* gap = a.letter == 'X' ? "" : " ";
        unramped += gap + RightAligned(tested ? vb::Format(a.unramped, "###,##0") : "N/A  ");
        ramped += gap + RightAligned(tested ? vb::Format(a.ramped, "###,##0") : "N/A  ");
        ipm += gap + RightAligned(tested ? vb::Format(UnitsPerMinute(a.ramped, StepsPerUnit(a.letter)), "#,##0.0")
                                         : "N/A  ");
    }
    return "\r\n             X       Y       Z   \r\n          ======= ======= =======\r\nUnramped: " + unramped +
           " Steps/Sec\r\nRamped:   " + ramped + " Steps/Sec\r\nIPM:      " + ipm + " Inch/Min";
}

}  // namespace qv
