#include "app/machine/tool_change.h"

#include <algorithm>
#include <cmath>

#include "app/config/error_handler.h"
#include "app/config/product.h"
#include "app/config/proper_case.h"
#include "app/config/state.h"
#include "app/display/output_indicators.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/tool_image.h"
#include "app/display/tool_marker.h"
#include "app/display/view.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_load.h"
#include "app/link/counter_reads.h"
#include "app/link/encoder_sync.h"
#include "app/link/last_move.h"
#include "app/link/linear_move.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/link/tool_position.h"
#include "app/machine/spindle.h"
#include "app/machine/state.h"
#include "app/machine/tool_table.h"
#include "app/program/block_text.h"
#include "app/prompts/yes_no_dialog.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/paths.h"

namespace qv {

namespace {

const char* const kProcName = "ToolChangeCmd ( )";

bool MachineModeOn() { return gDisplay.MachineMode != 0; }

// A tool-table distance as the machine moves it: divided by the machining
// scale. False when there is no scale.
bool Scaled(float distance, float& out) {
    if (gParams.MachiningScale == 0) return false;
    out = distance / gParams.MachiningScale;
    return true;
}

bool ValidTool(double number, int16_t& tool) {
    const vb::Checked<int16_t> n = vb::CInt(number);
    if (!n.ok() || n.value < 1 || n.value > gParams.ToolNumberKey || n.value > 99) return false;
    tool = n.value;
    return true;
}

// The tool number from the operator; false when the box was cancelled or left empty.
bool AskToolNumber(int16_t& tool) {
    const std::string prompt = "Tool Change | Enter tool number (1-" + std::to_string(gParams.ToolNumberKey) + ")";
    for (;;) {
        const InputBoxResult answer = gScreen.dialogs->InputBox(prompt, kSystemMessage, "");
        if (answer.cancelled || answer.text.empty()) return false;
        if (ValidTool(vb::RoundHalfEven(vb::Val(answer.text)), tool)) return true;
        MsgBox("Invalid tool number! Try again...", vbOKOnly, kSystemMessage);
    }
}

// Moves at rapid to the targets, A staying where it stands.
void MoveTo(float x, float y, float z) {
    gInterp.GCode = 0;
    gLink.XTarget = x;
    gLink.YTarget = y;
    gLink.ZTarget = z;
    gLink.ATarget = gLink.mapos + gLink.AOffset;
    ExecuteLinearMove(gMotion.DiagMoveStatus);
}

float XStays() { return gLink.mxpos + gLink.XOffset; }
float YStays() { return gLink.mypos + gLink.YOffset; }
float ZStays() { return gLink.mzpos + gLink.ZOffset; }

class ToolChange {
public:
    ToolChange(float d1, float d2, float d3) : d1_(d1), d2_(d2), d3_(d3) {}

    // Applies (sign -1) or removes (+1) the differences on the machine
    // position and loads the counters with it. A position that cannot be
    // converted is reported and nothing is sent; the position stays. After
    // a move of the change given up on, the machine position is the one the
    // board reports now; a board that has not told it since gets no load.
    bool Reload(int sign, bool clearCarry) {
        if (!ConfirmPositionBeforeMove()) {
            failed_ = true;
            return false;
        }
        float dx = 0, dy = 0, dz = 0;
        if (!Scaled(d1_, dx) || !Scaled(d2_, dy) || !Scaled(d3_, dz)) return Fail();
        const float x = gLink.mxpos + sign * dx, y = gLink.mypos + sign * dy, z = gLink.mzpos + sign * dz;
        if (!LoadCounters(x, y, z, gLink.mapos, kProcName)) {
            failed_ = true;
            return false;
        }
        gLink.mxpos = x;
        gLink.mypos = y;
        gLink.mzpos = z;
        SyncPelorin();
        if (clearCarry) ClearAccumulatedErrors();
        ReadCounters();
        UpdateDRO(1);
        return true;
    }

