#pragma once
// Program-wide state of the run panel, the main window's display controls and
// its Run menu as the logic reads it; the view (app/display/view.h) shows it
// again on DisplayChanged.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/display/work_area_geometry.h"

namespace qv {

// An image control inside a picture box: its place and size in the picture's
// world units (the top is the larger Y on the work area) and whether it shows.
struct ImagePlace {
    int16_t Visible = -1;  // Boolean
    float Left = 0, Top = 0, Width = 0, Height = 0;
};

// One move of the tool path as DrawToolPath drew it (app/display/tool_path.h).
struct DrawnMove {
    float X = 0, Y = 0;   // the target less the offsets
    float Z = 0;          // the target's Z, in program coordinates
    float PlotZ = 0;      // and less its offset
    float PlotA = 0;      // the A target less its offset
    float LastZ = 0;      // the previous block's Z word
    int16_t GCode = 0;
    int16_t InBuffer = 0; // Boolean: a contour buffer was open
    int16_t TorchOn = 0;  // Boolean
    // What it was drawn with, in the units of its time (a change of units
    // rewrites them): drawn again, it looks as it did. The tool's diameter
    // (ToolKnown: the tool is in the table), the work area's units a pixel,
    // the blank's height, and whether the units were millimetres.
    float Diameter = 0;
    int16_t ToolKnown = 0;     // Boolean
    float UnitsPerPixel = 0;
    float PartDimZ = 0;
    int16_t Millimetres = 0;   // Boolean
};

// A change of units while a drawing is kept: the display's tool position was
// converted from one to the other before the move `Before` (an index into
// the moves drawn since) was drawn.
struct KeptUnitChange {
    size_t Before = 0;
    std::string From, To;
};

// In Both mode, the drawing as it stood when the board's contour buffer
// opened (the pictures keep its pixels, KeepDrawing), kept until that
// contour's moves are forgotten, and the moves drawn since: a stopped run
// draws again up to the block whose move the tool stands on, so that no move
// the decoder read ahead of the tool shows as cut (app/display/kept_path.h).
struct KeptPathState {
    int16_t Kept = 0;  // Boolean
    // Picture1's current point, the pen record, the plotted and drawn tool
    // position (X, Y, Z, A) and the ruler's marker, as they stood.
    float PenX = 0, PenY = 0;
    float LastPenX = 0, LastPenY = 0;
    float PlotPos[4] = {}, GraphPos[4] = {};
    float Image2Top = 0, Image2Height = 0;
    std::string Frame3Caption;
    std::vector<DrawnMove> Since;
    // The units the positions above are in, and the changes of units since.
    std::string Units;
    std::vector<KeptUnitChange> UnitChanges;
};

// While the machine waits for the operator inside a contour (the pause
// window, the wait of a single step, a stop's box) the window shows the block
// the tool stands on, not the one the decoder has read ahead to
// (app/link/shown_block.h). The decoder keeps its place; so that the window
// can show the run's own block again, the feed and loop labels it showed wait
// here.
struct ToolsBlockShownState {
    int16_t Shown = 0;  // Boolean
    // The noted move whose block is shown (its index plus one).
    size_t Move = 0;
    // The units the read-out shows lengths in meanwhile: the block's.
    std::string Units;
    std::string RunsFeedLabel, RunsLoopLabel;
};

struct DisplayState {
    // Tick of the Run menu item "Check Synta&x" (ticked in the window's design).
    int16_t mnuRunCheckSyntax = -1;  // Boolean
    // Caption of the feed label of the modal status row.
    std::string lblFeedRateStat;
    // The progress bar ProgressBar1 (over the status bar) and the status bar itself.
    struct ProgressBar {
        int16_t Visible = 0;  // Boolean
        int32_t Min = 0, Max = 100, Value = 0;
        // Boolean: a run has placed it at the end of status-bar panel 2,
        // where it stays (else it sits at the window's design place).
        int16_t AtPanel2End = 0;
    } ProgressBar1;
    // The editor's eight-line window during a run (LineWindow[1..8]).
    std::string LineWindow[9];
    // Display mode of the option buttons optMachineMode / optGraphicsMode / "Both".
    int16_t MachineMode = 0;         // 1 while commands go to the controller
    int16_t GraphicsMode = 0;        // 1 while moves are drawn
    // Tool position the work area shows, and the last point the tool-path drawing plotted.
    float XGraphPos = 0, YGraphPos = 0, ZGraphPos = 0, AGraphPos = 0;
    float XPlotPos = 0, YPlotPos = 0, ZPlotPos = 0, APlotPos = 0;
    // The position the read-out shows, in program coordinates. G92 first
    // takes it as the position without the offsets (the machine position,
    // or in graphics-only work the drawn tool) and sets the offsets against it.
    float XDisplayPos = 0, YDisplayPos = 0, ZDisplayPos = 0, ADisplayPos = 0;
    // Captions of the read-out labels lblCounterX .. lblCounterA.
    std::string lblCounterX = "0.0000", lblCounterY = "0.0000", lblCounterZ = "0.0000", lblCounterA = "0.0000";
    // The read-out's last values and their units, not yet written into the
    // captions: a run updates the read-out for every block, the window shows
    // it a few dozen times a second, and the captions are made when shown
    // (ShowReadout, app/display/readout.h).
    struct PendingReadout {
        int16_t Pending = 0;  // flag: the captions are older than Values
        float Values[4] = {};
        std::string Units;
    } ReadoutPending;
    // The position the read-out showed when the board was lost (the link's
    // PositionUnconfirmed): the status bar says it is the last one reported
    // only while the read-out still shows it.
    float LastReportedValues[4] = {};
    // Captions of the modal status labels (lblFeedRateStat and lblUnitStat
    // below): line, ABS/INC, motion code, plane, spindle speed, loop count.
    std::string lblLineStat, lblModeStat, lblMoveStat, lblPlaneStat, lblRpmStat, lblLoopStat;
    // What a drag on the work area does (1 at start-up).
    int16_t ViewMouseMode = 0;
    // The work area's layout, visible window and scales, and the Z ruler's extents.
    WorkAreaGeometry WorkArea;
    // Raised by zoom and pan only while they redraw: the Z ruler keeps its drawing.
    int16_t ViewZoomed = 0;  // flag
    // The grid steps must be worked out again at the next drawing.
    int16_t GridDirty = 0;
    // Major and minor step of the Z ruler's depth scale; 0 until first chosen.
    float ZMajorGrid = 0, ZMinorGrid = 0;
    // Picture1's current point after the last drawn move (the pen record).
    float LastPenX = 0, LastPenY = 0;
    // Corner of the rubber band shown last.
    float DragLastX = 0, DragLastY = 0;
    // When the one-shot timer tmrEditZoom was last started (monotonic
    // seconds); gMainWin.tmrEditZoomEnabled tells whether it runs.
    double tmrEditZoomStarted = 0;
    // The tool seen from above (Image1) and the origin marker (imgOrigin) on
    // the work area; the tool seen from the side (Image2) on the ruler, whose
    // left and width are the picture's own.
    ImagePlace Image1, imgOrigin;
    float Image2Top = 0, Image2Height = 0;
    // Caption of the ruler's frame Frame3.
    std::string Frame3Caption = "Z-Axis";
    // The torch picture the ruler shows on a plasma table: "" none, else the
    // file name ("torchon.gif" / "torchoff.gif").
    std::string TorchPicture;
    // The work area's own mouse pointer (0 default, 99 the custom picture
    // Picture1MouseIcon), set by the toolbar's Zoom and Pan buttons.
    int16_t Picture1MousePointer = 0;
    std::string Picture1MouseIcon;

