/*
 * Runs the window that tests a probe and then measures or traces a part with it. Form_Load fills
 * the boxes from the machine parameters, the timer leads through a tap test whose last stage
 * enables the collecting controls, and cmdCollectGeometry_Click corrects the boxes, asks, and
 * starts the search. Form_Unload writes the settings back. `Busy` ties these together: while it is
 * set, keys stop the machine and Cancel does nothing. Handlers change the control record `c` and
 * then call Changed so that the view can follow.
 */
#include "app/link/stopping_keys.h"
#include "app/probe/collect_geometry_window.h"

#include <cmath>

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_redraw.h"
#include "app/interp/state.h"
#include "app/link/counter_reads.h"
#include "app/link/state.h"
#include "app/manual/jog_window.h"
#include "app/probe/contour_trace.h"
#include "app/probe/pocket_measure.h"
#include "app/probe/probe_job.h"
#include "app/probe/probe_search.h"
#include "app/probe/state.h"
#include "app/probe/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace qv {
namespace {

class SilentView : public CollectGeometryView {
public:
    void Show(CollectGeometryWindow&) override {}
    void Changed() override {}
    void Close() override {}
};

// The pointer must be set before any handler runs, since Changed and Cancel both go through it.
// SilentCollectGeometryView supplies a view that ignores every call.
CollectGeometryView& View() { return *gScreen.collectGeometry; }

constexpr const char* kCrLf = "\r\n";
constexpr const char* kJogAway = "Please exit and jog the probe to a safe location, then retry this operation.";

// A box's number as the window reads it: the interpreter's lenient reading,
// kept as a single (a value beyond the single range reads as 0, which every
// correction below moves into range).
float BoxValue(const std::string& text) {
    const vb::Checked<float> v = vb::CSng(vb::TextToNumber(text));
    return v.ok() ? v.value : 0;
}

// One row of the corrections: the value stays when `low < v <= high` (or
// `low <= v` when the bound is inclusive); else the box takes the text shown
// and the value the number of that text.
void Correct(std::string& box, float& value, double low, bool lowInclusive, const char* lowText, float lowValue,
             double high, const char* highText, float highValue) {
    value = BoxValue(box);
    // The comparison is made in double. A typed 0.01 kept as a single is about 0.00999999978, so
    // it falls below a bound of 0.01 even where that bound is inclusive; the box is rewritten, but
    // the value stays the same single.
    const double v = value;
    if (lowInclusive ? v < low : v <= low) {
        box = lowText;
        value = lowValue;
    } else if (v > high) {
        box = highText;
        value = highValue;
    }
}

}  // namespace

CollectGeometryView& SilentCollectGeometryView() {
    static SilentView view;
    return view;
}

CollectGeometryWindow& TheCollectGeometryWindow() {
    // One object serves every opening, so a field that Form_Load does not replace keeps its value
    // from the time before.
    static CollectGeometryWindow window;
    return window;
}

void CollectGeometryWindow::Changed() { View().Changed(); }

void CollectGeometryWindow::ReadInputNumber() {
    const vb::Checked<int16_t> n = vb::CInt(vb::TextToNumber(c.txtInputNumber));
    // 0 stands for no usable number, for instance when 70000 overflows 16 bits; the tests for 1 to
    // 8 then turn it away.
    probe.InputNumber = n.ok() ? n.value : 0;
}

