#include "app/config/unit_conversion.h"

#include <cmath>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/vb/vb.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "platform/clock.h"

namespace qv {

namespace {

struct Conversion {
    float factor;
    int places;
};

Conversion ChooseConversion(const std::string& from, const std::string& to) {
    const float inch = 25.4f;
    const std::string letters = vb::UCase(from) + vb::UCase(to);
    if (letters == "IM") return {inch, 5};
    if (letters == "MI") return {1.0f / inch, 6};
    if (letters == "MM") return {1.0f, 5};
    return {1.0f, 6};  // "II" and anything else
}

// A value times the factor in single precision, then rounded to the places
// with ties to even. False when the product overflows a single.
bool Convert(float& v, Conversion c) {
    const float product = v * c.factor;
    if (!std::isfinite(product)) return false;
    v = static_cast<float>(vb::Round(product, c.places));
    return true;
}

bool ConvertEach(std::initializer_list<float*> values, Conversion c) {
    for (float* v : values)
        if (!Convert(*v, c)) return false;
    return true;
}

// What places the program's coordinates on the machine, and the lengths a
// later block takes over without naming them, go with the positions: a change
// of units moves no axis, and a block after it goes where its words say.
bool ConvertProgramFrame(Conversion c, const std::string& from, const std::string& to) {
    LinkState& l = gLink;
    InterpState& b = gInterp;
    // A cycle's peck step K is carried to the next hole with its depth (the
    // cycles read their other lengths, I, J and D, only from their own block).
    if (!ConvertEach({&l.XOffset, &l.YOffset, &l.ZOffset, &b.CycleDepth, &b.KParam, &b.CrashWarnDepth}, c))
        return false;
    // The noted moves of a run keep where their block started and ended, for
    // a retract or a Continue after the change (their feed is kept whatever
    // the units, and each block's place keeps the units it was read in).
    for (ContourMove& m : l.ContourMoves)
        if (!ConvertEach({&m.BlockStart[0], &m.BlockStart[1], &m.BlockStart[2], &m.BlockEnd[0], &m.BlockEnd[1],
                          &m.BlockEnd[2]},
                         c))
            return false;
    // The drawing kept at a contour's opening and the moves drawn since stay
    // as they were drawn, on a work area whose scale a change of units leaves
    // alone until it is laid out again: drawn again, up to the tool's block
    // or whole, they convert the tool's position where the run did.
    KeptPathState& kept = gDisplay.KeptPath;
    if (kept.Kept != 0) kept.UnitChanges.push_back({kept.Since.size(), from, to});
    return true;
}

// The display's tool position, and the plotted point with it.
bool ConvertToolPosition(Conversion c) {
    DisplayState& d = gDisplay;
    if (!ConvertEach({&d.XGraphPos, &d.YGraphPos, &d.ZGraphPos}, c)) return false;
    d.XPlotPos = d.XGraphPos;
    d.YPlotPos = d.YGraphPos;
    d.ZPlotPos = d.ZGraphPos;
    d.APlotPos = d.AGraphPos;
    return true;
}

}  // namespace

float UnitsFactorFor(const std::string& units) { return vb::UCase(units) == "M" ? 1.0f / 25.4f : 1.0f; }

bool ConvertDrawnToolPosition(const std::string& from, const std::string& to) {
    return ConvertToolPosition(ChooseConversion(from, to));
}

void ConvertAll() {
    MachineParameterSet& p = gParams;
    const Conversion c = ChooseConversion(p.PrevUnits, p.Units);

    auto fail = [] { ErrorHandler(vb::kErrOverflow, "ConvertAll ( )", vb::ErrorDescription(vb::kErrOverflow)); };

    DisplayState& d = gDisplay;
    if (!ConvertEach({&p.PartDimX, &p.PartDimY, &p.PartDimZ, &p.XDiagDistance, &p.YDiagDistance, &p.ZDiagDistance,
                      &p.XStartPos, &p.YStartPos, &p.ZStartPos}, c))
        return fail();
    if (!ConvertToolPosition(c)) return fail();
    if (!ConvertEach({&gLink.mxpos, &gLink.mypos, &gLink.mzpos, &p.XLimitPos, &p.YLimitPos, &p.ZLimitPos}, c))
        return fail();
    for (int t = 1; t <= p.ToolNumberKey && t <= 99; ++t) {
        PumpEvents();
        if (!ConvertEach({&p.ToolDiameter[t], &p.ToolLength[t], &p.ToolXOffset[t], &p.ToolYOffset[t]}, c))
            return fail();
    }
    for (int i = 1; i <= 6; ++i)
        if (!Convert(p.JogMeasuredMoves[i], c)) return fail();
    p.UnitsFactor = UnitsFactorFor(p.Units);
    InterpState& b = gInterp;
    WorkAreaGeometry& view = d.WorkArea;
    // The fourth axis turns in degrees whatever the units: its words and
    // target stay, or the next block would turn it.
    if (!ConvertEach({&view.ViewXMin, &view.ViewXMax, &view.ViewYMin, &view.ViewYMax, &b.XParam, &b.YParam, &b.ZParam,
                      &b.LastXParam, &b.LastYParam, &b.LastZParam, &gLink.XTarget, &gLink.YTarget, &gLink.ZTarget}, c))
        return fail();
    if (!ConvertProgramFrame(c, p.PrevUnits, p.Units)) return fail();
    // The scales go with the window they measure, unrounded: a pen width, a
    // drag's pixels and the labels' offsets are worked out from them.
    const float scaleX = view.ViewScaleX * c.factor, scaleY = view.ViewScaleY * c.factor;
    if (std::isfinite(scaleX) && std::isfinite(scaleY)) {
        view.ViewScaleX = scaleX;
        view.ViewScaleY = scaleY;
    }
    d.GridDirty = -1;
}

}  // namespace qv
