/*
 * Draws a run move by move. DrawToolPath gathers the link, interpreter and machine values into one
 * DrawnMove, notes it, and hands it to DrawMove, which picks the drawing for the machine type. The
 * shared state is in gDisplay: the last pen point, the last plotted point and the tool position of
 * the previous move. DrawMillMove compares the new move with these, so DrawMove overwrites them
 * only after the drawing is done.
 */
#include "app/display/tool_path.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/config/geometry.h"
#include "app/config/state.h"
#include "app/display/kept_path.h"
#include "app/display/state.h"
#include "app/display/torch_picture.h"
#include "app/display/work_area_colors.h"
#include "app/display/work_area_controls.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

// The tool's width in pixels: at least 1, at most kMaxPenWidth, also when
// the scale gives nothing sensible.
int PenWidth(float diameter, float unitsPerPixel) {
    // A 0.25 tool at 0.01 units per pixel gives a pen 25 pixels wide.
    const double w = vb::RoundHalfEven(static_cast<double>(diameter) / unitsPerPixel);
    if (!(w < kMaxPenWidth)) return kMaxPenWidth;  // NaN and infinity too
    return w < 1 ? 1 : static_cast<int>(w);
}

// The machine type compared as upper case, without building a string per move.
bool IsMachine(const std::string& type, std::string_view upper) {
    // The sizes are compared first, since std::equal reads as many characters from `upper` as
    // `type` has.
    return type.size() == upper.size() &&
           std::equal(type.begin(), type.end(), upper.begin(),
                      [](char a, char b) { return (a >= 'a' && a <= 'z' ? char(a - 32) : a) == b; });
}

// A move on a mill; returns true when it was shorter than a pixel at an
// unchanged depth. The tests against the drawn position compare it with the
// target less its offset, the frame it was recorded in.
bool DrawMillMove(Canvas& picture, const DrawnMove& move) {
    const DisplayState& d = gDisplay;
    const float px = move.X, py = move.Y;
    const float z = move.Z;
    const float pz = move.PlotZ;
    const bool thin = ThinPathLinesChecked();
    // Depth counts as changed when either the programmed Z or the Z less its offset differs from
    // the last one.
    const bool depthChanged = z != move.LastZ || pz != d.ZPlotPos;
    if (z >= 0) {
        if (gParams.DashedLineToolUp != 0) {
            const int width = picture.DrawWidth(), style = picture.DrawStyle();
            // VB shows a broken line style only at a width of 1. Width and style are put back
            // afterwards.
            picture.SetDrawWidth(1);
            picture.SetDrawStyle(2);
            picture.Line(picture.CurrentX(), picture.CurrentY(), px, py, kToolUpGreen);
            picture.SetDrawWidth(width);
            picture.SetDrawStyle(style);
        } else {
            picture.SetCurrent(px, py);
        }
        if (depthChanged) PlaceRulerMarker(z, z > move.PartDimZ, move.PartDimZ);
        return false;
    }

    const int32_t color = DepthColor(z, move.PartDimZ);
    picture.SetFillColor(color);
    const bool rapid = move.GCode == 0;
    bool subPixel = false;
    if (rapid) {
        // A rapid below the surface leaves no line, but the next cut has to start from its end.
        picture.SetCurrent(px, py);
    } else if (vb::Round(px, 5) == vb::Round(d.XGraphPos, 5) && vb::Round(py, 5) == vb::Round(d.YGraphPos, 5) &&
               move.InBuffer == 0) {
        // A plunge: a disc where the tool went down; nothing when it comes up.
        if (pz < d.ZGraphPos) {
            const int fillStyle = picture.FillStyle(), width = picture.DrawWidth();
            const int32_t fillColor = picture.FillColor();
            picture.SetFillStyle(0);
            picture.SetDrawWidth(1);
            // With thin lines the disc shrinks to one pixel across; otherwise it is as wide as the
            // tool.
            picture.Circle(px, py, thin ? picture.PixelsToScaleX(1) / 2 : move.Diameter / 2.0, color);
            picture.SetFillStyle(fillStyle);
            picture.SetDrawWidth(width);
            picture.SetFillColor(fillColor);
        }
    } else {
        // Not put back here, because DrawMove sets the width anew for each move.
        if (thin) picture.SetDrawWidth(1);
        picture.SetFillStyle(0);
        const double unitsPerPixel = picture.PixelsToScaleX(1);
        // The length is taken from the last pen point. A move of 0.005 at 0.01 units per pixel is
        // half a pixel, and at an unchanged depth it counts as sub-pixel.
        const double pixels = std::hypot(double(px) - d.LastPenX, double(py) - d.LastPenY) / unitsPerPixel;
        subPixel = pixels < 1 && pz == d.ZPlotPos;
        picture.Line(picture.CurrentX(), picture.CurrentY(), px, py, color);
        if (ArrowsOnPathLinesChecked() && thin && move.GCode == 1) {
            DrawArrowHead(d.LastPenX, d.LastPenY, px, py, color, picture);
            // The next move starts from the current point, so it is set to the target again after
            // the arrow head.
            picture.SetCurrent(px, py);
        }
    }
    if (pz != d.ZGraphPos && depthChanged) {
        PlaceRulerMarker(z, z < -move.PartDimZ, move.PartDimZ);
        // The box needs a known tool, since its width comes from the diameter. Rapids move the
        // marker but leave no box.
        if (!rapid && !subPixel && move.ToolKnown != 0) DrawDepthBox(z, color, move.Diameter, move.Millimetres != 0);
    }
    return subPixel;
}

}  // namespace