void CollectGeometryWindow::Form_Load() {
    // Starts from default controls, because the lines below fill a box only when its stored
    // setting is usable.
    c = Controls();
    loaded = true;
    Busy = 0;
    gInterp.gProgramCancelled = 0;
    TestStage = 0;
    const MachineParameterSet& p = gParams;
    if (p.ProbeInputNumber >= 1 && p.ProbeInputNumber <= 8) c.txtInputNumber = std::to_string(p.ProbeInputNumber);
    // Reads the box back instead of the parameter, so the field and the caption agree with it even
    // when the stored number was out of range.
    ReadInputNumber();
    c.chkInputOnCaption = "  Probe connected to Auxiliary Input #" + std::to_string(probe.InputNumber);
    c.TmrTextDetectorEnabled = true;

    // A setting of zero or less counts as not set: both the field and the box are left as they
    // are.
    const auto take = [](float setting, float& field, std::string& box) {
        if (setting <= 0) return;
        field = setting;
        box = vb::CStr(setting);
    };
    take(p.ProbeContactSpeed, probe.ContactSpeed, c.txtContactSpeed);
    take(p.ProbeBackAwaySpeed, probe.MoveAwaySpeed, c.txtMoveAwaySpeed);
    take(gProbe.ProbeDelayTime, ProbeDelay, c.txtProbeDelayTime);
    take(p.ProbeBackoutDistance, BackoutDist, c.txtBackoutDistance);
    take(p.ProbeSeekDistance, MaxSeekDist, c.txtMaxSeekDist);
    take(p.ProbeInitialSeekDistance, InitialSeekDist, c.txtInitialSeekDist);
    take(p.ProbeSampleDistance, DistBtwnSamples, c.txtDistBtwnSamples);

    if (p.ProbeQuickTouch) {
        c.chkQuickScan = true;
        // Called by hand because setting the field alone would not enable the slider.
        chkQuickScan_Click();
    }
    // The quick-touch handlers write to gParams while the window is open, so these copies are what
    // Form_Unload can compare with to notice a change.
    LoadedQuickTouch = p.ProbeQuickTouch;
    const int16_t average = p.ProbeBackoutSampleAverage;
    // An average outside 1 to 100 is replaced by 50.
    LoadedSampleAverage = average >= 1 && average <= 100 ? average : 50;
    c.SliderQuickTouch = LoadedSampleAverage;

    if (vb::UCase(p.Units) == "M") {
        c.distanceUnit = "mm";
        c.speedUnit = "mm/Minute";
    }
    Changed();
}

void CollectGeometryWindow::Form_Unload() {
    // A second unload must not read the boxes and store them again.
    if (!loaded) return;
    loaded = false;
    c.TmrTextDetectorEnabled = false;
    // The boxes are read as typed, without the ranges of CorrectValues, which runs only when
    // collecting starts.
    probe.ContactSpeed = BoxValue(c.txtContactSpeed);
    probe.MoveAwaySpeed = BoxValue(c.txtMoveAwaySpeed);
    BackoutDist = BoxValue(c.txtBackoutDistance);
    MaxSeekDist = BoxValue(c.txtMaxSeekDist);
    DistBtwnSamples = BoxValue(c.txtDistBtwnSamples);
    ProbeDelay = BoxValue(c.txtProbeDelayTime);

    MachineParameterSet& p = gParams;
    // The comparison has to come before the storing below, which would make both sides equal. A
    // flag that is already set is left alone.
    if (p.SetupChanged == 0 &&
        (probe.InputNumber != p.ProbeInputNumber || probe.ContactSpeed != p.ProbeContactSpeed ||
         ProbeDelay != gProbe.ProbeDelayTime || probe.MoveAwaySpeed != p.ProbeBackAwaySpeed ||
         BackoutDist != p.ProbeBackoutDistance || MaxSeekDist != p.ProbeSeekDistance ||
         InitialSeekDist != p.ProbeInitialSeekDistance || DistBtwnSamples != p.ProbeSampleDistance ||
         LoadedQuickTouch != p.ProbeQuickTouch || LoadedSampleAverage != p.ProbeBackoutSampleAverage))
        p.SetupChanged = -1;

    if (probe.InputNumber >= 1 && probe.InputNumber <= 8) p.ProbeInputNumber = probe.InputNumber;
    // Zero and negative values are not stored, so an emptied or unreadable box leaves the former
    // setting in place.
    const auto store = [](float value, float& setting) {
        if (value > 0) setting = value;
    };
    store(probe.ContactSpeed, p.ProbeContactSpeed);
    store(probe.MoveAwaySpeed, p.ProbeBackAwaySpeed);
    store(BackoutDist, p.ProbeBackoutDistance);
    store(MaxSeekDist, p.ProbeSeekDistance);
    store(DistBtwnSamples, p.ProbeSampleDistance);
    store(InitialSeekDist, p.ProbeInitialSeekDistance);
    store(ProbeDelay, gProbe.ProbeDelayTime);
    p.ProbeQuickTouch = c.chkQuickScan ? -1 : 0;
    p.ProbeBackoutSampleAverage = static_cast<int16_t>(c.SliderQuickTouch);
}

