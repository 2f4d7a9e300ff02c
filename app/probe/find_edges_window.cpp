/*
 * Runs the find-part-edges window: it tests the probe, checks the operator's numbers and starts
 * the chosen search. Form_Load fills the controls and starts a timer that must see the probe
 * clear, touched and clear again before the find button is enabled. cmdFindEdge_Click then sets
 * Busy and calls RunSearch, which corrects the inputs, asks the operator and hands this object to
 * a search routine. While Busy is set, a key press sets Cancelled and stops the motion instead of
 * typing. Controls are rebuilt at each opening, while the other fields carry the last numbers
 * over.
 */
#include "app/link/stopping_keys.h"
#include "app/probe/find_edges_window.h"

#include "app/config/error_handler.h"
#include "app/config/product.h"
#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_redraw.h"
#include "app/interp/state.h"
#include "app/link/counter_reads.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/manual/view.h"
#include "app/probe/centre_searches.h"
#include "app/probe/edge_searches.h"
#include "app/probe/find_edges_instructions.h"
#include "app/probe/probe_job.h"
#include "app/probe/probe_search.h"
#include "app/probe/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

// gScreen.findEdges must point to a view before a handler runs, because handlers reach it through
// Changed without a check.
FindEdgesView& View() { return *gScreen.findEdges; }

const std::string kStopped = "Process stopped !\r\n\r\n";
const std::string kJogAway = "\r\n\r\nPlease exit and jog the probe to a safe location, then retry this operation.";

// A box's number as a single; text beyond the single range counts as no
// number (0), as text without digits does.
float BoxNumber(const FindEdgesControl& box) {
    // A negative number comes through unchanged, so callers compare the result with 0 themselves.
    const vb::Checked<float> v = vb::CSng(vb::TextToNumber(box.text));
    return v.ok() ? v.value : 0;
}

std::string Plain(float v) { return vb::PlainNumber(v); }

// Puts a corrected number into the window's field and, when `shown` is
// given, into its box.
void Correct(float& field, FindEdgesControl& box, float value, const char* shown) {
    // `value` and `shown` must be the same number, because the next search reads the box again and
    // not the field.
    field = value;
    if (shown) box.text = shown;
}

}  // namespace

FindEdgesWindow& TheFindEdgesWindow() {
    // Built at the first call and kept until the program ends, which is what carries the last
    // search's numbers from one opening to the next.
    static FindEdgesWindow window;
    return window;
}

void FindEdgesWindow::Changed() { View().Changed(); }

void FindEdgesWindow::Form_Load() {
    // The reset comes first, since the lines below write saved numbers over the design texts. A
    // number that fails its test leaves the design text standing.
    c = FindEdgesControls{};
    gInterp.gProgramCancelled = 0;
    TestStage = 0;
    Calibrating = 0;
    const MachineParameterSet& p = gParams;
    if (p.ProbeInputNumber >= 1 && p.ProbeInputNumber <= 8) c.txtInputNumber.text = vb::PlainNumber(p.ProbeInputNumber);
    // Derives InputNumber from the box just filled. With a setup value of 0 the box still holds
    // its design text "8", so InputNumber becomes 8.
    txtInputNumber_Change();
    if (p.ProbeContactSpeed > 0) {
        ContactSpeed = p.ProbeContactSpeed;
        c.txtContactSpeed.text = Plain(ContactSpeed);
    }
    if (p.ProbeBackAwaySpeed > 0) {
        MoveAwaySpeed = p.ProbeBackAwaySpeed;
        c.txtMoveAwaySpeed.text = Plain(MoveAwaySpeed);
    }
    // A depth above 0 means a search has run since the program started.
    if (DepthBelowSurface > 0) {
        c.txtZAxisBelowSurface.text = Plain(DepthBelowSurface);
        c.txtCalibrationRectHeight.text = Plain(KnownHeight);
        c.txtCalibrationRectWidth.text = Plain(KnownWidth);
        c.txtCalibrationDiameter.text = Plain(KnownDiameter);
    }
    if (XTravel > 0) c.txtXAxisMax.text = Plain(XTravel);
    if (YTravel > 0) c.txtYAxisMax.text = Plain(YTravel);
    if (ZTravel > 0) c.txtZAxisMax.text = Plain(ZTravel);
    c.chkQuickScan.value = p.ProbeQuickTouch != 0;
    // Only the unit captions change for metric; the numbers in the boxes are left as they are.
    if (vb::UCase(p.Units) == "M") {
        c.lblXInchMM.text = c.lblYInchMM.text = c.lblZInchMM.text = "mm";
        c.lblZBelowInchMM.text = "mm below the surface for Z-Axis";
    }
    c.chkInputOn.text = "  Probe connected to Auxiliary Input #" + vb::PlainNumber(InputNumber);
    c.TmrTextDetector.enabled = true;
    Changed();
}

