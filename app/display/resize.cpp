#include "app/display/resize.h"

#include "app/display/layout.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/file_name_case.h"
#include "app/vb/vb.h"
#include "platform/program_folder.h"

namespace qv {

namespace {

// Without the window hook the layout keeps the window at least 640 x 490
// pixels itself.
void KeepMinimumSizeWithoutHook() {
    if (!ProgramFolderNamesSourceSafe()) return;
    WindowPlacement& p = gMainWin.Placement;
    const float minWidth = 640 * gMainWin.Screen.TwipsPerPixelX, minHeight = 490 * gMainWin.Screen.TwipsPerPixelY;
    bool changed = false;
    if (minWidth > p.Width) {
        p.Width = minWidth;
        changed = true;
    }
    if (minHeight > p.Height) {
        p.Height = minHeight;
        changed = true;
    }
    if (changed) ++gMainWin.PlacementSerial;
}

void FitFileLabel(LabelBox& label, const std::string& caption, int tenPointAbove) {
    float font = 0, height = 0;
    if (!FileLabelFit(label.Width, caption.size(), tenPointAbove, font, height)) return;
    label.FontSize = font;
    label.Height = height;
}

}  // namespace

bool ProgramFolderNamesSourceSafe() { return vb::LCase(ProgramFolder()).find("sourcesafe") != std::string::npos; }

void Form_Resize() {
    MainWinState& w = gMainWin;
    const bool minimized = w.Placement.WindowState == vbMinimized;
    if (!minimized) {
        SetMousePointer(vbDefault);
        KeepMinimumSizeWithoutHook();
    }
    LayoutInput in;
    in.ScaleWidth = w.ScaleWidth;
    in.ScaleHeight = w.ScaleHeight;
    in.TwipsPerPixelX = w.Screen.TwipsPerPixelX;
    in.TwipsPerPixelY = w.Screen.TwipsPerPixelY;
    in.Minimized = minimized;
    in.FullScreenCounters = Menu(MenuId::mnuFullScreenCount).Checked != 0;
    in.EditMode = EditModeOn();
    in.lblGcodeFileCaption = w.lblGcodeFile;
    in.Label8Caption = w.Label8;
    w.Layout = ComputeLayout(in, w.Layout);
    if (!minimized) Control(ControlId::hscrlOutputs).Visible = w.Layout.hscrlOutputsShown ? -1 : 0;
    gScreen.shell->MainWindowChanged();
}

void SetLabel8Caption(const std::string& caption) {
    if (caption == gMainWin.Label8) return;
    gMainWin.Label8 = caption;
    FitFileLabel(gMainWin.Layout.Label8, caption, 170);
    gScreen.shell->MainWindowChanged();
}

void SetGcodeFileCaption(const std::string& caption) {
    if (caption == gMainWin.lblGcodeFile) return;
    gMainWin.lblGcodeFile = caption;
    FitFileLabel(gMainWin.Layout.lblGcodeFile, caption, 150);
    gScreen.shell->MainWindowChanged();
}

void hscrlOutputs_Change(int16_t position) {
    MainLayout& l = gMainWin.Layout;
    l.hscrlOutputsValue = position;
    l.buttonframeLeft = OutputStripLeft(position, l.Frame2.Width, gMainWin.Screen.TwipsPerPixelX);
    gScreen.shell->MainWindowChanged();
}

void ShowProgramFileName() {
    InterpState& s = gInterp;
    s.ProgTitle = vb::UCaseFileName(s.ProgTitle);
    if (s.ProgTitle.empty()) s.ProgTitle = "UNTITLED.TMP";
    if (s.ProgTitle == "AUTORUN.TMP") return;
    SetGcodeFileCaption(s.ProgTitle == "UNTITLED.TMP" ? "<UNTITLED>" : s.ProgTitle);
}

}  // namespace qv
