/*
 * Carries out the View menu's commands and opens the grid and material-size dialogs. The
 * check-mark commands invert their item in gMainWin through Toggle, carry the new state to
 * whatever depends on it, and only then have the shell show the window again. Redraw and Restore
 * work on the drawing itself and do not notify the shell.
 */
#include "app/mainwin/view_menu.h"

#include "app/display/grid_dialog.h"
#include "app/display/restore_graphics.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/view.h"
#include "app/display/work_area_pictures.h"
#include "app/display/work_area_redraw.h"
#include "app/link/state.h"
#include "app/mainwin/material_size.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

// Inverts a menu item's check mark; true when it is now checked.
bool Toggle(MenuId id) {
    MenuItemState& item = Menu(id);
    item.Checked = item.Checked != 0 ? 0 : -1;
    return item.Checked != 0;
}

void Changed() { gScreen.shell->MainWindowChanged(); }

}  // namespace

void mnuViewStatusBar_Click() {
    Control(ControlId::sbStatusBar).Visible = Toggle(MenuId::mnuViewStatusBar) ? -1 : 0;
    Changed();
}

void mnuViewOrigin_Click() {
    const bool shown = Toggle(MenuId::mnuViewOrigin);
    Control(ControlId::imgOrigin).Visible = shown ? -1 : 0;
    gDisplay.imgOrigin.Visible = shown ? -1 : 0;
    gScreen.canvas->ShowImage(kImgOrigin, shown);
    Changed();
}

void mnuViewTrackTool_Click() {
    // Switching tracking off clears the marker's visible flag before PlaceTrackingMarker runs, so
    // the marker is placed with the new state.
    if (Toggle(MenuId::mnuViewTrackTool)) {
        gDisplay.TrackTool = 1;
    } else {
        gDisplay.TrackTool = 0;
        gDisplay.Image3Visible = 0;
        PlaceTrackingMarker();
    }
    Changed();
}

void mnuViewGrid_Click() {
    GridDialog dialog;
    dialog.Load();
    gScreen.gridDialog->ShowModal(dialog);
}

void mnuViewThinLines_Click() {
    // Arrows can be chosen only while Thin Lines is checked; its own check mark is kept when it is
    // disabled.
    Menu(MenuId::mnuViewArrows).Enabled = Toggle(MenuId::mnuViewThinLines) ? -1 : 0;
    Changed();
}

void mnuViewArrows_Click() {
    Toggle(MenuId::mnuViewArrows);
    Changed();
}

void mnuViewRedrawScrn_Click() {
    RedrawMillScreen();
    ShowToolPosition();
    gDisplay.ViewZoomed = 0;
}

void mnuViewRestoreScrn_Click() {
    WorkAreaGeometry& g = gDisplay.WorkArea;
    const auto width = vb::CInt(gScreen.canvas->PixelWidth()), height = vb::CInt(gScreen.canvas->PixelHeight());
    // Width and height are taken as a pair: if either does not convert to a VB Integer, both old
    // values stay.
    if (width.ok() && height.ok()) {
        g.ViewPixWidth = width.value;
        g.ViewPixHeight = height.value;
    }
    gMotion.SpecialMoveMode = 4;
    RestoreGraphics(-1);
    gMotion.SpecialMoveMode = 0;
}

void mnuOptBlankSize_Click() {
    MaterialSizeDialog dialog;
    dialog.Load();
    gScreen.materialSize->ShowModal(dialog);
}

}  // namespace qv