    bool RaiseZ(float by) {
        float dz = 0;
        if (!Scaled(by, dz)) return Fail();
        MoveTo(XStays(), YStays(), ZStays() + dz);
        return true;
    }

    // The lift for the prompt: by `by`, less what a refused try of this
    // change has lifted the tool already (machine units).
    void AlreadyLifted(float by) { lifted_ = std::max(0.0f, by); }
    // A refused try of this change has made the X/Y offset move already:
    // the tool stands offset for the new tool.
    void AlreadyMovedXY(bool moved) { movedXY_ = moved; }
    bool MovedXY() const { return movedXY_; }
    bool Lift(float by) {
        float dz = 0;
        if (!Scaled(by, dz)) return Fail();
        if (lifted_ > 0 && dz <= lifted_) return true;
        MoveTo(XStays(), YStays(), ZStays() + dz - lifted_);
        return true;
    }

    // The new tool's counters read the old tool's work position: the
    // differences are loaded, then the machine moves by them.
    bool OffsetMove() {
        if (!Reload(-1, true)) return false;
        gInterp.GCode = 0;
        // The display follows the moves as it does a typed block's; a typed
        // block in progress stays in progress.
        const int16_t interactive = gInterp.InteractiveCommand;
        gInterp.InteractiveCommand = -1;
        bool ok = true;
        if (d3_ >= 0) {
            ok = Lift(std::fabs(gParams.ToolChgClearance) + d3_) && MoveXY();
        } else {
            ok = MoveXY();
            float dz = 0;
            if (ok && d3_ != 0) {
                ok = Scaled(d3_, dz) || Fail();
                if (ok) MoveTo(XStays(), YStays(), ZStays() + dz);
            }
        }
        gInterp.InteractiveCommand = interactive;
        return ok;
    }

    bool Fail() {
        ErrorHandler(vb::kErrDivisionByZero, kProcName, vb::ErrorDescription(vb::kErrDivisionByZero));
        failed_ = true;
        return false;
    }
    bool Failed() const { return failed_; }

private:
    bool MoveXY() {
        if (movedXY_ || (d1_ == 0 && d2_ == 0)) return true;
        float dx = 0, dy = 0;
        if (!Scaled(d1_, dx) || !Scaled(d2_, dy)) return Fail();
        MoveTo(XStays() + dx, YStays() + dy, ZStays());
        movedXY_ = true;
        return true;
    }