void DrawMove(const DrawnMove& move) {
    Canvas& picture = *gScreen.canvas;
    DisplayState& d = gDisplay;

    picture.SetDrawWidth(PenWidth(move.Diameter, move.UnitsPerPixel));
    // After a move that ended below zero the path goes on from the stored pen point, even if
    // something else has moved the current point since.
    if (d.ZPlotPos < 0) picture.SetCurrent(d.LastPenX, d.LastPenY);

    const float px = move.X;
    const float py = move.Y;
    bool subPixel = false;
    if (!std::isfinite(px) || !std::isfinite(py)) {
        // A target beyond the single range is not drawn.
    } else if (IsMachine(gParams.MachineType, "MILL")) {
        subPixel = DrawMillMove(picture, move);
    } else if (IsMachine(gParams.MachineType, "TORCH")) {
        if (move.TorchOn != 0) picture.Line(picture.CurrentX(), picture.CurrentY(), px, py, kTorchOnGreen);
        else picture.SetCurrent(px, py);
        ShowTorchPicture(move.TorchOn != 0);
    }

    d.LastPenX = static_cast<float>(picture.CurrentX());
    d.LastPenY = static_cast<float>(picture.CurrentY());
    // The marker stays behind on sub-pixel moves, which saves placing two images for a step nobody
    // could see.
    if (!subPixel) PlaceToolMarker();
    d.XPlotPos = d.XGraphPos = px;
    d.YPlotPos = d.YGraphPos = py;
    d.ZPlotPos = d.ZGraphPos = move.PlotZ;
    d.APlotPos = d.AGraphPos = move.PlotA;
}

int16_t DrawToolPath(int16_t pump) {
    if (pump != 0) PumpEvents();
    // Tested after the events are pumped, because one of them may have ended the run.
    if (!RunInProgress()) return 0;
    const LinkState& l = gLink;
    DrawnMove move;
    move.X = l.XTarget - l.XOffset;
    move.Y = l.YTarget - l.YOffset;
    move.Z = l.ZTarget;
    // Z keeps the programmed value for colour and ruler; PlotZ is less the offset and is compared
    // with the plotted positions.
    move.PlotZ = l.ZTarget - l.ZOffset;
    move.PlotA = l.ATarget - l.AOffset;
    move.LastZ = gInterp.LastZParam;
    move.GCode = gInterp.GCode;
    move.InBuffer = l.mContinuousContour.OpenParenIssued != 0 ? -1 : 0;
    move.TorchOn = gMachine.CoolantState == 1 ? -1 : 0;
    move.ToolKnown = CurrentToolDiameter(move.Diameter) ? -1 : 0;
    move.UnitsPerPixel = gDisplay.WorkArea.ViewScaleX;
    move.PartDimZ = gParams.PartDimZ;
    const std::string& units = gParams.Units;
    move.Millimetres = units.size() == 1 && (units[0] == 'M' || units[0] == 'm') ? -1 : 0;
    // Noted before it is drawn, with the values that DrawMove gets.
    NoteDrawnMove(move);
    DrawMove(move);
    if (pump != 0) PumpEvents();
    return 0;
}

}  // namespace qv