void CollectGeometryWindow::TmrTextDetector_Timer() {
    if (!c.TmrTextDetectorEnabled) return;
    // Nothing reads the board while a run, a machine command or a probe
    // search holds it: the test goes on once it has ended.
    if (!MachineFreeForSearch()) return;
    // The test wants to see the input clear, deflected and clear again, moving on by at most one
    // stage per tick. That proves the input really follows the probe, which a single reading could
    // not.
    switch (TestStage) {
        case 0:
            if (probe.InputNumber < 1 || probe.InputNumber > 8) return;
            // An input that reads as deflected from the start holds the test here.
            if (!ProbeIsClear(probe.InputNumber, probe.LimitHit)) return;
            TestStage = 1;
            // The number is locked from here on, so the rest of the tap test watches the same
            // input.
            c.txtInputNumberEnabled = false;
            c.lblInputNumberEnabled = false;
            c.chkInputOn = true;
            c.lblTapProbeEnabled = true;
            c.lblPointerTop = kPointerAtTapTop;
            break;
        case 1:
            // Still clear means nobody has tapped yet. A tap must last until a tick sees it.
            if (ProbeIsClear(probe.InputNumber, probe.LimitHit)) return;
            TestStage = 2;
            break;
        case 2:
            // Waits for the release, so the controls are not enabled while the probe is still
            // deflected.
            if (!ProbeIsClear(probe.InputNumber, probe.LimitHit)) return;
            TestStage = 3;
            c.TmrTextDetectorEnabled = false;
            c.chkTestedOK = true;
            c.FraStep1Bold = false;
            c.lblPointerVisible = false;
            c.lblTapProbeEnabled = false;
            c.fraShapeEnabled = true;
            c.fraShapeTypeEnabled = true;
            // Also clears Busy, so Cancel and the jog and collect buttons become usable together.
            EnableCollectControls(true);
            break;
        default:
            return;
    }
    Changed();
}

void CollectGeometryWindow::txtInputNumber_Change() {
    ReadInputNumber();
    // While the box is empty or out of range the caption keeps the last usable number.
    if (probe.InputNumber >= 1 && probe.InputNumber <= 8)
        c.chkInputOnCaption = "  Probe connected to Auxiliary Input #" + std::to_string(probe.InputNumber);
    Changed();
}

void CollectGeometryWindow::chkQuickScan_Click() {
    // Takes effect in the parameters at once, not only when the window closes.
    gParams.ProbeQuickTouch = c.chkQuickScan ? -1 : 0;
    c.SliderQuickTouchEnabled = c.chkQuickScan;
    Changed();
}

void CollectGeometryWindow::SliderQuickTouch_Change() {
    gParams.ProbeBackoutSampleAverage = static_cast<int16_t>(c.SliderQuickTouch);
}

void CollectGeometryWindow::optPocket_Click() {
    c.optPocket = true;
    c.optBoss = false;
    // Only the untouched default name is exchanged; a name chosen by the operator survives a
    // change between pocket and boss.
    if (c.txtDXFFileName == kBossDxfName) c.txtDXFFileName = kPocketDxfName;
    c.optCircleEnabled = true;
    c.optRectangleEnabled = true;
    Changed();
}

void CollectGeometryWindow::optBoss_Click() {
    c.optBoss = true;
    c.optPocket = false;
    if (c.txtDXFFileName == kPocketDxfName) c.txtDXFFileName = kBossDxfName;
    // A boss is only traced, never measured.
    optOtherShape_Click();
    c.optCircleEnabled = false;
    c.optRectangleEnabled = false;
    Changed();
}

// The sample distance and the file name serve only the trace. Measuring a circle or rectangle
// receives neither, so those shapes switch the controls off.
void CollectGeometryWindow::SetDxfControlsEnabled(bool enabled) {
    c.txtDistBtwnSamplesEnabled = enabled;
    c.txtDXFFileNameEnabled = enabled;
    c.lblDXFFileNameEnabled = enabled;
    c.cmdDXFFileEnabled = enabled;
}

void CollectGeometryWindow::optRectangle_Click() {
    c.optRectangle = true;
    c.optCircle = c.optOtherShape = false;
    SetDxfControlsEnabled(false);
    Changed();
}

void CollectGeometryWindow::optCircle_Click() {
    c.optCircle = true;
    c.optRectangle = c.optOtherShape = false;
    SetDxfControlsEnabled(false);
    Changed();
}

void CollectGeometryWindow::optOtherShape_Click() {
    c.optOtherShape = true;
    c.optRectangle = c.optCircle = false;
    SetDxfControlsEnabled(true);
    Changed();
}

void CollectGeometryWindow::cmdDXFFile_Click() {
    FileDialogRequest request;
    request.title = "Save DXF File";
    request.filter = "CNC Files (*.dxf)|*.dxf";
    request.initialDir = ProgramSubfolder("DXF");
    request.defaultExtension = "dxf";
    request.fileName = c.txtDXFFileName;
    // The trace asks before it replaces a file, whatever the letter case of
    // the name it finds, also for a name typed into the box.
    request.confirmOverwrite = false;
    const std::optional<std::string> name = gScreen.dialogs->SaveFile(request);
    // No name, or an empty one, leaves the box as it was.
    if (name && !name->empty()) {
        c.txtDXFFileName = *name;
        Changed();
    }
}

