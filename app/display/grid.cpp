#include "app/display/grid.h"

#include <cmath>
#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/work_area_colors.h"
#include "app/display/work_area_setup.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr const char* kProcName = "frmMain.DrawGrid ( )";

struct Row {
    float bound;
    GridSteps steps;
};

constexpr Row kAutoGrid[] = {
    {1000, {1000, 200}}, {500, {500, 100}}, {200, {200, 50}},     {100, {100, 25}},
    {50, {50, 10}},      {20, {20, 5}},     {10, {10, 2.5f}},     {5, {5, 1}},
    {1, {1, 0.25f}},     {0.5f, {0.5f, 0.1f}}, {0.25f, {0.25f, 0.05f}}, {0.1f, {0.1f, 0.025f}},
};
constexpr GridSteps kAutoGridFinest{0.05f, 0.01f};

// The 0.25 row's minor step is larger than its major step: the ruler then
// shows every other quarter.
constexpr Row kRulerGrid[] = {
    {10, {10, 2.5f}}, {4, {5, 1}}, {1, {1, 0.25f}}, {0.4f, {0.5f, 0.1f}}, {0.25f, {0.25f, 0.5f}}, {0.1f, {0.1f, 0.025f}},
};
constexpr GridSteps kRulerGridFinest{0.05f, 0.01f};

// Minor lines closer than this many pixels are not drawn.
constexpr double kMinimumSpacing = 2;

bool Usable(float step) { return std::isfinite(step) && step > 0; }

// A step of 0 divides by zero; one below 0 or not finite is no step at all.
void ReportBadStep(float step) {
    const int error = step == 0 ? vb::kErrDivisionByZero : vb::kErrInvalidCall;
    ErrorHandler(static_cast<int16_t>(error), kProcName, vb::ErrorDescription(error));
}

// At most this many lines a direction: a grid the window cannot show costs
// no more than one it can.
int LineCap(int pixels) { return (pixels > 0 ? pixels : 0) / 2 + 2; }

bool XYMajor(float v, float major) {
    const float q = v / major;
    return std::fabs(vb::RoundHalfEven(q) - q) < 0.01;
}

void Label(Canvas& canvas, double x, double y, const std::string& text) {
    canvas.SetForeColor(kLightRed);
    canvas.SetCurrent(x, y);
    canvas.Print(text);
}

// The ruler's steps are chosen again for a new blank, and whenever they were
// never chosen.
void ChooseRulerSteps() {
    DisplayState& d = gDisplay;
    if (d.GridDirty != 0 || d.ZMajorGrid == 0 || d.ZMinorGrid == 0) {
        d.GridDirty = 0;
        const GridSteps steps = RulerGridSteps(gParams.PartDimZ);
        d.ZMajorGrid = steps.major;
        d.ZMinorGrid = steps.minor;
    }
}

void PrepareRuler(Canvas& ruler) {
    ruler.SetDrawWidth(1);
    ruler.SetForeColor(kBlack);
    ruler.SetFont("Arial", 8, true);
}

// The ruler's depth scale lines from the blank's top down, unless a zoom is
// redrawing or on a plasma table; the depths they stand for. False for bad
// steps, which go to the error routine.
bool DrawRulerLines(Canvas& ruler, std::vector<float>& zs) {
    const MachineParameterSet& p = gParams;
    const DisplayState& d = gDisplay;
    const WorkAreaGeometry& g = d.WorkArea;
    zs.clear();
    if (d.ViewZoomed != 0 || vb::UCase(p.MachineType) != "MILL") return true;
    for (float step : {d.ZMinorGrid, d.ZMajorGrid})
        if (!Usable(step)) {
            ReportBadStep(step);
            return false;
        }
    const float zStep = WalkStep(d.ZMinorGrid, d.ZMajorGrid, ruler.PixelsToScaleY(1));
    zs = GridPositions(g.ZRulerDepthMin, g.ZRulerDepthMax, zStep, LineCap(ruler.PixelHeight()));
    for (float z : zs) {
        const float q = z / d.ZMajorGrid;
        const bool isMajor = std::floor(q) == q;
        const int32_t color = isMajor ? (z == 0 ? kDarkBlue : kBlack) : kDarkGrey;
        ruler.SetForeColor(color);
        if (isMajor && z == 0) ruler.SetDrawWidth(2);
        ruler.Line(g.ZRulerXMin, p.PartDimZ + z, g.ZRulerXMax, p.PartDimZ + z, color);
        ruler.SetDrawWidth(1);
    }
    return true;
}

void DrawRulerLabels(Canvas& ruler, const std::vector<float>& zs) {
    const WorkAreaGeometry& g = gDisplay.WorkArea;
    for (float z : zs) {
        const std::string text = vb::LTrim(vb::Str(z));
        Label(ruler, g.ZRulerXMin + ruler.TextWidth(text) * g.ViewScaleX,
              gParams.PartDimZ + z - ruler.TextHeight(text) / 2, vb::Format(-z, "######.###"));
    }
}

}  // namespace