// The speeds are read from their boxes again because typing in them does not update the fields. An
// input number outside 1 to 8, or a speed of 0 or less, leaves the setup's value as it was.
void FindEdgesWindow::Form_Unload() {
    MachineParameterSet& p = gParams;
    if (InputNumber >= 1 && InputNumber <= 8) p.ProbeInputNumber = InputNumber;
    ContactSpeed = BoxNumber(c.txtContactSpeed);
    if (ContactSpeed > 0) p.ProbeContactSpeed = ContactSpeed;
    MoveAwaySpeed = BoxNumber(c.txtMoveAwaySpeed);
    if (MoveAwaySpeed > 0) p.ProbeBackAwaySpeed = MoveAwaySpeed;
    p.ProbeQuickTouch = c.chkQuickScan.value ? -1 : 0;
    c.TmrTextDetector.enabled = false;
}

void FindEdgesWindow::Form_KeyPress(int16_t& keyAscii) {
    // Busy is set by EnableFindControls(0), so this branch takes keys only during a search.
    // Cancelled is set before the motion is stopped, and EndedByLimitOrCancel looks at it after
    // the move.
    if (Busy) {
        Cancelled = -1;
        keyAscii = 0;
        // Keys that come while the stop settles (a held key repeats) would
        // only stop the stopped move again, one inside the other.
        if (stopping_) return;
        stopping_ = true;
        StopMotion();
        stopping_ = false;
        return;
    }
    // 8 is backspace. A minus sign does not pass, nor does a decimal comma.
    const bool passes = (keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == '.';
    if (!passes) keyAscii = 0;
}

void FindEdgesWindow::TmrTextDetector_Timer() {
    // Nothing reads the board while a run, a machine command or a probe
    // search holds it: the test goes on once it has ended.
    if (!MachineFreeForSearch()) return;
    // An input number out of range, such as 12, keeps the test waiting at stage 0 until the box
    // holds 1 to 8.
    const bool inputValid = InputNumber >= 1 && InputNumber <= 8;
    // Each tick advances one stage at most, so the shortest test takes three ticks: clear,
    // touched, clear. A tap that begins and ends between two ticks goes unseen and the stage stays
    // at 1.
    switch (TestStage) {
        case 0:
            if (!inputValid || ProbeIsClear(InputNumber, LimitHit) == 0) return;
            TestStage = 1;
            // The number is locked once the test has begun, so that the input being tested is also
            // the one the searches use.
            c.txtInputNumber.enabled = false;
            c.lblInputNumber.enabled = false;
            c.chkInputOn.value = true;
            c.lblTapProbe.enabled = true;
            c.lblPointerTop = kPointerTapRowTop;
            break;
        case 1:
            if (ProbeIsClear(InputNumber, LimitHit) != 0) return;
            TestStage = 2;
            return;
        case 2:
            if (ProbeIsClear(InputNumber, LimitHit) == 0) return;
            TestStage = 3;
            // The test is over, so the timer stops and leaves the probe input to the searches.
            c.TmrTextDetector.enabled = false;
            c.chkTestedOK.value = true;
            c.lblPointer.visible = false;
            c.lblTapProbe.enabled = false;
            c.Frame1.enabled = true;
            c.cmdFindEdge.enabled = true;
            c.FraStep1.bold = false;
            c.Frame1.bold = true;
            break;
        default:
            return;
    }
    Changed();
}

// Also called by Form_Load. Text that does not fit an int16_t gives 0, which counts as no input;
// an out-of-range number is stored but leaves the caption alone.
void FindEdgesWindow::txtInputNumber_Change() {
    const vb::Checked<int16_t> n = vb::CInt(vb::TextToNumber(c.txtInputNumber.text));
    InputNumber = n.ok() ? n.value : 0;
    if (InputNumber >= 1 && InputNumber <= 8) {
        c.chkInputOn.text = "  Probe connected to Auxiliary Input #" + vb::PlainNumber(InputNumber);
        Changed();
    }
}

void FindEdgesWindow::chkQuickScan_Click() { gParams.ProbeQuickTouch = c.chkQuickScan.value ? -1 : 0; }

void FindEdgesWindow::optMode_Click(FindEdgesMode mode) {
    const bool centre = mode == FindEdgesMode::Bore || mode == FindEdgesMode::RectPocket ||
                        mode == FindEdgesMode::RectBoss || mode == FindEdgesMode::CircularBoss;
    if (centre || mode == FindEdgesMode::All3Axes) {
        for (FindEdgesControl* ctl : {&c.txtXAxisMax, &c.optXPos, &c.optXNeg, &c.txtYAxisMax, &c.OptYPos, &c.optYNeg})
            ctl->enabled = true;
    }
    // Calibrating compares against a known size, and the centre modes are the ones for which
    // RunSearch demands a diameter or a height and width.
    c.cmdCalibrate.enabled = centre;
    c.frmCalibration.enabled = centre;
    Changed();
}

FindEdgesMode FindEdgesWindow::SelectedMode() const {
    // The table holds references, so no control is copied. The first selected option in this order
    // wins, and X only is the answer when none is selected.
    const struct {
        const FindEdgesControl& option;
        FindEdgesMode mode;
    } order[] = {
        {c.optZAxis, FindEdgesMode::ZOnly},
        {c.optXAxis, FindEdgesMode::XOnly},
        {c.optYAxis, FindEdgesMode::YOnly},
        {c.optAll3Axes, FindEdgesMode::All3Axes},
        {c.optCircleCenter, FindEdgesMode::Bore},
        {c.optRectCenter, FindEdgesMode::RectPocket},
        {c.optRectangularBoss, FindEdgesMode::RectBoss},
        {c.optCircularBoss, FindEdgesMode::CircularBoss},
    };
    for (const auto& o : order)
        if (o.option.value) return o.mode;
    return FindEdgesMode::XOnly;
}

void FindEdgesWindow::ShowProbeTouchingMessage() {
    MsgBox(kStopped + "The probe is either not functioning or is already deflected." + kJogAway, vbExclamation,
           "Error on Z-Axis");
}

void FindEdgesWindow::ShowLimitMessage() {
    MsgBox(kStopped + "Unexpected limit switch closure !" + kJogAway, vbExclamation, "Limit Switch Error");
}

void FindEdgesWindow::ShowCancelMessage() {
    MsgBox(kStopped + "Machine Move was cancelled !" + kJogAway, vbExclamation, "Move Cancelled Error");
}

bool FindEdgesWindow::EndedByLimitOrCancel() {
    // A key pressed as the move ended is taken now, before anything else
    // moves.
    PumpEvents();
    if (LimitHit) {
        ShowLimitMessage();
    } else if (Cancelled) {
        ShowCancelMessage();
    } else {
        return false;
    }
    // This clears Busy, after which a key no longer stops motion. A caller that gets true must
    // therefore start no further move.
    EnableFindControls(-1);
    return true;
}

void FindEdgesWindow::EnableFindControls(int16_t enable) {
    const bool on = enable != 0;
    for (FindEdgesControl* ctl : {&c.Frame1, &c.cmdFindEdge, &c.cmdExit, &c.cmdJog, &c.cmdCalibrate})
        ctl->enabled = on;
    // Busy goes with the controls: while they are disabled, Form_KeyPress treats a key as a
    // cancel.
    Busy = on ? 0 : -1;
    Changed();
}

void FindEdgesWindow::cmdFindEdge_Click() {
    if (!MachineFreeForSearch()) return;
    if (ProbeIsClear(InputNumber, LimitHit) == 0) {
        ShowProbeTouchingMessage();
        return;
    }
    if (LimitHit) {
        ShowLimitMessage();
    } else {
        // Cleared before the search starts, or a cancel left from the last search would end this
        // one at its first check.
        Cancelled = 0;
        EnableFindControls(0);
        // The callback goes through Form_KeyPress, so with Busy set it cancels and stops just as a
        // pressed key does; that branch does not look at which key it was. The object's scope ends
        // before the controls are enabled again.
        const ProbeWindowSearch search([this] {
            int16_t key = 27;
            Form_KeyPress(key);
        });
        RunSearch();
    }
    EnableFindControls(-1);
    Calibrating = 0;
}

void FindEdgesWindow::RunSearch() {
    // The numbers, corrected to what a search can use.
    MoveAwaySpeed = BoxNumber(c.txtMoveAwaySpeed);
    // Too small a speed goes to 5, not to the lower limit: 0.05 becomes 5, 45 becomes 30, and 12
    // stays.
    if (MoveAwaySpeed <= 0.1f) Correct(MoveAwaySpeed, c.txtMoveAwaySpeed, 5, "5");
    else if (MoveAwaySpeed > 30) Correct(MoveAwaySpeed, c.txtMoveAwaySpeed, 30, "30");
    ContactSpeed = BoxNumber(c.txtContactSpeed);
    if (ContactSpeed <= 0.1f) Correct(ContactSpeed, c.txtContactSpeed, 5, "5");
    else if (ContactSpeed > 25) Correct(ContactSpeed, c.txtContactSpeed, 25, "25");
    DepthBelowSurface = BoxNumber(c.txtZAxisBelowSurface);
    // The depth is held above 0 and at most 0.5: an entry of 0 becomes 0.1, and 0.8 becomes 0.5.
    if (DepthBelowSurface <= 0) Correct(DepthBelowSurface, c.txtZAxisBelowSurface, 0.1f, "0.1");
    else if (DepthBelowSurface > 0.5f) Correct(DepthBelowSurface, c.txtZAxisBelowSurface, 0.5f, "0.5");
    XTravel = BoxNumber(c.txtXAxisMax);
    // The travel defaults go into the fields alone; the boxes keep what was typed. There is no
    // upper limit here, so too long a travel is left to the step conversion to refuse.
    if (XTravel <= 0) XTravel = 0.5f;
    YTravel = BoxNumber(c.txtYAxisMax);
    if (YTravel <= 0) YTravel = 0.5f;
    ZTravel = BoxNumber(c.txtZAxisMax);
    if (ZTravel <= 0) ZTravel = 0.05f;
    Changed();
    const vb::Checked<int32_t> xs = DistToStepsX(XTravel);
    const vb::Checked<int32_t> ys = DistToStepsY(YTravel);
    const vb::Checked<int32_t> zs = DistToStepsZ(ZTravel);
    // All three travels must convert, even for a search on one axis. The first failure, in the
    // order X, Y, Z, is reported and ends the search before anything moves.
    for (const vb::Checked<int32_t>* s : {&xs, &ys, &zs})
        if (!s->ok()) {
            ErrorHandler(static_cast<int16_t>(s->error), "frmFindEdges.cmdFindEdge_Click ( )",
                         vb::ErrorDescription(s->error));
            return;
        }
    int32_t xSteps = xs.value, ySteps = ys.value;
    // ZTravel is a positive length, but the top of the part is sought by moving down, hence the
    // sign.
    const int32_t zSteps = -zs.value;
    // Towards the left edge the probe moves in +X, towards the front in +Y.
    std::string xSide = "left", ySide = "front";
    // Only the positive option of each pair is read. With Right selected, the step count changes
    // sign and the question says "right", so text and motion agree.
    if (!c.optXPos.value) {
        xSide = "right";
        xSteps = -xSteps;
    }
    if (!c.OptYPos.value) {
        ySide = "back";
        ySteps = -ySteps;
    }
    KnownHeight = BoxNumber(c.txtCalibrationRectHeight);
    KnownWidth = BoxNumber(c.txtCalibrationRectWidth);
    KnownDiameter = BoxNumber(c.txtCalibrationDiameter);

    const FindEdgesMode mode = SelectedMode();
    if (Calibrating) {
        const bool circle = mode == FindEdgesMode::Bore || mode == FindEdgesMode::CircularBoss;
        const bool rectangle = mode == FindEdgesMode::RectPocket || mode == FindEdgesMode::RectBoss;
        // Sizes are not corrected as the speeds are: 0 means not entered. A height of 2 with a
        // width of 0 is refused for a rectangle.
        if (circle && KnownDiameter <= 0) {
            MsgBox("You must enter a value for a known \"Diameter of Circle\" in order to "
                   "calibrate from a Circular Pocket or Boss !",
                   vbExclamation, kAppTitle);
            return;
        }
        if (rectangle && (KnownHeight <= 0 || KnownWidth <= 0)) {
            MsgBox("You must enter values for a known \"Height and Width of Rectangle\" in order to "
                   "calibrate from a Rectangular Pocket or Boss !",
                   vbExclamation, kAppTitle);
            return;
        }
    }
    ReadCounters();
    UpdateDRO(1);
    const FindEdgesInstruction ask = InstructionFor(mode, xSide, ySide, Calibrating != 0);
    {
        // Yes sets the probe going.
        const MachineAsks startsTheProbe;
        // Any answer but Yes leaves without moving; cmdFindEdge_Click then enables the controls.
        // The guard object lives only as long as the question.
        if (MsgBox(ask.text, vbYesNo + vbQuestion, ask.title) != vbYes) return;
    }
    // Z alone uses a fixed speed of 2, while single X and Y searches use ContactSpeed. For the
    // centre searches 1 stands for a circle and 2 for a rectangle, and the boss ones also take
    // steps for all three axes.
    switch (mode) {
        case FindEdgesMode::ZOnly: FindZSurface(*this, zSteps, 2, kCounterAsk); break;
        case FindEdgesMode::XOnly: FindXEdge(*this, xSteps, ContactSpeed, kCounterAsk); break;
        case FindEdgesMode::YOnly: FindYEdge(*this, ySteps, ContactSpeed, kCounterAsk); break;
        case FindEdgesMode::All3Axes: FindCorner(*this, xSteps, ySteps, zSteps); break;
        case FindEdgesMode::Bore: FindCenter(*this, 1); break;
        case FindEdgesMode::RectPocket: FindCenter(*this, 2); break;
        case FindEdgesMode::RectBoss: FindBossCenter(*this, 2, xSteps, ySteps, zSteps); break;
        case FindEdgesMode::CircularBoss: FindBossCenter(*this, 1, xSteps, ySteps, zSteps); break;
    }
}

void FindEdgesWindow::cmdCalibrate_Click() {
    Calibrating = -1;
    cmdFindEdge_Click();
    // cmdFindEdge_Click can return early without clearing the flag. Left set, it would turn the
    // next plain find into a calibration.
    Calibrating = 0;
}

void FindEdgesWindow::cmdJog_Click() {
    const LinkState& l = gLink;
    if (vb::UCase(gParams.ControllerType) != "QB710") {
        gScreen.jogWindow->ShowModal(JogWindowKind::KeyboardJog);
    } else if (l.QB710InUse == 1) {
        gScreen.jogWindow->ShowModal(JogWindowKind::QB710Jog);
    }
    LinkState& m = gLink;
    // The targets are set equal to the positions after jogging, or they would keep the values from
    // before it.
    m.XTarget = m.mxpos;
    m.YTarget = m.mypos;
    m.ZTarget = m.mzpos;
    RedrawMillScreen();
    ShowToolPosition();
    gDisplay.ViewZoomed = 0;
}

// Only asks the view to close; storing the probe settings is left to Form_Unload.
void FindEdgesWindow::cmdExit_Click() { View().Close(); }

}  // namespace qv
