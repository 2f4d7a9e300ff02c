#include "app/probe/probe_geometry.h"

#include <string>

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/interp/state.h"
#include "app/link/counter_reads.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/probe/contour_trace.h"
#include "app/probe/probe_job.h"
#include "app/program/block_text.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace qv {

namespace {

struct Words {
    float I = 0, D = 0, S = 0, B = 0, W = 0, C = 0, A = 0;
};

float Word(const char* letter, float setting) {
    int16_t found = 0;
    float value = 0;
    GetParameter(gInterp.CurrentBlock, letter, found, value);
    return found ? value : setting;
}

Words ReadWords() {
    const MachineParameterSet& p = gParams;
    return {Word("I", p.ProbeInputNumber),     Word("D", p.ProbeInitialSeekDistance),
            Word("S", p.ProbeSeekDistance),    Word("B", p.ProbeBackoutDistance),
            Word("W", p.ProbeSampleDistance),  Word("C", p.ProbeContactSpeed),
            Word("A", p.ProbeBackAwaySpeed)};
}

// A distance the trace moves along X and along Y: it must come to at least
// one whole step on both (less never advances, and the trace would wait out
// each move's time limit or turn on the spot for ever) and stay within the
// step counters.
bool MovesOnBothAxes(float distance) {
    if (!(distance > 0)) return false;
    const vb::Checked<int32_t> x = WholeStepsX(distance), y = WholeStepsY(distance);
    return x.ok() && y.ok() && x.value != 0 && y.value != 0;
}

// The first word that fails, as its message; "" when all are good.
std::string BadWord(const Words& w) {
    if (!(w.I >= 1 && w.I <= 8)) return "I-parameter (Input Source) must be between 1 and 8.";
    if (!MovesOnBothAxes(w.D)) return "D-parameter (Initial Seek Distance) must be between greater than 0.";
    if (!MovesOnBothAxes(w.S)) return "S-parameter (Seek Distance) must be between greater than 0.";
    if (!MovesOnBothAxes(w.B)) return "B-parameter (Backout Distance) must be between greater than 0.";
    if (!MovesOnBothAxes(w.W)) return "W-parameter (Distance Between Samples) must be between greater than 0.";
    if (!(w.C > 0)) return "C-parameter (Contact Speed) must be between greater than 0.";
    if (!(w.A > 0)) return "A-parameter (Move Away Speed) must be between greater than 0.";
    return "";
}

// «<program folder>/DXF/Geometry_G68_121326_143015_Depth_-0_25.DXF».
std::string TraceFileName(int16_t g) {
    const DateTime now = GetClock().Now();
    std::string depth = vb::CStr(vb::Round(gLink.mzpos, 4));
    for (char& c : depth)
        if (c == '.') c = '_';
    return JoinPath(ProgramSubfolder("DXF"), "Geometry_G" + std::to_string(g) + "_" + vb::FormatDateTime(now, "mmddyy") +
                                                 "_" + vb::FormatDateTime(now, "hhmmss") + "_Depth_" + depth + ".DXF");
}

}  // namespace

void ProbeGeometryCommand(int16_t g) {
    const Words w = ReadWords();
    if (const std::string bad = BadWord(w); !bad.empty()) {
        MsgBox(bad, vbExclamation, "G" + std::to_string(g) + " - Parameter Error");
        return;
    }
    const std::string fileName = TraceFileName(g);
    const RunTrace trace;
    ReadCounters();
    UpdateDRO(1);
    gLink.ContinuousContour = 0;
    CollectGeometry(fileName, static_cast<int16_t>(g - 67), vb::CInt(w.I).value, w.D, w.S, w.B, w.W, w.C, w.A);
}

}  // namespace qv