void CollectGeometryWindow::cmdJog_Click() {
    ShowJogWindow();
    // Jogging moves the axes away from the former targets. Taking the current positions as targets
    // brings the two back in line before the screen is redrawn.
    gLink.XTarget = gLink.mxpos;
    gLink.YTarget = gLink.mypos;
    gLink.ZTarget = gLink.mzpos;
    RedrawMillScreen();
    ShowToolPosition();
    gDisplay.ViewZoomed = 0;
}

void CollectGeometryWindow::cmdCancel_Click() {
    // A running search has to be stopped by a key first; closing the window under it is not
    // possible from here.
    if (Busy) return;
    View().Close();
}

// Returns the key to let through, or 0 to swallow it. While busy, any key at all stops the motion
// and none reaches a box.
int CollectGeometryWindow::KeyPress(int keyAscii) {
    if (Busy) {
        // Keys that come while the stop settles (a held key repeats) would
        // only stop the stopped move again, one inside the other.
        if (stopping_) return 0;
        stopping_ = true;
        StopMotion();
        stopping_ = false;
        return 0;
    }
    // Digits, the point and backspace (8) pass; a minus sign or a letter does not.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == 8) return keyAscii;
    return 0;
}

void CollectGeometryWindow::EnableCollectControls(bool enabled) {
    c.cmdCancelEnabled = enabled;
    c.cmdCollectGeometryEnabled = enabled;
    c.cmdJogEnabled = enabled;
    c.fraShapeEnabled = enabled;
    c.fraShapeTypeEnabled = enabled;
    c.fraValuesEnabled = enabled;
    c.cmdDXFFileEnabled = enabled;
    c.txtDXFFileNameEnabled = enabled;
    c.lblDXFFileNameEnabled = enabled;
    // Busy always follows the controls, so each path that disables them must come back through
    // here with true, or the window stays locked.
    Busy = enabled ? 0 : -1;
    Changed();
}

void CollectGeometryWindow::CorrectValues() {
    // A value that is too low takes a working default, not the bound: 0 becomes 5 and not 0.1,
    // while 40 becomes 30.
    Correct(c.txtMoveAwaySpeed, probe.MoveAwaySpeed, 0.1, false, "5", 5, 30, "30", 30);
    Correct(c.txtContactSpeed, probe.ContactSpeed, 0.1, false, "5", 5, 25, "25", 25);
    Correct(c.txtProbeDelayTime, ProbeDelay, 0.01, true, ".01", 0.01f, 1, "1", 1);
    // Has to precede the first search distance below, which is compared with the corrected value.
    Correct(c.txtMaxSeekDist, MaxSeekDist, 0.01, false, "0.01", 0.01f, 10, "10", 10);
    // The first search goes its distance's length whatever the sign, and the
    // box keeps the sign as typed. Larger than the subsequent distances is
    // allowed up to 10. No search shorter than the others' lower bound: a
    // seek that rounds to no steps would only wait out the watch's time
    // limit.
    InitialSeekDist = std::fabs(BoxValue(c.txtInitialSeekDist));
    // MaxSeekDist is at most 10 by now, so the effective limit is 10: with a MaxSeekDist of 2, a
    // first distance of 6 stands and 12 becomes 10.
    if (InitialSeekDist > MaxSeekDist && InitialSeekDist > 10) {
        c.txtInitialSeekDist = "10";
        InitialSeekDist = 10;
    } else if (InitialSeekDist < 0.01f) {
        c.txtInitialSeekDist = "0.01";
        InitialSeekDist = 0.01f;
    }
    Correct(c.txtBackoutDistance, BackoutDist, 0.01, false, "0.01", 0.01f, 10, "10", 10);
    Correct(c.txtDistBtwnSamples, DistBtwnSamples, 0.002, false, "0.002", 0.002f, 0.5, ".5", 0.5f);
    // The delay is not among the arguments of the trace, so the value in gProbe has to be current
    // before it starts.
    gProbe.ProbeDelayTime = ProbeDelay;
}