    // The run/stop button of the toolbar (button 15), set by ChangeIcon:
    // 1 ready, tool tip "Start Execution"; 2 running, "Stop Execution".
    int16_t RunButtonState = 1;
    // 1 while move watching follows the tool on the work area.
    int16_t TrackTool = 0;
    // The tracking tool picture Image3 on the work area, in world units.
    int16_t Image3Visible = 0;  // Boolean
    float Image3Left = 0, Image3Top = 0, Image3Width = 0, Image3Height = 0;

    // Texts of the status bar sbStatusBar by panel number (SetStatusText);
    // a panel never set shows "".
    std::map<int16_t, std::string> sbStatusBarPanels;
    // The pictures of the status bar's panels by number (panel 3 graph.ico or
    // nograph.ico, panel 4 mach.ico or nomach.ico): full paths, "" none.
    std::map<int16_t, std::string> sbStatusBarPictures;
    // The machine-type and units indications (RefreshMachineIndications): the
    // tool picture Image2 shown (a mill), the labels lblCounterZ, lblCounterA,
    // Label3 and Label4 enabled (greyed for a torch), the units label's caption.
    int16_t Image2Visible = -1;         // Boolean
    int16_t ZAndACountersEnabled = -1;  // Boolean
    std::string lblUnitStat;
    KeptPathState KeptPath;
    ToolsBlockShownState ToolsBlock;
};

extern DisplayState gDisplay;

}  // namespace qv
