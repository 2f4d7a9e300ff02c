#include "app/machine/tool_change.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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
#include "app/machine/tool_change_steps.h"
#include "app/machine/tool_table.h"
#include "app/program/block_text.h"
#include "app/prompts/yes_no_dialog.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/paths.h"

namespace qv {

namespace {

using Step = ToolChangeStep;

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

enum class Outcome { Changed, Refused, Stopped, Failed };

// The change was started from the open tool chest: the operator is still at
// the screen and is asked before a longer tool makes the machine move.
bool StartedFromToolChest() { return gMachine.ToolChestOpen != 0; }

constexpr const char* kLongerToolQuestion =
    "The new tool is longer than the current tool.  This will cause an immediate move to accommodate the new "
    "tool.\r\n\r\nDo you want to continue ?";

// A tool change on the pause path, from where the tool stands: the steps an
// uninterrupted change makes from the start of its block, of which it makes
// those still owed. The counters are the old tool's until the new tool's are
// loaded (CurrentTool tells which); a move's target is the same place for
// either. Stopped before the operator fitted the new tool, the counters go
// back to the old tool's; stopped after, they take the new tool's.
class ToolChange {
public:
    ToolChange(int16_t oldTool, int16_t newTool, const float* start, bool fitted, bool typed)
        : oldTool_(oldTool), newTool_(newTool), fitted_(fitted), typed_(typed),
          newCounters_(gMachine.CurrentTool == newTool) {
        std::copy(start, start + 3, start_);
        const MachineParameterSet& p = gParams;
        d1_ = p.ToolXOffset[newTool] - p.ToolXOffset[oldTool];
        d2_ = p.ToolYOffset[newTool] - p.ToolYOffset[oldTool];
        d3_ = p.ToolLength[newTool] - p.ToolLength[oldTool];
        planned_ = Scaled(d1_, d_[0]) && Scaled(d2_, d_[1]) && Scaled(d3_, d_[2]) &&
                   ToolChangeSteps(start_, oldTool, d_, d3_, steps_);
        for (size_t i = 0; i < steps_.size(); ++i)
            if (steps_[i].kind == Step::Kind::Prompt) prompt_ = i;
    }
    void Differences(float& d1, float& d2, float& d3) const {
        d1 = d1_;
        d2 = d2_;
        d3 = d3_;
    }

    // The step the change goes on from: the first of its part still to come
    // (before the prompt, or after it once the new tool is fitted) whose
    // move the tool stands on, or its first where the tool stands where that
    // part begins. False when the tool stands off that part: it was moved
    // elsewhere since.
    bool ToolOnItsPath() {
        int32_t at[4];
        if (!planned_ || !ToolSteps(at)) return false;
        ContourMove move;
        if (!StepsAt(PartStart(), move.To)) return false;
        if (StandsAt(move.To, at)) return GoOnFrom(PartBegin());
        for (size_t i = PartBegin(); i < PartEnd(); ++i) {
            if (steps_[i].kind != Step::Kind::Move) continue;
            std::copy(move.To, move.To + 4, move.From);
            if (!StepsAt(steps_[i].to, move.To)) return false;
            if (StepsAlong(move, at) >= 0) return GoOnFrom(i);
        }
        return false;
    }

    // Makes the steps still owed; on a stop, a refusal or a failure the
    // counters are left for the tool the operator fitted. `made` takes the
    // moves of the part the tool stands on made so far, in the counters now.
    Outcome Make(std::vector<ContourMove>& made) {
        Outcome outcome = Go();
        if (outcome == Outcome::Changed) return outcome;
        // Stopped, the board may have gone on after its last report: where
        // it stands is read before anything is worked out from it (after a
        // move given up on, the load below confirms it first).
        if (outcome == Outcome::Stopped && gLink.PositionUnconfirmed == 0) ReadCounters();
        if (outcome != Outcome::Failed && !CountersForTheFittedTool()) outcome = Outcome::Failed;
        // At rest the tool number is that of the counters (of the tool
        // fitted, where both tools' counters are the same).
        const bool loads = std::any_of(steps_.begin(), steps_.end(),
                                       [](const Step& step) { return step.kind == Step::Kind::Load; });
        gMachine.CurrentTool = (loads ? newCounters_ : fitted_) ? newTool_ : oldTool_;
        MadeSoFar(made);
        return outcome;
    }

