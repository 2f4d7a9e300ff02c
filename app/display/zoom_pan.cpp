/*
 * Turns mouse drags on the work area into a new view window and redraws it. A press stores the
 * start point, moves draw the band from it, and the release compares its own point with that start
 * to choose between a click, a pan and a zoom. The toolbar zooms take the same path by calling the
 * press and release handlers with made-up corners. The handlers do nothing new while a program
 * runs or the edit-zoom timer is on, and the Pan button's state is read at the release, not at the
 * press.
 */
#include "app/display/zoom_pan.h"

#include <cmath>

#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_controls.h"
#include "app/display/work_area_redraw.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "platform/paths.h"
#include "app/display/program_pictures.h"
#include "platform/clock.h"

namespace qv {

namespace {

// A drag shorter than this many pixels either way is a click.
constexpr double kMinimumDragPixels = 7;

bool FinitePositive(double v) { return std::isfinite(v) && v > 0; }

// The redraw after a zoom or pan keeps the ruler; the scales are worked out
// from the new window once it is drawn.
void ShowNewWindow() {
    // The flag is up only for the redraw and the tool marker, and must be down again before the
    // scales are taken from the window.
    gDisplay.ViewZoomed = 1;
    RedrawMillScreen();
    ShowToolPosition();
    gDisplay.ViewZoomed = 0;
    ScalesFromWindow(gDisplay.WorkArea);
}

}  // namespace

void StartEditZoomTimer() {
    gMainWin.tmrEditZoomEnabled = -1;
    gDisplay.tmrEditZoomStarted = GetClock().MonotonicSeconds();
}

void tmrEditZoom_Timer() { gMainWin.tmrEditZoomEnabled = 0; }

// The interval is also checked here, so the mouse comes back after 150 ms even if no tick has
// arrived.
bool EditZoomTimerEnabled() {
    if (gMainWin.tmrEditZoomEnabled == 0) return false;
    if (GetClock().MonotonicSeconds() - gDisplay.tmrEditZoomStarted >= kEditZoomSeconds) {
        tmrEditZoom_Timer();
        return false;
    }
    return true;
}

void Picture1_MouseDown(int16_t button, int16_t, float x, float y) {
    if (gInterp.ProgramRunning != 0 || EditZoomTimerEnabled()) return;
    if (button != 1) return;
    WorkAreaGeometry& g = gDisplay.WorkArea;
    g.DragStartX = gDisplay.DragLastX = x;
    g.DragStartY = gDisplay.DragLastY = y;
}

void Picture1_MouseMove(int16_t button, int16_t, float x, float y) {
    Canvas& picture = *gScreen.canvas;
    if (button != 1 || EditZoomTimerEnabled() || gMainWin.LoadingFile != 0 || !LineStatVisible() ||
        gInterp.ProgramRunning != 0) {
        // Whatever stopped the drag also takes its band away.
        picture.HideBand();
        return;
    }
    gDisplay.DragLastX = x;
    gDisplay.DragLastY = y;
    const WorkAreaGeometry& g = gDisplay.WorkArea;
    if (!PanButtonPressed()) picture.ShowBand(g.DragStartX, g.DragStartY, x, y);
}

void Picture1_MouseUp(int16_t button, int16_t, float x, float y) {
    Canvas& picture = *gScreen.canvas;
    // The band goes with the button, whatever the drag comes to.
    picture.HideBand();
    if (gInterp.ProgramRunning != 0 || EditZoomTimerEnabled() || gMainWin.LoadingFile != 0 || button != 1) return;
    WorkAreaGeometry& g = gDisplay.WorkArea;
    if (!FinitePositive(g.ViewScaleX) || !FinitePositive(g.ViewScaleY)) return;
    const double dx = static_cast<double>(x) - g.DragStartX, dy = static_cast<double>(y) - g.DragStartY;
    // The view scales are world units per pixel: at 0.5 a drag of 3 units is 6 pixels, a click,
    // and 3.5 units is 7, a drag. The negated test also turns away a NaN position.
    if (!(std::fabs(dx) / g.ViewScaleX >= kMinimumDragPixels || std::fabs(dy) / g.ViewScaleY >= kMinimumDragPixels))
        return;
    if (PanButtonPressed()) {
        // The shift is the drag negated, so that the drawing follows the pointer.
        if (!PanWindow(g, -dx, -dy)) return;
        return ShowNewWindow();
    }
    if (!(g.ViewXMin < g.ViewXMax && g.ViewYMin < g.ViewYMax)) return;
    const int width = picture.PixelWidth(), height = picture.PixelHeight();
    if (width <= 0 || height <= 0) return;
    // The cast keeps the aspect a fraction: 800 by 600 gives 1.333, where whole numbers would give
    // 1.
    if (!ZoomWindow(g, g.DragStartX, g.DragStartY, x, y, static_cast<double>(width) / height)) return;
    ShowNewWindow();
}

namespace {

void PressZoom() {
    ToolbarButton(12).Value = 1;
    ToolbarButton(13).Value = 0;
    gDisplay.Picture1MousePointer = vbDefault;
    gScreen.shell->MainWindowChanged();
}

}  // namespace

void ZoomInButton_Click() {
    PressZoom();
    ZoomAboutCentre(0.6667f);
}

void ZoomOutButton_Click() {
    PressZoom();
    ZoomAboutCentre(1.5f);
}

void ZoomButton_Click() { PressZoom(); }

void PanButton_Click() {
    // The button has already toggled, so this is its new state; letting Pan go presses Zoom.
    const bool pan = ToolbarButton(13).Value == 1;
    ToolbarButton(12).Value = pan ? 0 : 1;
    if (!pan) {
        gDisplay.Picture1MousePointer = vbDefault;
    } else {
        // Without the icon file the pointer stays as it was, and Pan is still pressed.
        bool isFile = false;
        const std::string icon = ProgramPicture("pansmall.ico", &isFile);
        if (isFile) {
            gDisplay.Picture1MouseIcon = icon;
            gDisplay.Picture1MousePointer = vbCustom;
        }
    }
    gScreen.shell->MainWindowChanged();
}

// Pan must be released first, or the release would shift the view. For a window from 0 to 90,
// 0.6667 gives a box from 15 to 75 and 1.5 one from -22.5 to 112.5.
void ZoomAboutCentre(float factor) {
    const WorkAreaGeometry& g = gDisplay.WorkArea;
    const float cx = (g.ViewXMin + g.ViewXMax) / 2, cy = (g.ViewYMin + g.ViewYMax) / 2;
    Picture1_MouseDown(1, 0, cx - std::fabs(cx - g.ViewXMin) * factor, cy - std::fabs(cy - g.ViewYMin) * factor);
    Picture1_MouseUp(1, 0, cx + std::fabs(g.ViewXMax - cx) * factor, cy + std::fabs(g.ViewYMax - cy) * factor);
}

}  // namespace qv
