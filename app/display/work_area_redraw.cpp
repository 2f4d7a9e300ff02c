/*
 * Repaints the work area from the window in gDisplay.WorkArea and the blank in gParams, then
 * brings the run panel back to idle. The order matters: the scale is set first because the drawing
 * and picture sizes are in world units, the blank covers the background, and the grid goes over
 * the blank. RedrawTool is the light counterpart that resizes and moves the tool picture without
 * repainting.
 */
#include "app/display/work_area_redraw.h"

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/grid.h"
#include "app/display/main_controls.h"
#include "app/display/modal_status.h"
#include "app/display/output_indicators.h"
#include "app/display/resize.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/tool_image.h"
#include "app/display/tool_marker.h"
#include "app/display/view.h"
#include "app/display/work_area_colors.h"
#include "app/display/work_area_pictures.h"
#include "app/interp/state.h"
#include "app/machine/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr const char* kProcName = "frmMain.RedrawMillScreen ( )";

void Report(int error) {
    ErrorHandler(static_cast<int16_t>(error), kProcName, vb::ErrorDescription(error));
}

// Sizes of the pictures kept at their own pixel size, in world units of the
// scale just set.
void SizeFixedPictures(const Canvas& picture) {
    // Pixel sizes are converted with the canvas's current scale, so this has to run again after
    // each change of scale.
    gDisplay.Image3Width = static_cast<float>(picture.PixelsToScaleX(picture.ImagePixelWidth(kImage3)));
    gDisplay.Image3Height = static_cast<float>(picture.PixelsToScaleY(picture.ImagePixelHeight(kImage3)));
}

}  // namespace

void RedrawMillScreen() {
    Canvas& picture = *gScreen.canvas;
    Canvas& ruler = *gScreen.ruler;
    const MachineParameterSet& p = gParams;
    DisplayState& d = gDisplay;
    WorkAreaGeometry& g = d.WorkArea;

    // The centre is taken from the parameters again, so the blank follows a changed size or origin
    // even if the window was kept.
    g.BlankCenterX = BlankCenter(p.XOrigin, p.PartDimX);
    g.BlankCenterY = BlankCenter(p.YOrigin, p.PartDimY);
    // An unusable window is refused before anything is painted, leaving the old drawing in place.
    if (!g.PictureScale().Usable()) return Report(vb::kErrInvalidCall);
    picture.Scale(g.ViewXMin, g.ViewYMax, g.ViewXMax, g.ViewYMin);
    SizeFixedPictures(picture);
    picture.Box(g.ViewXMin, g.ViewYMin, g.ViewXMax, g.ViewYMax, kWhite, true);
    const double x1 = g.BlankCenterX - p.PartDimX / 2.0, x2 = g.BlankCenterX + p.PartDimX / 2.0;
    const double y1 = g.BlankCenterY - p.PartDimY / 2.0, y2 = g.BlankCenterY + p.PartDimY / 2.0;
    picture.SetDrawWidth(1);
    // A round blank takes its diameter from PartDimX; PartDimY still enters the centre through
    // BlankCenterY.
    if (p.CircularPart != 0) {
        picture.SetFillColor(kBlankYellow);
        picture.SetFillStyle(0);
        picture.Circle(g.BlankCenterX, g.BlankCenterY, p.PartDimX / 2.0, kBlankYellow);
    } else {
        picture.Box(x1, y2, x2, y1, kBlankYellow, true);
    }
    // The band fills the lower half of the depth range: for a blank 20 high it runs from 20 to 40.
    if (d.ViewZoomed == 0 && vb::UCase(p.MachineType) == "MILL")
        ruler.Box(g.ZRulerXMin, g.ZRulerDepthMax / 2.0, g.ZRulerXMax, g.ZRulerDepthMax, kBlankYellow, true);
    if (p.ShowGrid == 1) DrawGrid();

    // The current point is moved to the program origin before the marker is placed.
    picture.SetCurrent(0, 0);
    PlaceToolMarker();
    float diameter = 0;
    if (!CurrentToolDiameter(diameter)) return Report(vb::kErrSubscript);
    d.Image1.Width = d.Image1.Height = diameter;
    PlaceToolMarker();
    // A failure here returns with the blank and grid already painted, but before the idle status,
    // the control update and both refreshes.
    if (const int error = LoadToolImage(gMachine.CurrentTool, MainPicture::Image2)) return Report(error);

    ShowProgramFileName();
    UpdateModeDisplay();
    gInterp.RunFirstMove = 0;
    RefreshOutputIcons();
    EnableMainControls();
    SetStatusText(2, "STATUS: Idle");
    picture.Refresh();
    ruler.Refresh();
    gScreen.display->DisplayChanged();
}

int RedrawTool() {
    float diameter = 0;
    // The check comes before any write, so a refused tool number changes neither size nor
    // position.
    if (!CurrentToolDiameter(diameter)) return vb::kErrSubscript;
    gDisplay.Image1.Width = gDisplay.Image1.Height = diameter;
    PlaceToolPicture();
    return 0;
}

}  // namespace qv
