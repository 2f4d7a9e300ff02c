/*
 * Prepares both canvases for the current blank and machine type. MillSetupScreen works out the
 * full-blank view, clears the canvases, settles the ruler's picture, stores the view, scales the
 * ruler and then normally hands over to RedrawMillScreen. ScaleZRuler and RedrawZRuler serve the
 * ruler alone, for instance when only the blank's height has changed, and leave the work area's
 * window as it is.
 */
#include "app/display/work_area_setup.h"

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/grid.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/torch_picture.h"
#include "app/display/view.h"
#include "app/display/work_area_colors.h"
#include "app/display/work_area_pictures.h"
#include "app/display/work_area_redraw.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace qv {

namespace {

constexpr const char* kProcName = "MillSetupScreen ( )";

void Report(int error) {
    ErrorHandler(static_cast<int16_t>(error), kProcName, vb::ErrorDescription(error));
}

}  // namespace

bool CalcScreenLayout() {
    const Canvas& picture = *gScreen.canvas;
    // Only the pixel rows and columns change; the visible window and the scales stay.
    return CalcLayout(gDisplay.WorkArea, picture.PixelWidth(), picture.PixelHeight());
}

void MillSetupScreen(int16_t& noRedraw) {
    Canvas& picture = *gScreen.canvas;
    Canvas& ruler = *gScreen.ruler;
    const MachineParameterSet& p = gParams;
    // The view is built in a copy, so a blank or picture size that gives no view is reported
    // before anything is cleared.
    WorkAreaGeometry view = gDisplay.WorkArea;
    if (!FullBlankView(view, picture.PixelWidth(), picture.PixelHeight(),
                       {p.PartDimX, p.PartDimY, p.PartDimZ, p.XOrigin, p.YOrigin}))
        return Report(vb::kErrDivisionByZero);

    ruler.Cls();
    picture.Cls();
    CalcScreenLayout();
    if (vb::UCase(p.MachineType) == "TORCH") {
        ClearMainPicture(MainPicture::Picture3);
        ClearMainPicture(MainPicture::Image2);
        gDisplay.TorchPicture.clear();
        // An error here returns before the new view is stored: the layout is already new, but the
        // window and scales are still the previous ones.
        if (const int error = ShowTorchPicture(false)) return Report(error);
    } else if (!gDisplay.TorchPicture.empty()) {
        // A mill shows no picture in the ruler, also after a plasma table.
        ClearMainPicture(MainPicture::Picture3);
        gDisplay.TorchPicture.clear();
    }
    // From here on the whole blank is in view, and any earlier zoom or pan window is replaced.
    gDisplay.WorkArea = view;
    ScaleZRuler(true);
    UpdateDRO(-1);
    // With noRedraw nonzero the canvases stay cleared and the work area unpainted, so the caller
    // has to draw.
    if (noRedraw == 0) RedrawMillScreen();
}

bool ScaleZRuler(bool extents) {
    const float height = gParams.PartDimZ;
    float horizontal = 0, vertical = 0;
    // On false neither the ruler's scale nor the stored extents have changed.
    if (!RulerExtents(height, horizontal, vertical)) return false;
    gScreen.ruler->Scale(0, 0, horizontal, vertical);
    if (extents) {
        WorkAreaGeometry& g = gDisplay.WorkArea;
        g.ZRulerXMin = 0;
        g.ZRulerXMax = horizontal;
        g.ZRulerDepthMin = 0;
        // The stored depth range is twice the height while the scale spans 2.2 times it: for a
        // height of 20, 40 out of 44, which leaves a margin beyond the band.
        g.ZRulerDepthMax = height + height;
    }
    return true;
}

void RedrawZRuler() {
    if (!ScaleZRuler(true)) return;
    DisplayState& d = gDisplay;
    // The ruler's steps go with the height, also for a later grid.
    d.GridDirty = -1;
    // Other machine types leave here with the new scale set but the ruler's drawing untouched.
    if (vb::UCase(gParams.MachineType) != "MILL") return;
    Canvas& ruler = *gScreen.ruler;
    ruler.Cls();
    const WorkAreaGeometry& g = d.WorkArea;
    if (d.ViewZoomed == 0)
        ruler.Box(g.ZRulerXMin, g.ZRulerDepthMax / 2.0, g.ZRulerXMax, g.ZRulerDepthMax, kBlankYellow, true);
    // Band, grid and tool are drawn in this order after the clear, so the grid lines stay visible
    // on the band.
    if (gParams.ShowGrid == 1) DrawRulerGrid();
    ShowToolOnRuler();
    ruler.Refresh();
    gScreen.display->DisplayChanged();
}

void MillSetupScreen() {
    int16_t noRedraw = 0;
    MillSetupScreen(noRedraw);
}

}  // namespace qv