    // What cannot be read back of a change not made: which change, where
    // its block began, and whether the new tool was fitted.
    void NoteUnfinished() const {
        MachineState::ToolChangeUnderWay& note = gMachine.UnfinishedChange;
        note.Set = true;
        note.OldTool = oldTool_;
        note.NewTool = newTool_;
        std::copy(start_, start_ + 3, note.Start);
        note.Fitted = fitted_;
    }

private:
    size_t PartBegin() const { return fitted_ ? prompt_ + 1 : 0; }
    size_t PartEnd() const { return fitted_ ? steps_.size() : prompt_; }
    // Where the part to come begins: where the move before it ends, or the
    // start of the block.
    const float* PartStart() const {
        for (size_t i = PartBegin(); i-- > 0;)
            if (steps_[i].kind == Step::Kind::Move) return steps_[i].to;
        return start_;
    }
    bool NewCounters() const { return newCounters_; }
    // The moves of the part before step `i` were made by an earlier try.
    bool GoOnFrom(size_t i) {
        resume_ = i;
        for (size_t k = PartBegin(); k < i; ++k)
            if (steps_[k].kind == Step::Kind::Move) lastMove_ = k;
        return true;
    }
    // A place of the change in the counters' steps now (motor order), or
    // in the new tool's.
    bool StepsAt(const float* where, int32_t* steps) const { return StepsAt(where, NewCounters(), steps); }
    bool StepsAt(const float* where, bool newCounters, int32_t* steps) const {
        const float shift = newCounters ? 1.0f : 0.0f;
        return PositionStepsAt(where[0] - shift * d_[0], where[1] - shift * d_[1], where[2] - shift * d_[2],
                               gLink.mapos, steps);
    }

    bool Stopped() const {
        return typed_ ? gInterp.InteractiveCommand == 0 : gInterp.ProgramRunning == 0;
    }

    Outcome Go() {
        MachineState& m = gMachine;
        const MachineParameterSet& p = gParams;
        // Stopped before it began (as the outputs went down for it): nothing
        // is sent.
        if (Stopped()) return Outcome::Stopped;
        const int16_t spindle = m.SpindleState, runSpindle = m.RunSpindleState;
        m.RunSpindleState = 0;
        SetSpindleState(0);
        if (Stopped()) return Outcome::Stopped;
        if (!fitted_ && d3_ > 0 && p.ToolChgUseZ == 0 && StartedFromToolChest() &&
            MsgBox(kLongerToolQuestion, vbYesNo + vbQuestion, "Tool Change") != vbYes)
            return Outcome::Refused;
        if (!planned_) {
            ErrorHandler(vb::kErrDivisionByZero, kProcName, vb::ErrorDescription(vb::kErrDivisionByZero));
            return Outcome::Failed;
        }
        // What the part to come owes before the move the tool stands on:
        // the new tool's counters, the new tool taken (its spindle back).
        for (size_t i = PartBegin(); i < resume_; ++i) {
            const Step& step = steps_[i];
            if (step.kind == Step::Kind::Load && !Load(step.offset)) return Outcome::Failed;
            if (step.kind == Step::Kind::Fitted && !TakeTheNewTool(spindle, runSpindle)) return Outcome::Stopped;
        }
        for (size_t i = resume_; i < steps_.size(); ++i) {
            const Step& step = steps_[i];
            switch (step.kind) {
                case Step::Kind::Move:
                    lastMove_ = i;
                    Move(step);
                    break;
                case Step::Kind::Load:
                    if (!Load(step.offset)) return Outcome::Failed;
                    break;
                case Step::Kind::SpindleOff:
                    SetSpindleState(0);
                    break;
                case Step::Kind::Prompt: {
                    gScreen.dialogs->Beep();
                    int16_t answer = 0;
                    ShowToolChangeDialog(PromptText(newTool_), newTool_, answer);
                    if (answer == 2) return Outcome::Refused;
                    fitted_ = true;
                    lastMove_ = kNone;
                    break;
                }
                case Step::Kind::Fitted:
                    if (!TakeTheNewTool(spindle, runSpindle)) return Outcome::Stopped;
                    break;
            }
            if (Stopped()) return Outcome::Stopped;
        }
        return Outcome::Changed;
    }

