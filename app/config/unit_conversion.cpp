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

}  // namespace

float UnitsFactorFor(const std::string& units) { return vb::UCase(units) == "M" ? 1.0f / 25.4f : 1.0f; }

void ConvertAll() {
    MachineParameterSet& p = gParams;
    const Conversion c = ChooseConversion(p.PrevUnits, p.Units);

    // Single-precision product, then rounded to the places with ties to even.
    auto convert = [&](float& v) {
        const float product = v * c.factor;
        if (!std::isfinite(product)) return false;
        v = static_cast<float>(vb::Round(product, c.places));
        return true;
    };
    auto convertAll = [&](std::initializer_list<float*> values) {
        for (float* v : values)
            if (!convert(*v)) return false;
        return true;
    };
    auto fail = [] { ErrorHandler(vb::kErrOverflow, "ConvertAll ( )", vb::ErrorDescription(vb::kErrOverflow)); };

    DisplayState& d = gDisplay;
    if (!convertAll({&p.PartDimX, &p.PartDimY, &p.PartDimZ, &p.XDiagDistance, &p.YDiagDistance, &p.ZDiagDistance,
                     &p.XStartPos, &p.YStartPos, &p.ZStartPos, &d.XGraphPos, &d.YGraphPos, &d.ZGraphPos}))
        return fail();
    d.XPlotPos = d.XGraphPos;
    d.YPlotPos = d.YGraphPos;
    d.ZPlotPos = d.ZGraphPos;
    d.APlotPos = d.AGraphPos;
    if (!convertAll({&gLink.mxpos, &gLink.mypos, &gLink.mzpos, &p.XLimitPos, &p.YLimitPos, &p.ZLimitPos}))
        return fail();
    for (int t = 1; t <= p.ToolNumberKey && t <= 99; ++t) {
        PumpEvents();
        if (!convertAll({&p.ToolDiameter[t], &p.ToolLength[t], &p.ToolXOffset[t], &p.ToolYOffset[t]})) return fail();
    }
    for (int i = 1; i <= 6; ++i)
        if (!convert(p.JogMeasuredMoves[i])) return fail();
    p.UnitsFactor = UnitsFactorFor(p.Units);
    InterpState& b = gInterp;
    WorkAreaGeometry& view = d.WorkArea;
    if (!convertAll({&view.ViewXMin, &view.ViewXMax, &view.ViewYMin, &view.ViewYMax, &b.XParam, &b.YParam, &b.ZParam,
                     &b.AParam, &b.LastXParam, &b.LastYParam, &b.LastZParam, &b.LastAParam, &gLink.XTarget,
                     &gLink.YTarget, &gLink.ZTarget, &gLink.ATarget}))
        return fail();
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
