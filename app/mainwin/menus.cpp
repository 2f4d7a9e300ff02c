/*
 * Holds the menu design as one constant table and derives the window's opening state from it. The
 * table is indexed directly by MenuId, so row order is part of its correctness, and a compile-time
 * check enforces it. MenuTable and MenuDesignOf give read-only access to the design, while
 * DesignMenus builds a separate set of state records that can change at run time without touching
 * the table. DesignControls does the same job for the controls outside the menus, starting from
 * their default state instead of a table.
 */
#include "app/mainwin/menus.h"

namespace qv {

namespace {

// The letter must be a capital: only capitals have character codes equal to their Windows
// virtual-key codes. Ctrl('N') gives 0x10000 + 0x4E = 0x1004E, whereas 'n' would give 0x6E, the
// code of the numeric keypad's decimal key. Letter codes lie far below kCtrlKey, so the sum never
// disturbs the flag and both parts can be recovered from it.
constexpr int Ctrl(char letter) { return kCtrlKey + letter; }
// Virtual-key codes used without a modifier, so they go into the shortcut column as they are.
// Undo, Cut, Copy and Paste have no entry there: their Ctrl keys are merely spelled out in the
// caption, padded with spaces, and their shortcut is 0. Changing such a caption therefore changes
// no key binding in this table.
constexpr int kF1 = 0x70, kF3 = 0x72, kF5 = 0x74, kDelete = 0x2E;

using M = MenuId;
// id, name, parent, caption, shortcut, checked, enabled, visible
constexpr std::array<MenuDesign, kMenuCount> kMenus = {{
    {M::mnuFile, "mnuFile", M::mnuFile, "&File", 0, false, true, true},
    {M::mnuFileNew, "mnuFileNew", M::mnuFile, "&New", Ctrl('N'), false, true, true},
    {M::mnuFileOpen, "mnuFileOpen", M::mnuFile, "&Open", Ctrl('O'), false, true, true},
    {M::mnuFileClose, "mnuFileClose", M::mnuFile, "&Close", 0, false, true, true},
    {M::mnuFileSave, "mnuFileSave", M::mnuFile, "&Save", Ctrl('S'), false, true, true},
    {M::mnuFileSaveAs, "mnuFileSaveAs", M::mnuFile, "Save &As...", 0, false, true, true},
    {M::mnuFileImportDXF, "mnuFileImportDXF", M::mnuFile, "&Import .DXF", Ctrl('I'), false, true, true},
    {M::mnuFileConvertHPGL, "mnuFileConvertHPGL", M::mnuFile, "Con&vert HPGL to .DXF", 0, false, true, true},
    {M::mnuFilePrint, "mnuFilePrint", M::mnuFile, "&Print", Ctrl('P'), false, true, true},
    {M::mnuFileBar4, "mnuFileBar4", M::mnuFile, "-", 0, false, true, true},
    {M::mnuFileMRU1, "mnuFileMRU(1)", M::mnuFile, "1 -", 0, false, true, false},
    {M::mnuFileMRU2, "mnuFileMRU(2)", M::mnuFile, "2 -", 0, false, true, false},
    {M::mnuFileMRU3, "mnuFileMRU(3)", M::mnuFile, "3 -", 0, false, true, false},
    {M::mnuFileMRU4, "mnuFileMRU(4)", M::mnuFile, "4 -", 0, false, true, false},
    {M::mnuFileMRU5, "mnuFileMRU(5)", M::mnuFile, "5 -", 0, false, true, false},
    {M::mnuFileMRU6, "mnuFileMRU(6)", M::mnuFile, "6 -", 0, false, true, false},
    {M::mnuFileMRU7, "mnuFileMRU(7)", M::mnuFile, "7 -", 0, false, true, false},
    {M::mnuFileMRU8, "mnuFileMRU(8)", M::mnuFile, "8 -", 0, false, true, false},
    {M::mnuFileMRU9, "mnuFileMRU(9)", M::mnuFile, "9 -", 0, false, true, false},
    {M::mnuFileClearHistory, "mnuFileClearHistory", M::mnuFile, "Clear &History", 0, false, true, false},
    {M::mnuMRUDivider, "mnuMRUDivider", M::mnuFile, "-", 0, false, true, false},
    {M::mnuFileExit, "mnuFileExit", M::mnuFile, "E&xit", 0, false, true, true},

    // The editing items are enabled only in edit mode.
    {M::mnuEdit, "mnuEdit", M::mnuEdit, "&Edit", 0, false, true, true},
    {M::mnuEditUndo, "mnuEditUndo", M::mnuEdit, "Undo            Ctrl+Z", 0, false, false, true},
    {M::mnuEditBar1, "mnuEditBar1", M::mnuEdit, "-", 0, false, true, true},
    {M::mnuEditCut, "mnuEditCut", M::mnuEdit, "Cut               Ctrl+X", 0, false, false, true},
    {M::mnuEditCopy, "mnuEditCopy", M::mnuEdit, "Copy            Ctrl+C", 0, false, false, true},
    {M::mnuEditPaste, "mnuEditPaste", M::mnuEdit, "Paste            Ctrl+V", 0, false, false, true},
    {M::mnuEditDelete, "mnuEditDelete", M::mnuEdit, "Delete", kDelete, false, false, true},
    {M::mnuEditBar2, "mnuEditBar2", M::mnuEdit, "-", 0, false, true, true},
    {M::mnuEditFind, "mnuEditFind", M::mnuEdit, "&Find", Ctrl('F'), false, false, true},
    {M::mnuEditFindAgain, "mnuEditFindAgain", M::mnuEdit, "Find Again", kF3, false, false, true},
    {M::mnuEditReplace, "mnuEditReplace", M::mnuEdit, "&Replace", 0, false, false, true},
    {M::mnuEditBar3, "mnuEditBar3", M::mnuEdit, "-", 0, false, true, true},
    {M::mnuEditEnlargeFont, "mnuEditEnlargeFont", M::mnuEdit, "Enlarge Font", 0, false, false, true},
    {M::mnuEditReduceFont, "mnuEditReduceFont", M::mnuEdit, "Reduce Font", 0, false, false, true},

    {M::mnuView, "mnuView", M::mnuView, "&View", 0, false, true, true},
    {M::mnuViewStatusBar, "mnuViewStatusBar", M::mnuView, "Status &Bar", 0, true, true, true},
    {M::mnuViewOrigin, "mnuViewOrigin", M::mnuView, "Origin &Marker", 0, true, true, true},
    {M::mnuViewTrackTool, "mnuViewTrackTool", M::mnuView, "&Track Tool Position", 0, false, true, true},
    {M::mnuViewBar, "mnuViewBar", M::mnuView, "-", 0, false, true, true},
    {M::mnuViewGrid, "mnuViewGrid", M::mnuView, "&Grid", 0, false, true, true},
    {M::mnuFullScreenCount, "mnuFullScreenCount", M::mnuView, "Full Screen Counter", 0, false, true, true},
    {M::mnuCncDisp, "mnuCncDisp", M::mnuView, "CNC Edit Mode", Ctrl('E'), false, true, true},
    {M::mnuViewBar2, "mnuViewBar2", M::mnuView, "-", 0, false, true, true},
    {M::mnuViewThinLines, "mnuViewThinLines", M::mnuView, "Thin Path &Lines", 0, false, true, true},
    {M::mnuViewArrows, "mnuViewArrows", M::mnuView, "&Arrows on Path Lines", 0, false, false, true},
    {M::mnuViewBar3, "mnuViewBar3", M::mnuView, "-", 0, false, true, true},
    {M::mnuViewRedrawScrn, "mnuViewRedrawScrn", M::mnuView, "Re&draw Screen", Ctrl('D'), false, true, true},
    {M::mnuViewRestoreScrn, "mnuViewRestoreScrn", M::mnuView, "&Restore Screen", Ctrl('R'), false, true, true},

    // The tick of "Check Synta&x" is kept in gDisplay.mnuRunCheckSyntax.
    {M::mnuRun, "mnuRun", M::mnuRun, "&Run", 0, false, true, true},
    {M::mnuRunAutoRun, "mnuRunAutoRun", M::mnuRun, "&Auto Run", kF5, false, true, true},
    {M::mnuRunStep, "mnuRunStep", M::mnuRun, "&Step", 0, false, true, true},
    {M::mnuRunCont, "mnuRunCont", M::mnuRun, "&Continue", 0, false, true, true},
    {M::mnuRunInterCmd, "mnuRunInterCmd", M::mnuRun, "&Interactive Command...", 0, false, true, true},
    {M::mnuRunEngrvTxt, "mnuRunEngrvTxt", M::mnuRun, "&Engrave Text...", 0, false, true, true},
    {M::mnuRunFromFirstLine, "mnuRunFromFirstLine", M::mnuRun, "&Run from 1st line", 0, true, true, true},
    {M::mnuRunCheckSyntax, "mnuRunCheckSyntax", M::mnuRun, "Check Synta&x", 0, true, true, true},
    {M::mnuRetractLastMove, "mnuRetractLastMove", M::mnuRun, "Retract Last &Move", 0, false, true, true},

    {M::mnuControl, "mnuControl", M::mnuControl, "&Control", 0, false, true, true},
    {M::mnuCtrlJog, "mnuCtrlJog", M::mnuControl, "&Jog Tool", Ctrl('J'), false, true, true},
    {M::cmdMoveTool, "cmdMoveTool", M::mnuControl, "&Move To Point", 0, false, true, true},
    {M::mnuCtrlBar1, "mnuCtrlBar1", M::mnuControl, "-", 0, false, true, true},
    {M::mnuCtrlInitStrtPos, "mnuCtrlInitStrtPos", M::mnuControl, "&Init As Start Position", 0, false, true, true},
    {M::mnuCtrlSetNewPos, "mnuCtrlSetNewPos", M::mnuControl, "&Set New Position", 0, false, true, true},
    {M::mnuCtrlRetToStrt, "mnuCtrlRetToStrt", M::mnuControl, "&Return Tool to Start", 0, false, true, true},
    {M::mnuCtrlBar2, "mnuCtrlBar2", M::mnuControl, "-", 0, false, true, true},
    {M::mnuCtrlHomeLmts, "mnuCtrlHomeLmts", M::mnuControl, "&Home to Limits", 0, false, true, true},
    {M::mnuCtrlRepoFrmLmts, "mnuCtrlRepoFrmLmts", M::mnuControl, "R&eposition from Limits", 0, false, true, true},
    {M::mnuCtrlReproLmts, "mnuCtrlReproLmts", M::mnuControl, "Re&program Limit Sensors", 0, false, true, true},
    {M::mnuCtrlBar3, "mnuCtrlBar3", M::mnuControl, "-", 0, false, true, true},
    {M::mnuCtrlDiag, "mnuCtrlDiag", M::mnuControl, "&Diagnostics...", 0, false, true, true},

    {M::mnuWizards, "mnuWizards", M::mnuWizards, "&Wizards", 0, false, true, true},
    {M::mnuToolsBoltHoleCircle, "mnuToolsBoltHoleCircle", M::mnuWizards, "&Bolt Hole Circle", 0, false, true, true},
    {M::mnuToolsPocketing, "mnuToolsPocketing", M::mnuWizards, "&Pocketing", 0, false, true, true},
    {M::mnuToolsSpeedsFeeds, "mnuToolsSpeedsFeeds", M::mnuWizards, "Speeds and &Feeds", 0, false, true, true},
    {M::mnuFindPartEdges, "mnuFindPartEdges", M::mnuWizards, "Find Part &Edges", 0, false, true, true},
    {M::mnuCollectPartGeometry, "mnuCollectPartGeometry", M::mnuWizards, "&Collect Part Geometry", 0, false, true,
     true},

    {M::mnuOptions, "mnuOptions", M::mnuOptions, "&Options", 0, false, true, true},
    {M::mnuOptMachParam, "mnuOptMachParam", M::mnuOptions, "&Machine Parameters", 0, false, true, true},
    {M::mnuOptBlankSize, "mnuOptBlankSize", M::mnuOptions, "Material &Size", 0, false, true, true},
    {M::mnuToolsStrtPos, "mnuToolsStrtPos", M::mnuOptions, "Tool Start &Position", 0, false, true, true},
    {M::mnuToolsToolGeom, "mnuToolsToolGeom", M::mnuOptions, "&Tool Chest", 0, false, true, true},

    {M::mnuHelp, "mnuHelp", M::mnuHelp, "&Help", 0, false, true, true},
    {M::mnuHelpContents, "mnuHelpContents", M::mnuHelp, "&Contents", kF1, false, true, true},
    {M::mnuHelpSearch, "mnuHelpSearch", M::mnuHelp, "&Search For Help On...", 0, false, true, true},
    {M::mnuHelpAbout, "mnuHelpAbout", M::mnuHelp, "&About Quarvik Pro...", 0, false, true, true},
}};

// The table must list every item in MenuId order.
constexpr bool InIdOrder() {
    // Compares each row's id with its index. Two swapped rows fail at the first of them. A
    // forgotten row fails too: the rows after it move up by one, and the last element, left
    // without an initializer, is zero-filled, so its id is 0 instead of kMenuCount - 1. A surplus
    // row does not reach this test, since the array has no room for it and the initializer is
    // rejected.
    for (int i = 0; i < kMenuCount; ++i)
        if (static_cast<int>(kMenus[i].id) != i) return false;
    return true;
}
// Stops the build instead of letting the menus go wrong at run time. MenuDesignOf and DesignMenus
// use the id as an index without looking at the id column, so a misplaced row would give one item
// the caption, shortcut and state of another. A new item needs its MenuId and its row at the same
// position.
static_assert(InIdOrder(), "menu table out of MenuId order");

}  // namespace

// Returns a reference to the constant table, not a copy, so it stays valid for the whole run and
// pointers to its rows may be kept.
const std::array<MenuDesign, kMenuCount>& MenuTable() { return kMenus; }

// A plain index, with no search and no range check: the id must be one of the kMenuCount items. It
// finds the right row because of the order asserted above.
const MenuDesign& MenuDesignOf(MenuId id) { return kMenus[static_cast<int>(id)]; }

// Builds the opening state by copying four columns of every row, with the same index on both
// sides, so the result is also addressed by MenuId. Name, parent and shortcut stay in the design
// table. The caller receives its own array and may alter it, and calling again yields the design
// state afresh, not the current one.
std::array<MenuItemState, kMenuCount> DesignMenus() {
    std::array<MenuItemState, kMenuCount> menus;
    for (int i = 0; i < kMenuCount; ++i) {
        menus[i].Caption = kMenus[i].caption;
        // Flags become -1 for true and 0 for false, the Visual Basic convention, so code comparing
        // with 1 would miss them. For mnuFileMRU1 this gives Checked 0, Enabled -1 and Visible 0:
        // the entry is ready for use but hidden.
        menus[i].Checked = kMenus[i].checked ? -1 : 0;
        menus[i].Enabled = kMenus[i].enabled ? -1 : 0;
        menus[i].Visible = kMenus[i].visible ? -1 : 0;
    }
    return menus;
}

// The array is addressed by ControlId. Controls not named here keep whatever a default-constructed
// ControlState holds, so a change to those defaults changes how the window opens.
std::array<ControlState, kControlCount> DesignControls() {
    std::array<ControlState, kControlCount> controls;
    // Shown only while an operation shows its progress, or while the tool is tracked.
    controls[static_cast<int>(ControlId::ProgressBar1)].Visible = 0;
    controls[static_cast<int>(ControlId::Image3)].Visible = 0;
    return controls;
}

}  // namespace qv
