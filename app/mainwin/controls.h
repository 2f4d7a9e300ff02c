#pragma once
// The main window's menu items, toolbar buttons and controls by name, and the
// state each keeps that the logic reads or sets. Plain data; the tables of
// fixed captions and shortcuts are in menus.h and toolbar.h.
#include <cstdint>
#include <string>

namespace qv {

// Every menu and menu item of the main window, menus before their items, in
// the order the menus show them. Separators are items too.
enum class MenuId : int16_t {
    mnuFile, mnuFileNew, mnuFileOpen, mnuFileClose, mnuFileSave, mnuFileSaveAs, mnuFileImportDXF,
    mnuFileConvertHPGL, mnuFilePrint, mnuFileBar4, mnuFileMRU1, mnuFileMRU2, mnuFileMRU3, mnuFileMRU4,
    mnuFileMRU5, mnuFileMRU6, mnuFileMRU7, mnuFileMRU8, mnuFileMRU9, mnuFileClearHistory, mnuMRUDivider,
    mnuFileExit,
    mnuEdit, mnuEditUndo, mnuEditBar1, mnuEditCut, mnuEditCopy, mnuEditPaste, mnuEditDelete, mnuEditBar2,
    mnuEditFind, mnuEditFindAgain, mnuEditReplace, mnuEditBar3, mnuEditEnlargeFont, mnuEditReduceFont,
    mnuView, mnuViewStatusBar, mnuViewOrigin, mnuViewTrackTool, mnuViewBar, mnuViewGrid, mnuFullScreenCount,
    mnuCncDisp, mnuViewBar2, mnuViewThinLines, mnuViewArrows, mnuViewBar3, mnuViewRedrawScrn,
    mnuViewRestoreScrn,
    mnuRun, mnuRunAutoRun, mnuRunStep, mnuRunCont, mnuRunInterCmd, mnuRunEngrvTxt, mnuRunFromFirstLine,
    mnuRunCheckSyntax, mnuRetractLastMove,
    mnuControl, mnuCtrlJog, cmdMoveTool, mnuCtrlBar1, mnuCtrlInitStrtPos, mnuCtrlSetNewPos, mnuCtrlRetToStrt,
    mnuCtrlBar2, mnuCtrlHomeLmts, mnuCtrlRepoFrmLmts, mnuCtrlReproLmts, mnuCtrlBar3, mnuCtrlDiag,
    mnuWizards, mnuToolsBoltHoleCircle, mnuToolsPocketing, mnuToolsSpeedsFeeds, mnuFindPartEdges,
    mnuCollectPartGeometry,
    mnuOptions, mnuOptMachParam, mnuOptBlankSize, mnuToolsStrtPos, mnuToolsToolGeom,
    mnuHelp, mnuHelpContents, mnuHelpSearch, mnuHelpAbout,
    Count
};
inline constexpr int kMenuCount = static_cast<int>(MenuId::Count);

struct MenuItemState {
    std::string Caption;
    int16_t Enabled = -1;  // Boolean
    int16_t Checked = 0;   // Boolean
    int16_t Visible = -1;  // Boolean
    bool operator==(const MenuItemState&) const = default;
};

// Toolbar1's buttons are addressed by their 1-based index.
inline constexpr int kToolbarButtons = 25;

// A button's tool tip is fixed, except the run/stop button's (15), which
// follows gDisplay.RunButtonState with its picture.
struct ToolbarButtonState {
    int16_t Enabled = -1;  // Boolean
    int16_t Value = 0;     // check buttons 12 and 13: 1 pressed, 0 released
    bool operator==(const ToolbarButtonState&) const = default;
};

// The controls of the main window whose enabled or visible state the logic
// sets. The read-out counters and their letters are never hidden; their
// enabled state and the tool picture Image2 are the machine indications kept
// in gDisplay.
enum class ControlId : int16_t {
    Toolbar1, sbStatusBar, ProgressBar1,
    Picture1, Image1, imgOrigin, Image3, Frame3, Picture3,
    CncDisp, cmdFullScreenEdit,
    Frame1, lblGcodeFile, Label8,
    Frame2, hscrlOutputs,
    cmdSpindleCtrl, cmdCoolantCtrl, cmdVacuumCtrl, cmdAux1Ctrl, cmdAux2Ctrl, cmdChuckCtrl, cmdAux3Ctrl,
    cmdAux4Ctrl,
    optGraphicsMode, optMachineMode, optMachandGraphMode,
    lblLineNum, lblIncAbsMode, lblMove, lblPlane, lblUnit, lblSpindle, lblFeed, lblLoopCtr,
    lblLineStat, lblModeStat, lblMoveStat, lblPlaneStat, lblUnitStat, lblRpmStat, lblFeedRateStat,
    lblLoopStat,
    Count
};
inline constexpr int kControlCount = static_cast<int>(ControlId::Count);

struct ControlState {
    int16_t Enabled = -1;  // Boolean
    int16_t Visible = -1;  // Boolean
    bool operator==(const ControlState&) const = default;
};

// The window's state as VB numbers it.
inline constexpr int16_t vbNormal = 0, vbMinimized = 1, vbMaximized = 2;

// The window's position and size in twips, and its state.
struct WindowPlacement {
    float Top = 0, Left = 0, Height = 0, Width = 0;
    int16_t WindowState = vbNormal;
};

// What the screen measures: its size in pixels and the twips per pixel
// (1440 / logical dots per inch).
struct ScreenMetrics {
    int32_t WidthPx = 1024, HeightPx = 768;
    float TwipsPerPixelX = 15, TwipsPerPixelY = 15;
};

}  // namespace qv