    // Each axis a move leaves alone stays exactly where the tool stands.
    void Move(const Step& step) {
        const float shift = NewCounters() ? 1.0f : 0.0f;
        const float x = step.to[0] - shift * d_[0] + gLink.XOffset;
        const float y = step.to[1] - shift * d_[1] + gLink.YOffset;
        const float z = step.to[2] - shift * d_[2] + gLink.ZOffset;
        // The display follows the offset move as it does a typed block's;
        // a typed block in progress stays in progress, a stopped one ends.
        const int16_t interactive = gInterp.InteractiveCommand;
        if (step.offset) gInterp.InteractiveCommand = -1;
        if (step.zAlone) {
            MoveTo(XStays(), YStays(), z);
        } else {
            MoveTo(x, y, ZStays());
        }
        if (step.offset && !(typed_ && gInterp.InteractiveCommand == 0)) gInterp.InteractiveCommand = interactive;
    }

    // The counters take the new tool's length and offsets (none when they
    // have them already).
    bool Load(bool clearCarry) {
        if (newCounters_) return true;
        if (!Reload(-1, clearCarry)) return false;
        newCounters_ = true;
        gMachine.CurrentTool = newTool_;
        return true;
    }

    // Applies (sign -1) or removes (+1) the differences on the machine
    // position and loads the counters with it. A position that cannot be
    // converted is reported and nothing is sent; the position stays. After
    // a move of the change given up on, the machine position is the one the
    // board reports now; a board that has not told it since gets no load.
    bool Reload(int sign, bool clearCarry) {
        if (!ConfirmPositionBeforeMove()) return false;
        const float x = gLink.mxpos + sign * d_[0], y = gLink.mypos + sign * d_[1], z = gLink.mzpos + sign * d_[2];
        if (!LoadCounters(x, y, z, gLink.mapos, kProcName)) return false;
        gLink.mxpos = x;
        gLink.mypos = y;
        gLink.mzpos = z;
        SyncPelorin();
        if (clearCarry) ClearAccumulatedErrors();
        ReadCounters();
        UpdateDRO(1);
        return true;
    }

    // The new tool is in the spindle: its number and picture, and the
    // spindle as it was before the change. False when the spindle's start
    // ended the run.
    bool TakeTheNewTool(int16_t spindle, int16_t runSpindle) {
        ShowTheNewTool();
        MachineState& m = gMachine;
        m.SpindleState = spindle;
        m.RunSpindleState = runSpindle;
        const RunEndCheck run;
        SetSpindleState(m.SpindleState);
        return !run.Ended() && !Stopped();
    }
    void ShowTheNewTool() {
        if (shown_) return;
        shown_ = true;
        ClearMainPicture(MainPicture::Image2);
        gConfig.FilePathBuf = gParams.ToolPicture[newTool_];
        gMachine.CurrentTool = newTool_;
        // The tool is in the spindle whatever its picture: a picture that
        // cannot be shown is reported and the change goes on.
        if (const int error = LoadToolImage(newTool_, MainPicture::Image2))
            ErrorHandler(static_cast<int16_t>(error), kProcName, vb::ErrorDescription(error));
    }

    // Stopped part of the way: the counters are those of the tool in the
    // spindle, the new tool's once it was fitted, else the old tool's (as a
    // refusal leaves them).
    bool CountersForTheFittedTool() {
        if (!fitted_) {
            if (newCounters_ && !Reload(+1, false)) return false;
            newCounters_ = false;
            gMachine.CurrentTool = oldTool_;
            return true;
        }
        for (size_t i = PartBegin(); i < steps_.size(); ++i)
            if (steps_[i].kind == Step::Kind::Load && !Load(steps_[i].offset)) return false;
        ShowTheNewTool();
        return true;
    }