// Reads Shape (1 rectangle, 2 circle, otherwise irregular) and PocketOrBoss, so both must be set
// before the question is asked.
std::string CollectGeometryWindow::JobQuestion() const {
    const bool measured = Shape == 1 || Shape == 2;
    std::string t = "You are about to plot the shape of ";
    t += Shape == 2 ? "a circular " : Shape == 1 ? "a rectangular " : "an irregular smooth ";
    if (PocketOrBoss == 1) {
        t += std::string("'pocket' or cutout.") + kCrLf + kCrLf;
        t += measured ? "First make sure the X and Y-Axes are near the center of the pocket or cutout.  "
                      : "First make sure the X and Y-Axes are positioned inside the pocket, near the right edge, "
                        "and near the middle vertically.  The part will be sampled from the inside right edge, "
                        "counter-clockwise around the part.  ";
    } else {
        t += std::string("'boss' or freestanding part.") + kCrLf + kCrLf;
        t += measured ? "First make sure the X and Y-Axes are positioned next to but not directly above the part.  "
                      : "First make sure the X and Y-Axes are positioned near but to the left of the part, near "
                        "the middle vertically.  The part will be sampled from the outside left edge, clockwise "
                        "around the part.  ";
    }
    t += std::string("Then make sure that the probe is positioned just below the top surface of the part.  ") +
         "That is, the probe is positioned such that a movement in the " + "X-positive direction" +
         " will result in the probe touching the edge of the part." + kCrLf + kCrLf +
         "Positioning the probe just below the surface of the part will insure that the probe will " +
         "not be damaged in the case of an unexpected full deflection." + kCrLf + kCrLf +
         "If the probe is positioned correctly, press <Yes>." + kCrLf + kCrLf +
         "If not, press <No> to exit this screen.  Then jog the probe as " + "specified above." + kCrLf + kCrLf +
         "Do you want to continue ?";
    return t;
}

void CollectGeometryWindow::cmdCollectGeometry_Click() {
    // The window stays usable beside the main window: a run, a machine
    // command or another search may hold the machine.
    if (Busy || !MachineFreeForSearch()) return;
    // Checked before anything is disabled, so this refusal can simply return.
    if (!ProbeIsClear(probe.InputNumber, probe.LimitHit)) {
        MsgBox(std::string("Process stopped !") + kCrLf + kCrLf +
                   "The probe is either not functioning or is already deflected." + kCrLf + kCrLf + kJogAway,
               vbExclamation, "Error Collecting Geometry");
        return;
    }
    if (probe.LimitHit) {
        MsgBox(std::string("Process stopped !") + kCrLf + kCrLf + "Unexpected limit switch closure !" + kCrLf +
                   kCrLf + kJogAway,
               vbExclamation, "Limit Switch Error");
        EnableCollectControls(true);
        return;
    }
    // Must come before the search object: its callback sends key 27 to KeyPress, which stops the
    // machine only while Busy is set and otherwise just drops the key.
    EnableCollectControls(false);
    const ProbeWindowSearch search([this] { KeyPress(27); });
    CorrectValues();
    Shape = c.optCircle ? 2 : c.optRectangle ? 1 : 3;
    PocketOrBoss = c.optPocket ? 1 : 2;
    if (vb::Trim(c.txtDXFFileName).empty()) c.txtDXFFileName = PocketOrBoss == 1 ? kPocketDxfName : kBossDxfName;
    DxfFileName = c.txtDXFFileName;
    // A name such as "part" becomes "part.DXF" for the trace, while the box keeps what was typed.
    if (DxfFileName.find('.') == std::string::npos) DxfFileName += ".DXF";
    Changed();
    // Brings the counters and their display up to date before the operator judges the position the
    // question describes.
    ReadCounters();
    UpdateDRO(1);

    // Yes sets the probe going.
    const bool measure = [this] {
        // Lives only as long as the question, and is gone before the probe starts to move.
        const MachineAsks startsTheProbe;
        return MsgBox(JobQuestion(), vbQuestion | vbYesNo, kCollectGeometryCaption) == vbYes;
    }();
    if (measure) {
        // Only a circular or rectangular pocket is measured; an irregular pocket and every boss
        // are traced into the DXF file.
        if (PocketOrBoss == 1 && Shape != 3) {
            MeasurePocketShape(Shape, MaxSeekDist, probe);
        } else {
            CollectGeometry(DxfFileName, PocketOrBoss, probe.InputNumber, InitialSeekDist, MaxSeekDist,
                            BackoutDist, DistBtwnSamples, probe.ContactSpeed, probe.MoveAwaySpeed);
        }
    }
    // Reached after Yes and No alike, so declining the question also unlocks the window.
    EnableCollectControls(true);
}

}  // namespace qv
