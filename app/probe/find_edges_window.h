#pragma once
// "Find Part Edges" (frmFindEdges): the operator tests the touch probe
// first, then chooses what to find, the search limits and the speeds, and
// runs the search. This is the window's model: its controls, the state
// that its searches share (the edge, surface and corner searches of
// edge_searches.h, the centre searches of centre_searches.h) and its
// handlers. The view (app/probe/view.h) shows the controls and calls the
// handlers; every key pressed in the window goes to Form_KeyPress first.
//
// One instance lives for the program's run: its state keeps the numbers of
// the last search while the window is closed; the controls start again from
// their design values at each opening.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr const char* kFindEdgesCaption = "Find Part Edges";

// What the view shows of one control.
struct FindEdgesControl {
    std::string text;  // caption or text
    bool enabled = true;
    bool value = false;  // checked or selected
    bool visible = true;
    bool bold = false;
};

// The controls as they stand at each opening.
struct FindEdgesControls {
    FindEdgesControl FraStep1{" Step 1 - Test Edge Detector ", true, false, true, true};
    FindEdgesControl txtInputNumber{"8"};
    FindEdgesControl lblInputNumber{"Input # that the Edge Detector is connected to."};
    FindEdgesControl chkInputOn{"  Probe connected to Auxiliary Input #8.", false};
    FindEdgesControl lblTapProbe{"Tap the probe to test functionality.", false};
    FindEdgesControl lblPointer{"<---"};
    // The pointer's top in twips: beside the input number, or lower, beside
    // lblTapProbe (kPointerTapRowTop).
    int lblPointerTop = 0;
    FindEdgesControl chkTestedOK{"  ", false};
    FindEdgesControl Frame1{" Step 2 - Edges to Find ", false};
    FindEdgesControl optXAxis{"X-Axis Only", true, true};
    FindEdgesControl optYAxis{"Y-Axis Only"};
    FindEdgesControl optZAxis{"Z-Axis Only"};
    FindEdgesControl optAll3Axes{"All 3 Axes"};
    FindEdgesControl optCircleCenter{"Center of a Bore (Circular Pocket)"};
    FindEdgesControl optRectCenter{"Center of a Rectangular Pocket"};
    FindEdgesControl optCircularBoss{"Center of a Circular Boss"};
    FindEdgesControl optRectangularBoss{"Center of a Rectangular Boss"};
    FindEdgesControl txtXAxisMax{"0.5"};
    FindEdgesControl optXPos{"Left ", true, true};
    FindEdgesControl optXNeg{"Right"};
    FindEdgesControl txtYAxisMax{"0.5"};
    FindEdgesControl OptYPos{"Front", true, true};
    FindEdgesControl optYNeg{"Back"};
    FindEdgesControl txtZAxisMax{"0.2"};
    FindEdgesControl Option1{"Top Surface", false, true};
    FindEdgesControl lblXInchMM{"Inches"};
    FindEdgesControl lblYInchMM{"Inches"};
    FindEdgesControl lblZInchMM{"Inches"};
    FindEdgesControl txtZAxisBelowSurface{"0.1"};
    FindEdgesControl lblZBelowInchMM{"Inches below the surface for Z-Axis"};
    FindEdgesControl txtContactSpeed{"5"};
    FindEdgesControl txtMoveAwaySpeed{"10"};
    FindEdgesControl chkQuickScan{"Quick Touch  (Faster but less precise.)"};
    FindEdgesControl frmCalibration{" Calibration Parameters:  Enter known dimensions of a Rectangle or Circle. "};
    FindEdgesControl txtCalibrationRectWidth{"0"};
    FindEdgesControl txtCalibrationRectHeight{"0"};
    FindEdgesControl txtCalibrationDiameter{"0"};
    FindEdgesControl cmdFindEdge{"&Find Edge", false};
    FindEdgesControl cmdCalibrate{"&Calibrate", false};
    FindEdgesControl cmdJog{"&Jog"};
    FindEdgesControl cmdExit{"E&xit"};
    // The probe test's 100 ms timer: running or not.
    FindEdgesControl TmrTextDetector{"", false};
};

inline constexpr int kPointerTapRowTop = 1155;
inline constexpr int kProbeTestIntervalMs = 100;

// What cmdFindEdge_Click runs, in the order it looks for the selected mode.
enum class FindEdgesMode { ZOnly, XOnly, YOnly, All3Axes, Bore, RectPocket, RectBoss, CircularBoss };

class FindEdgesWindow {
public:
    // Form_Load: the controls from their design values, the probe settings
    // of the setup and the numbers of the last search; the probe test starts.
    void Form_Load();
    // Form_Unload: the probe settings go back into the machine parameters.
    void Form_Unload();
    // Every key of the window, before the focused control sees it. During a
    // search any key stops the motion at once (the search lets the window's
    // events in while the probe moves) and cancels; otherwise only digits,
    // "." and backspace pass. A key that does not pass becomes 0.
    void Form_KeyPress(int16_t& keyAscii);
    // One step of the probe test (every kProbeTestIntervalMs while
    // TmrTextDetector runs).
    void TmrTextDetector_Timer();
    void txtInputNumber_Change();
    void chkQuickScan_Click();
    // A mode option was clicked; the view has set the options' values.
    void optMode_Click(FindEdgesMode mode);
    void cmdFindEdge_Click();
    void cmdCalibrate_Click();
    void cmdJog_Click();
    void cmdExit_Click();
    // Enables or disables the command controls; Busy becomes the opposite.
    void EnableFindControls(int16_t enable);

    // The mode cmdFindEdge_Click would run now.
    FindEdgesMode SelectedMode() const;
    // The three stop messages of a search, each with an exclamation icon.
    static void ShowProbeTouchingMessage();
    static void ShowLimitMessage();
    static void ShowCancelMessage();
    // After a move of the corner and centre searches: the keys pressed
    // during the move reach Form_KeyPress first; then when LimitHit or
    // Cancelled is set (in this order), shows its message, enables the
    // controls and returns true: the search ends.
    bool EndedByLimitOrCancel();

    FindEdgesControls c;

    // Window state (kept while the window is closed).
    int16_t InputNumber = 0;
    int16_t LimitHit = 0;
    int16_t Busy = 0;
    int16_t Cancelled = 0;
    float ContactSpeed = 0;
    float MoveAwaySpeed = 0;
    float DepthBelowSurface = 0;
    float XTravel = 0, YTravel = 0, ZTravel = 0;
    int16_t Calibrating = 0;
    float KnownHeight = 0, KnownWidth = 0, KnownDiameter = 0;
    int16_t TestStage = 0;

private:
    // The search that cmdFindEdge_Click runs between disabling and enabling
    // the controls.
    void RunSearch();
    void Changed();

    // A key's stop is under way.
    bool stopping_ = false;
};

// The window's one instance.
FindEdgesWindow& TheFindEdgesWindow();

}  // namespace qv