    // The moves of the part the tool stands on, from its first to the one
    // it was stopped on (or the last, when it was refused at its prompt),
    // then where the change once made leaves the tool, as the new tool's
    // counters read it (a change made meanwhile from the tool chest may
    // bring the tool there).
    void MadeSoFar(std::vector<ContourMove>& made) const {
        made.clear();
        const size_t last = lastMove_ == kNone ? PartBegin() : lastMove_ + 1;
        ContourMove move;
        if (!StepsAt(PartStart(), move.To)) return;
        for (size_t i = PartBegin(); i < last && i < steps_.size(); ++i) {
            if (steps_[i].kind != Step::Kind::Move) continue;
            std::copy(move.To, move.To + 4, move.From);
            if (!StepsAt(steps_[i].to, move.To)) return;
            made.push_back(move);
        }
        const float* end = start_;
        for (const Step& step : steps_)
            if (step.kind == Step::Kind::Move) end = step.to;
        if (!StepsAt(end, true, move.From)) return;
        std::copy(move.From, move.From + 4, move.To);
        made.push_back(move);
    }

    static constexpr size_t kNone = static_cast<size_t>(-1);
    int16_t oldTool_, newTool_;
    float start_[3] = {};
    bool fitted_, typed_;
    // The counters are the new tool's (loaded for it); at rest CurrentTool
    // says so.
    bool newCounters_;
    float d1_ = 0, d2_ = 0, d3_ = 0;
    float d_[3] = {};
    bool planned_ = false;
    std::vector<Step> steps_;
    size_t prompt_ = 0;
    size_t resume_ = 0;
    // The last move made or begun of the part the tool stands on.
    size_t lastMove_ = kNone;
    bool shown_ = false;
};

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
    const bool pause = machine && gParams.ToolChangePause != 0;
    // A change left unfinished goes on when it is met again, from where the
    // tool stands, whichever tool's counters the stop left.
    const MachineState::ToolChangeUnderWay unfinished = m.UnfinishedChange;
    const bool again = change && pause && unfinished.Set && unfinished.NewTool == newTool &&
                       (m.CurrentTool == unfinished.OldTool || m.CurrentTool == unfinished.NewTool);
    if (change && (newTool != m.CurrentTool || again)) {
        m.UnfinishedChange = {};
        if (pause) {
            const float here[3] = {gLink.mxpos, gLink.mypos, gLink.mzpos};
            std::optional<ToolChange> made;
            if (again) {
                made.emplace(unfinished.OldTool, newTool, unfinished.Start, unfinished.Fitted, typed);
                if (!made->ToolOnItsPath()) made.reset();
            }
            // Taken off its path since (or met for the first time): the
            // change begins where the tool stands, with the tool now in the
            // spindle.
            if (!made && newTool != m.CurrentTool) made.emplace(m.CurrentTool, newTool, here, false, typed);
            if (made) {
                std::vector<ContourMove> moves;
                const Outcome outcome = made->Make(moves);
                made->Differences(d1, d2, d3);
                if (outcome != Outcome::Changed) {
                    made->NoteUnfinished();
                    result = -1;
                }
                // The error has been reported: the run stops where the
                // change stopped, and neither the spindle nor a move starts
                // again.
                if (outcome == Outcome::Failed) gInterp.InteractiveCommand = 0;
                // Its moves and loads are the block's own, not a path of the
                // program's: the tool stands where the change left it, and
                // Continue goes on from there (with the block again when it
                // was not made, from anywhere on its moves).
                if (!typed) NoteBlocksOwnPosition(moves);
            }
        } else {
            ClearMainPicture(MainPicture::Image2);
            gConfig.FilePathBuf = gParams.ToolPicture[newTool];
            m.CurrentTool = newTool;
            // The tool is in the spindle whatever its picture: a picture that
            // cannot be shown is reported and the change goes on.
            if (const int error = LoadToolImage(newTool, MainPicture::Image2))
                ErrorHandler(static_cast<int16_t>(error), kProcName, vb::ErrorDescription(error));
        }
    }
    ShowToolStatus(m.CurrentTool);
    SizeToolImage();
    RefreshOutputIcons();
    return result;
}

}  // namespace qv