GridSteps AutoGridSteps(float halfWidth) {
    for (const Row& row : kAutoGrid)
        if (halfWidth > row.bound) return row.steps;
    return kAutoGridFinest;
}

GridSteps RulerGridSteps(float height) {
    for (const Row& row : kRulerGrid)
        if (height >= row.bound) return row.steps;
    return kRulerGridFinest;
}

std::vector<float> GridPositions(float from, float to, float step, int cap) {
    std::vector<float> out;
    if (!Usable(step)) return out;
    const double start = std::floor(static_cast<double>(from) / step) * step;
    float v = static_cast<float>(start);
    if (!std::isfinite(v)) return out;
    while (v <= to && static_cast<int>(out.size()) < cap) {
        // Adding the step again and again misses 0 by a rounding error; the
        // line there is still the zero line, and its label no "-0.0".
        if (std::fabs(v) < step * 1e-3f) v = 0;
        out.push_back(v);
        const float next = v + step;
        if (!(next > v)) break;
        v = next;
    }
    return out;
}

float WalkStep(float minor, float major, double unitsPerPixel) {
    if (!(unitsPerPixel > 0)) return 0;
    if (minor / unitsPerPixel >= kMinimumSpacing) return minor;
    if (major > minor && major / unitsPerPixel >= kMinimumSpacing) return major;
    return 0;
}

void DrawGrid() {
    Canvas& picture = *gScreen.canvas;
    Canvas& ruler = *gScreen.ruler;
    MachineParameterSet& p = gParams;
    DisplayState& d = gDisplay;
    WorkAreaGeometry& g = d.WorkArea;

    picture.SetDrawWidth(1);
    picture.SetForeColor(kBlack);
    picture.SetFont("Courier", 9, true);
    PrepareRuler(ruler);
    // In a zoomed view the ruler's extents stay as they were.
    if (!ScaleZRuler(d.ViewZoomed == 0)) {
        ErrorHandler(vb::kErrDivisionByZero, kProcName, vb::ErrorDescription(vb::kErrDivisionByZero));
        return;
    }
    if (p.AutoGrid != 0) {
        const GridSteps steps = AutoGridSteps((g.ViewXMax - g.ViewXMin) / 2);
        p.MajorGrid = steps.major;
        p.MinorGrid = steps.minor;
    }
    ChooseRulerSteps();
    if (!Usable(p.MinorGrid)) return ReportBadStep(p.MinorGrid);
    if (!Usable(p.MajorGrid)) return ReportBadStep(p.MajorGrid);

    const float major = p.MajorGrid;
    const float xStep = WalkStep(p.MinorGrid, major, picture.PixelsToScaleX(1));
    const float yStep = WalkStep(p.MinorGrid, major, picture.PixelsToScaleY(1));
    const std::vector<float> xs = GridPositions(g.ViewXMin, g.ViewXMax, xStep, LineCap(picture.PixelWidth()));
    const std::vector<float> ys = GridPositions(g.ViewYMin, g.ViewYMax, yStep, LineCap(picture.PixelHeight()));
    const auto line = [&](float v, double x1, double y1, double x2, double y2) {
        if (XYMajor(v, major)) {
            const bool zero = v == 0;
            picture.SetForeColor(zero ? kDarkBlue : kBlack);
            picture.SetDrawWidth(zero ? 3 : 2);
            picture.Line(x1, y1, x2, y2, zero ? kDarkBlue : kBlack);
        } else {
            picture.SetForeColor(kDarkGrey);
            picture.Line(x1, y1, x2, y2, kDarkGrey);
        }
        picture.SetDrawWidth(1);
    };
    for (float x : xs) line(x, x, g.ViewYMin, x, g.ViewYMax);
    for (float y : ys) line(y, g.ViewXMin, y, g.ViewXMax, y);

    std::vector<float> zs;
    if (!DrawRulerLines(ruler, zs)) return;

    for (float x : xs)
        if (XYMajor(x, major))
            Label(picture, x - picture.TextWidth(vb::LTrim(vb::Format(x, "###.0#"))) / 2, g.ViewYMax,
                  vb::Format(x, "##0.0#"));
    for (float y : ys)
        if (XYMajor(y, major))
            Label(picture, g.ViewXMin + picture.TextWidth(vb::LTrim(vb::Str(y))) * g.ViewScaleX,
                  y + picture.TextHeight(vb::Format(y, "###.0#")) / 2, vb::Format(y, "##0.0#"));
    DrawRulerLabels(ruler, zs);
}

void DrawRulerGrid() {
    Canvas& ruler = *gScreen.ruler;
    PrepareRuler(ruler);
    ChooseRulerSteps();
    std::vector<float> zs;
    if (DrawRulerLines(ruler, zs)) DrawRulerLabels(ruler, zs);
}

}  // namespace qv
