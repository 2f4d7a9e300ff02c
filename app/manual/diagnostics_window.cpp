/*
 * Drives the diagnostics window and its motor speed test. LoadDiags fills the fields from the
 * setup; DiagsBegin_Click reads them back, stores them in the setup, runs RunDiags for the chosen
 * axes in the order X, Y, Z and offers the results dialog. The setup's speed limits are saved
 * before the first axis and put back afterwards, and the dialog's Yes replaces the saved values to
 * make new limits last. Closing the window or ending the program during a test is noticed through
 * shared flags, which are checked between axes.
 */
#include "app/manual/diagnostics_window.h"

#include <sstream>
#include <string>
#include <vector>

#include "app/config/work_files.h"
#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/config/text_filters.h"
#include "app/display/main_controls.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_reads.h"
#include "app/link/drive_settings.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/manual/diag_log.h"
#include "app/manual/diag_report.h"
#include "app/manual/motor_speed_test.h"
#include "app/manual/state.h"
#include "app/manual/view.h"
#include "app/program/run_state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/text_file.h"

namespace qv {

namespace {

constexpr const char* kMessagesHeading = "Diagnostics Message Window";
constexpr const char* kBeginProc = "frmDiags.cmdBegin_Click ( )";

DiagsWindow& W() { return gManual.frmDiags; }

bool Metric() { return vb::UCase(gParams.Units) == "M"; }

// Begin switches these four off together for the length of a run, and each way out of Begin comes
// through here to switch them on again.
void EnableButtons(bool enabled) {
    DiagsWindow& w = W();
    w.cmdBeginEnabled = w.cmdCancelEnabled = w.cmdPrintEnabled = w.cmdGetLastLogFileEnabled = enabled;
}

// The fields as Begin reads them: the settings of the test, each the leading
// number of its text.
struct Fields {
    int32_t startSpeed = 0, speedChange = 0, acceleration = 0;
    float unramped[3] = {}, ramped[3] = {};
    float tolerance = 0;
};

// Reads the fields; a number out of range gives its run-time error.
int ReadFields(Fields& f) {
    const DiagsWindow& w = W();
    // The two arrays are paired by index, so a field added to or moved in one must be added or
    // moved in the other; the same holds for the distances below.
    const std::string* speeds[] = {&w.txtDiagStartSpd, &w.txtDiagChgSpd, &w.Txtdiagaccel};
    int32_t* speedOut[] = {&f.startSpeed, &f.speedChange, &f.acceleration};
    // Val takes the leading number, so "800 steps" reads as 800 and an empty field as 0. The first
    // value out of range ends the reading, and the caller then drops the whole set.
    for (int i = 0; i < 3; ++i) {
        const auto v = vb::CLng(vb::Val(*speeds[i]));
        if (!v.ok()) return v.error;
        *speedOut[i] = v.value;
    }
    const std::string* distances[] = {&w.txtDiagXDis,    &w.txtDiagYDis,    &w.txtDiagZDis,  &w.txtRampedXDist,
                                      &w.txtRampedYDist, &w.txtRampedZDist, &w.txtDiagToler};
    float* distanceOut[] = {&f.unramped[0], &f.unramped[1], &f.unramped[2], &f.ramped[0],
                            &f.ramped[1],   &f.ramped[2],   &f.tolerance};
    for (int i = 0; i < 7; ++i) {
        const auto v = vb::ValSingle(*distances[i]);
        if (!v.ok()) return v.error;
        *distanceOut[i] = v.value;
    }
    return 0;
}

// Begin's error path: the test is over; the speeds of the setup (taken before
// the test changed them) are put back and sent again, so that no failed test
// rate stays in force.
void EndBeginOnError(bool speedsSaved) {
    gManual.DiagRunning = 0;
    gInterp.ProgramRunning = 0;
    gMotion.SpecialMoveMode = 0;
    gManual.DiagSpeedTest = 0;
    EnableButtons(true);
    // Before Begin has saved the speeds, the saved fields may hold an earlier run's values, so the
    // caller passes false and the setup's speeds are left alone.
    if (speedsSaved) {
        gParams.maxspeed = gManual.SavedMaxSpeed;
        gParams.maxrampedspeed = gManual.SavedMaxRampedSpeed;
        SendSpeedLimits();
    }
}

void BeginFailed(int error, bool speedsSaved) {
    // The run is wound up before the error is reported, so the error routine finds the flags
    // cleared and the speeds restored.
    EndBeginOnError(speedsSaved);
    ErrorHandler(static_cast<int16_t>(error), kBeginProc, vb::ErrorDescription(error));
}

// The program is ending (a termination signal, the error routine's end):
// nothing the program would start on its own reaches the board any more.
bool Ending() { return gMainWin.QuitRequested; }

void SwallowKey() {
    DiagsWindow& w = W();
    w.FocusMessages = true;
    // showKeyPause may let further keys in while it is still running; KeyBusy makes those only
    // move the focus, so one pause never starts inside another.
    if (w.KeyBusy) return;
    w.KeyBusy = true;
    gMotion.PendantKeyState = 0;
    gHooks.showKeyPause();
    w.KeyBusy = false;
}

// One axis's row in Begin's loop. The references write straight through to the setup's will-test
// flag and to the results in gManual.diag, so clearing willTest here also changes what the results
// dialog shows.
struct AxisRun {
    char letter;
    int16_t& willTest;
    int16_t limitSide;
    int32_t& unrampedResult;
    int32_t& rampedResult;
};

}  // namespace

void LoadDiags() {
    const MachineParameterSet& p = gParams;
    const bool visible = W().Visible;  // the view's own state
    // Every field goes back to its default text, and the stored settings below replace only those
    // for which the setup has usable values.
    W() = DiagsWindow{};
    DiagsWindow& w = W();
    w.Visible = visible;
    w.Loaded = true;
    w.cmdPrintEnabled = gDevices.printerProbe->DefaultPrinterReadable();
    w.cmdGetLastLogFileEnabled = FileExists(DiagLogPath());
    const bool metric = Metric();
    // A stored tolerance of 0 or less counts as not set: the default text stays, or 0.127 mm takes
    // its place under metric units.
    if (p.DiagTolerance <= 0) {
        if (metric) w.txtDiagToler = "0.127";
    } else {
        w.txtDiagToler = vb::PlainNumber(p.DiagTolerance);
    }
    // The three distances are used together or not at all: with X 1, Y 0 and Z 1 stored, all three
    // fields show defaults. The ramped distances below follow the same rule on their own.
    if (p.XDistUnramped <= 0 || p.YDistUnramped <= 0 || p.ZDistUnramped <= 0) {
        if (metric) w.txtDiagXDis = w.txtDiagYDis = w.txtDiagZDis = "12.7";
    } else {
        w.txtDiagXDis = vb::PlainNumber(p.XDistUnramped);
        w.txtDiagYDis = vb::PlainNumber(p.YDistUnramped);
        w.txtDiagZDis = vb::PlainNumber(p.ZDistUnramped);
    }
    if (p.XDistRamped <= 0 || p.YDistRamped <= 0 || p.ZDistRamped <= 0) {
        if (metric) {
            w.txtRampedXDist = "101.6";
            w.txtRampedYDist = w.txtRampedZDist = "50.8";
        }
    } else {
        w.txtRampedXDist = vb::PlainNumber(p.XDistRamped);
        w.txtRampedYDist = vb::PlainNumber(p.YDistRamped);
        w.txtRampedZDist = vb::PlainNumber(p.ZDistRamped);
    }
    if (metric) {
        w.Label3 = "Distance (mm)";
        w.Label6 = "Tolerance (mm):";
    }
    if (p.DiagStartSpeed > 0) w.txtDiagStartSpd = std::to_string(p.DiagStartSpeed);
    if (p.DiagSpeedIncrement > 0) w.txtDiagChgSpd = std::to_string(p.DiagSpeedIncrement);
    if (p.DiagAcceleration > 0) w.Txtdiagaccel = std::to_string(p.DiagAcceleration);
}

bool DiagsDistancesEnabled(char axis) {
    const DiagsWindow& w = W();
    // Any letter other than X or Y answers for the Z box.
    return (axis == 'X' ? w.chkXaxis : axis == 'Y' ? w.chkYaxis : w.chkZaxis) != 0;
}

// Runs the whole test within this one call. Early failures leave through BeginFailed or
// EndBeginOnError without touching the speeds; once the speeds are saved, abandon takes over and
// restores them. New steps must be placed on the correct side of that point.
void DiagsBegin_Click() {
    MachineParameterSet& p = gParams;
    DiagsWindow& w = W();
    gInterp.gProgramCancelled = 0;
    w.FocusMessages = true;
    EnableButtons(false);
    w.txtDiagMsgs = std::string(kMessagesHeading) + "\r\n";
    gScreen.diagnostics->DiagsChanged();
    gMotion.DiagMoveStatus = 0;

    FileError fileError;
    // The log is emptied before anything else, so a log that cannot be written stops the test
    // before any axis moves. 75 is reported when the file error carries no number of its own.
    if (!WriteWorkFile(DiagLogPath(), "", &fileError))
        return BeginFailed(fileError.number != 0 ? fileError.number : 75, false);
    gMotion.EncoderMask = 0;
    SendEncoderSettings(p.EncoderAutoCorrect);

    Fields f;
    if (const int error = ReadFields(f)) return BeginFailed(error, false);
    // The start speed has a floor. On a QB710 an entry of 500 becomes 700, the field is rewritten
    // and the operator is told; on other controllers 500 stands, and only values below 126 are
    // raised, without a message.
    if (gLink.QB710InUse != 0) {
        if (f.startSpeed < 700) {
            f.startSpeed = 700;
            w.txtDiagStartSpd = "700";
            gScreen.diagnostics->DiagsChanged();
            MsgBox("Minimum Start Speed set to 700 Steps/Second.", vbInformation, "Diagnostics");
        }
    } else if (f.startSpeed < 126) {
        f.startSpeed = 126;
    }
    // The end came while the box was open (and closed it as its close box
    // would): the test does not start.
    if (Ending()) {
        EndBeginOnError(false);
        gScreen.diagnostics->DiagsChanged();
        return;
    }
    // The comparison must come before the assignments below, which overwrite the old settings. The
    // choice of axes is not compared, so ticking another axis alone does not mark the setup as
    // changed.
    const bool changed = f.startSpeed != p.DiagStartSpeed || f.acceleration != p.DiagAcceleration ||
                         f.speedChange != p.DiagSpeedIncrement || f.unramped[0] != p.XDistUnramped ||
                         f.unramped[1] != p.YDistUnramped || f.unramped[2] != p.ZDistUnramped ||
                         f.ramped[0] != p.XDistRamped || f.ramped[1] != p.YDistRamped ||
                         f.ramped[2] != p.ZDistRamped || f.tolerance != p.DiagTolerance;
    if (changed) p.SetupChanged = -1;
    p.XWillTest = w.chkXaxis != 0 ? 1 : 0;
    p.YWillTest = w.chkYaxis != 0 ? 1 : 0;
    p.ZWillTest = w.chkZaxis != 0 ? 1 : 0;
    p.DiagStartSpeed = f.startSpeed;
    p.DiagSpeedIncrement = f.speedChange;
    p.DiagAcceleration = f.acceleration;
    p.DiagTolerance = f.tolerance;
    p.XDistUnramped = f.unramped[0];
    p.YDistUnramped = f.unramped[1];
    p.ZDistUnramped = f.unramped[2];
    p.XDistRamped = f.ramped[0];
    p.YDistRamped = f.ramped[1];
    p.ZDistRamped = f.ramped[2];
    float unramped[3];
    // An unramped distance of 0 is tested as 0.1, but only in this local copy; the setup keeps the
    // 0 that was entered.
    for (int i = 0; i < 3; ++i) unramped[i] = f.unramped[i] == 0 ? 0.1f : f.unramped[i];
    float tolerance = f.tolerance;

    gManual.DiagRunning = 1;
    gMotion.SpecialMoveMode = 1;
    // Taken before the first RunDiags, since the test changes these speeds while it runs; the
    // restoring code further down and in EndBeginOnError depends on them.
    gManual.SavedMaxSpeed = p.maxspeed;
    gManual.SavedMaxRampedSpeed = p.maxrampedspeed;
    SendUCommand(15);

    DiagTest& d = gManual.diag;
    AxisRun axes[] = {{'X', p.XWillTest, p.XLimitDir, d.XMaxUnramped, d.XMaxRamped},
                      {'Y', p.YWillTest, p.YLimitDir, d.YMaxUnramped, d.YMaxRamped},
                      {'Z', p.ZWillTest, p.ZLimitDir, d.ZMaxUnramped, d.ZMaxRamped}};
    // The test ends here, this axis and the ones after it untested.
    const auto abandon = [&](int from) {
        for (int j = from; j < 3; ++j) axes[j].willTest = 0;
        EndBeginOnError(true);
        gScreen.diagnostics->DiagsChanged();
    };
    bool complete = true;
    for (int i = 0; i < 3; ++i) {
        AxisRun& a = axes[i];
        if (a.willTest == 0) continue;
        // The end may have come during the axis before, or while its box
        // was open: the next axis's test does not start.
        if (Ending()) return abandon(i);
        if (a.limitSide == 0) {
            MsgBox(" " + std::string(1, a.letter) + "-axis cannot be tested. No limit sensor!", vbOKOnly,
                   kSystemMessage);
            continue;
        }
        // An error has been reported as the test's own.
        if (!RunDiags(a.letter, p.DiagStartSpeed, p.DiagSpeedIncrement, p.DiagAcceleration, unramped[i], f.ramped[i],
                      a.limitSide, a.unrampedResult, tolerance, a.rampedResult, gMotion.DiagMoveStatus) ||
            Ending())
            return abandon(i);
        // A cleared move mode or a nonzero move status means the axis was stopped. It and the
        // later axes are marked untested while earlier results stay: a stop during Y still offers
        // X's figures, with Y and Z as "N/A".
        if (gMotion.SpecialMoveMode == 0 || gMotion.DiagMoveStatus != 0) {
            gManual.DiagRunning = 0;
            gMotion.SpecialMoveMode = 0;
            for (int j = i; j < 3; ++j) axes[j].willTest = 0;
            complete = false;
            break;
        }
    }
    if (complete) {
        gManual.DiagRunning = 0;
        gInterp.ProgramRunning = 0;
        gMotion.SpecialMoveMode = 0;
    }
    // A window closed during the test, or a program that is ending, offers
    // no results.
    if (w.Loaded && !Ending() && (p.XWillTest != 0 || p.YWillTest != 0 || p.ZWillTest != 0)) {
        LoadDiagResults();
        gScreen.diagnostics->ShowResults();
    }
    // Yes in the results dialog writes the accepted speeds into the saved fields too, so this
    // restore keeps them; without a Yes the earlier limits return. The limits are sent only after
    // both are back in place.
    p.maxspeed = gManual.SavedMaxSpeed;
    p.maxrampedspeed = gManual.SavedMaxRampedSpeed;
    EnableButtons(true);
    SendSpeedLimits();
    gScreen.diagnostics->DiagsChanged();
}

void DiagsPrint_Click() {
    PrintDocument pages(1);
    constexpr size_t kLinesPerPage = 60;
    for (const std::string& line : SplitLines(W().txtDiagMsgs)) {
        // A new page is opened only when a further line needs it: 60 lines fill one page, and the
        // 61st starts the second.
        if (pages.back().items.size() == kLinesPerPage) pages.emplace_back();
        pages.back().items.push_back({PrintItem::Kind::Line, line, "Courier New", 10});
    }
    std::string error;
    if (!gDevices.printer->Print(pages, error)) MsgBox(error, vbOKOnly + vbExclamation, kSystemMessage);
}

void DiagsShowLast_Click() {
    DiagsWindow& w = W();
    // The heading replaces whatever the box held, and it stands alone when the log cannot be read.
    w.txtDiagMsgs = kMessagesHeading;
    std::string bytes;
    if (ReadTextFile(DiagLogPath(), bytes)) {
        // The end is tested before each read, so an empty log adds no line, and each line brings
        // its own CR LF in front.
        std::istringstream in(bytes);
        while (in.peek() != std::char_traits<char>::eof()) w.txtDiagMsgs += "\r\n" + InputCharsToCR(in);
    }
    gScreen.diagnostics->DiagsChanged();
}

void DiagsClose() {
    gInterp.ProgramRunning = 0;
    gInterp.gProgramCancelled = 0;
    if (gDisplay.MachineMode != 0 && gLink.QB710InUse != 0) {
        DriverSend("Q");
        DriverGet("", "Q", false, true);
    }
    // The position is read again by the route that fits the controller: its count query on a
    // QB710, the card's counters otherwise.
    if (ControllerIsQB710()) chkQB_Count("");
    else ReadCounters();
    CleanUp(-1);
    // Only mode 1, the one Begin sets, is cleared, so another kind of move keeps its mode. A Begin
    // still waiting in RunDiags finds 0 on return and treats it as a stop.
    if (gMotion.SpecialMoveMode == 1) gMotion.SpecialMoveMode = 0;
    gManual.DiagRunning = 0;
    EnableMainControls();
    // Begin checks this flag before offering results, so a window closed during the test brings up
    // no results dialog.
    W().Loaded = false;
}

// Catches the keys that produce no character and so would never reach DiagsKeyPress. Character
// keys get false here and are handled there, which keeps one key from asking for two pauses. True
// tells the caller that the key is used up; with no program running, keys pass through.
bool DiagsKeyDown(int keyCode) {
    if (gInterp.ProgramRunning == 0) return false;
    switch (keyCode) {
        case VK_SHIFT: case VK_CAPITAL: case VK_PRIOR: case VK_NEXT: case VK_HOME:
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_INSERT: case VK_DELETE:
            SwallowKey();
            return true;
        default: return false;
    }
}

bool DiagsKeyPress(int) {
    // The character itself does not matter: while a program runs, each one asks for the pause.
    if (gInterp.ProgramRunning == 0) return false;
    SwallowKey();
    return true;
}

void LoadDiagResults() {
    const MachineParameterSet& p = gParams;
    const DiagTest& d = gManual.diag;
    DiagResultsDialog& r = gManual.frmDiagResults;
    // Starting from a fresh dialog removes the caption, button and label changes that an earlier
    // partial test left behind.
    r = DiagResultsDialog{};
    r.Loaded = true;
    const int16_t willTest[] = {p.XWillTest, p.YWillTest, p.ZWillTest};
    const int32_t unramped[] = {d.XMaxUnramped, d.YMaxUnramped, d.ZMaxUnramped};
    const int32_t ramped[] = {d.XMaxRamped, d.YMaxRamped, d.ZMaxRamped};
    const char letters[] = {'X', 'Y', 'Z'};
    bool all = true;
    for (int i = 0; i < 3; ++i) {
        if (willTest[i] == 0) {
            r.lblUnramped[i] = r.lblRamped[i] = r.lblIPM[i] = "N/A";
            all = false;
            continue;
        }
        r.lblUnramped[i] = vb::Format(unramped[i], "###,##0");
        r.lblRamped[i] = vb::Format(ramped[i], "###,##0");
        r.lblIPM[i] = vb::PlainNumber(UnitsPerMinute(ramped[i], StepsPerUnit(letters[i])));
    }
    // With an axis untested, Yes is hidden and No becomes a centred OK, so speeds can be adopted
    // only from a test of all three axes.
    if (!all) {
        r.Label1 = "Results are for information purposes only unless all 3 axes are tested.";
        r.cmdYesVisible = false;
        r.cmdNoCaption = "&OK";
        r.cmdNoCentred = true;
    }
}

void DiagResultsYes_Click() {
    MachineParameterSet& p = gParams;
    const DiagTest& d = gManual.diag;
    // The slowest tested axis decides.
    auto slowest = [&](int32_t x, int32_t y, int32_t z) {
        // Z replaces the starting 150000, then Y and X can only lower it: X 9000, Y 7000, Z 12000
        // goes from 12000 to 7000 and stays there. Axes not tested or with a result below 1 are
        // passed over; if none counts, 150000 is returned.
        int32_t v = 150000;
        if (z >= 1 && p.ZWillTest != 0) v = z;
        if (p.YWillTest != 0 && y >= 1 && y < v) v = y;
        if (p.XWillTest != 0 && x >= 1 && x < v) v = x;
        return v;
    };
    p.maxspeed = slowest(d.XMaxUnramped, d.YMaxUnramped, d.ZMaxUnramped);
    p.maxrampedspeed = slowest(d.XMaxRamped, d.YMaxRamped, d.ZMaxRamped);
    // The saved copies must change as well, or Begin's closing restore would bring the old limits
    // back.
    gManual.SavedMaxSpeed = p.maxspeed;
    gManual.SavedMaxRampedSpeed = p.maxrampedspeed;
    // The divisor is worked out from the new ramped speed, so this has to follow the assignment
    // above.
    StepRateToDivisor(p.maxrampedspeed, gMotion.RampedDivisor, kCardStepClock);
    // Each target is set to the present position plus its offset, so an offset of 1 and a position
    // of 2.5 give 3.5, before the tool is drawn again.
    gLink.XTarget = gLink.XOffset + gLink.mxpos;
    gLink.YTarget = gLink.YOffset + gLink.mypos;
    gLink.ZTarget = gLink.ZOffset + gLink.mzpos;
    gLink.ATarget = gLink.AOffset + gLink.mapos;
    ShowToolPosition();
    SendUCommand(10);
    gManual.DiagRunning = 0;
    gManual.frmDiagResults.Loaded = false;
}

// Also serves as the OK of a partial test: the limits from before the test are put back and the
// results are not adopted.
void DiagResultsNo_Click() {
    gParams.maxspeed = gManual.SavedMaxSpeed;
    gParams.maxrampedspeed = gManual.SavedMaxRampedSpeed;
    SendUCommand(10);
    gManual.DiagRunning = 0;
    gManual.frmDiagResults.Loaded = false;
}

}  // namespace qv