    float d1_, d2_, d3_;
    float lifted_ = 0;
    bool movedXY_ = false;
    bool failed_ = false;
};

std::string PromptText(int16_t tool) {
    const std::string& comment = gInterp.ToolChangeText;
    const bool described = vb::InStr(comment, "Tool=") >= 2 && vb::InStr(comment, "Size=") >= 2;
    std::string text = "Make sure spindle motor has STOPPED !\r\n\r\n Replace tool with ";
    if (described) {
        text += comment;
    } else {
        text += "Tool # " + std::to_string(tool) + "\r\n(" + ProperCase(vb::UCase(gParams.ToolName[tool])) + ")\r\n" +
                "(Diameter = " + vb::PlainNumber(gParams.ToolDiameter[tool]) +
                ",  Length = " + vb::PlainNumber(gParams.ToolLength[tool]) + ")";
    }
    return text + "\r\n\r\nContinue ?";
}

enum class Outcome { Changed, Refused, Failed };

// The change was started from the open tool chest: the operator is still at
// the screen and is asked before a longer tool makes the machine move.
bool StartedFromToolChest() { return gMachine.ToolChestOpen != 0; }

constexpr const char* kLongerToolQuestion =
    "The new tool is longer than the current tool.  This will cause an immediate move to accommodate the new "
    "tool.\r\n\r\nDo you want to continue ?";

// The pause path: spindle stopped, the tool lifted, the operator asked, the
// differences compensated. A failure has been reported when it returns
// Failed; nothing more is sent then. `movedXY`: whether the X/Y offset move
// has been made, by a refused try before (in) or by this one (out).
Outcome PausedChange(int16_t newTool, int16_t oldTool, float oldZ, bool& movedXY, float& d1, float& d2, float& d3) {
    MachineParameterSet& p = gParams;
    d1 = p.ToolXOffset[newTool] - p.ToolXOffset[oldTool];
    d2 = p.ToolYOffset[newTool] - p.ToolYOffset[oldTool];
    d3 = p.ToolLength[newTool] - p.ToolLength[oldTool];
    ToolChange change(d1, d2, d3);
    change.AlreadyLifted(gLink.mzpos - oldZ);
    change.AlreadyMovedXY(movedXY);
    const float clearance = std::fabs(p.ToolChgClearance);
    const bool useZ = p.ToolChgUseZ != 0;
    if (d3 > 0 && !useZ && StartedFromToolChest() &&
        MsgBox(kLongerToolQuestion, vbYesNo + vbQuestion, "Tool Change") != vbYes)
        return Outcome::Refused;
    if (useZ) {
        MoveTo(XStays(), YStays(), p.ToolChgClearance - p.ToolLength[gMachine.CurrentTool]);
    } else if (d3 > 0) {
        if (!change.OffsetMove()) return Outcome::Failed;
        SetSpindleState(0);
        gMachine.CurrentTool = newTool;
    } else if (clearance > 0) {
        if (!change.Lift(clearance)) return Outcome::Failed;
    }
    gScreen.dialogs->Beep();
    int16_t answer = 0;
    ShowToolChangeDialog(PromptText(newTool), newTool, answer);
    if (answer == 2) {
        if (d3 > 0 && !useZ) {
            if (!change.Reload(+1, false)) return Outcome::Failed;
            gMachine.CurrentTool = oldTool;
        }
        movedXY = change.MovedXY();
        return Outcome::Refused;
    }
    if (!useZ && clearance > 0) {
        if (!change.RaiseZ(-clearance)) return Outcome::Failed;
    } else if (useZ) {
        if (!change.Reload(-1, false)) return Outcome::Failed;
        const double side = gLink.mzpos - oldZ;
        const int16_t sign = side > 0 ? 1 : side < 0 ? -1 : 0;
        MoveTo(XStays(), YStays(), sign == p.ZLimitDir ? oldZ + gLink.ZOffset : ZStays());
    }
    return Outcome::Changed;
}

// A change refused at its prompt and made again with the tool still where
// the refusal left it goes on from there: it began where its first try
// began, and what that try moved stays moved. Otherwise it begins where the
// tool stands, with nothing moved.
MachineState::RefusedToolChange ChangeStart(int16_t oldTool, int16_t newTool) {
    const MachineState::RefusedToolChange& refused = gMachine.RefusedChange;
    int32_t at[4];
    if (refused.Set && refused.OldTool == oldTool && refused.NewTool == newTool && ToolSteps(at) &&
        std::equal(at, at + 4, refused.At))
        return refused;
    MachineState::RefusedToolChange fresh;
    fresh.OldTool = oldTool;
    fresh.NewTool = newTool;
    fresh.StartZ = gLink.mzpos;
    return fresh;
}

void NoteRefusedChange(MachineState::RefusedToolChange refused) {
    if (!ToolSteps(refused.At)) return;
    refused.Set = true;
    gMachine.RefusedChange = refused;
}

}  // namespace

void ShowToolChangeDialog(const std::string& text, int16_t toolNumber, int16_t& answer) {
    if (MachineModeOn()) SendUCommand(10);
    YesNoDialog dialog;
    dialog.Load();
    dialog.Caption = "  M06 - Tool Change";
    dialog.lblMessage = text;
    if (toolNumber >= 0 && toolNumber <= 99) {
        const std::string picture = ResolvePath(gParams.ToolPicture[toolNumber]);
        if (!gParams.ToolPicture[toolNumber].empty() && FileExists(picture)) {
            gConfig.FilePathBuf = picture;
            dialog.imgVertical = picture;
        }
    }
    AskYesNo(dialog);
    if (gInterp.DialogAnswer == vbYes) {
        if (MachineModeOn()) {
            answer = 1;
            SendUCommand(15);
        }
    } else {
        answer = 2;
        StopRun();
    }
}

int16_t ToolChangeCmd(const std::string& block, int16_t& toolNumber, float& d1, float& d2, float& d3) {
    MachineState& m = gMachine;
    const int16_t oldTool = m.CurrentTool;
    const bool machine = MachineModeOn();
    const bool typed = gInterp.InteractiveCommand != 0;
    int16_t result = 0;
    int16_t newTool = m.CurrentTool;
    bool change = true;
    const int16_t at = FindBlockLetter(block, "T");
    if (at == 0) {
        if (machine) SendUCommand(10);
        if (AskToolNumber(newTool)) {
            if (machine) SendUCommand(15);
        } else {
            result = -1;
            change = false;
        }
    } else if (!ValidTool(vb::RoundHalfEven(vb::Val(vb::Mid(block, at + 1))), newTool)) {
        if (machine) SendUCommand(10);
        change = false;
        if (MsgBox("Invalid tool number...  Continue with same tool?", vbYesNo, kAppTitle) == vbYes) {
            if (machine) SendUCommand(15);
        } else {
            result = -1;
        }
    }
    if (change) toolNumber = newTool;
    if (change && newTool != m.CurrentTool) {
        const bool pause = machine && gParams.ToolChangePause != 0;
        const int16_t spindle = m.SpindleState, runSpindle = m.RunSpindleState;
        Outcome outcome = Outcome::Changed;
        MachineState::RefusedToolChange start = ChangeStart(oldTool, newTool);
        m.RefusedChange = {};
        if (pause) {
            m.RunSpindleState = 0;
            SetSpindleState(0);
            outcome = PausedChange(newTool, oldTool, start.StartZ, start.MovedXY, d1, d2, d3);
        }
        if (outcome == Outcome::Refused) {
            if (pause) NoteRefusedChange(start);
            result = -1;
        } else if (outcome == Outcome::Failed) {
            // The error has been reported: the run stops where the change
            // stopped, and neither the spindle nor a move starts again.
            gInterp.InteractiveCommand = 0;
            result = -1;
        } else {
            ClearMainPicture(MainPicture::Image2);
            gConfig.FilePathBuf = gParams.ToolPicture[newTool];
            m.CurrentTool = newTool;
            // The tool is in the spindle whatever its picture: a picture that
            // cannot be shown is reported and the change goes on.
            if (const int error = LoadToolImage(newTool, MainPicture::Image2))
                ErrorHandler(static_cast<int16_t>(error), kProcName, vb::ErrorDescription(error));
            if (pause) {
                m.SpindleState = spindle;
                m.RunSpindleState = runSpindle;
                const RunEndCheck run;
                SetSpindleState(m.SpindleState);
                const bool xyOnly = d3 == 0 && (d1 != 0 || d2 != 0);
                if (gParams.ToolChgUseZ == 0 && (d3 < 0 || xyOnly)) {
                    ToolChange offsets(d1, d2, d3);
                    // A spindle that could not start has ended the run: the
                    // counters take the new tool, but the machine stays put.
                    const bool done = run.Ended() ? offsets.Reload(-1, true) : offsets.OffsetMove();
                    if (!done) {
                        gInterp.InteractiveCommand = 0;
                        result = -1;
                    }
                }
            }
        }
        // Its moves and loads are the block's own, not a path of the
        // program's: the tool stands where the change left it, and Continue
        // goes on from there (with the block again when it was refused).
        if (pause && !typed) NoteBlocksOwnPosition();
    }
    ShowToolStatus(m.CurrentTool);
    SizeToolImage();
    RefreshOutputIcons();
    return result;
}

}  // namespace qv
