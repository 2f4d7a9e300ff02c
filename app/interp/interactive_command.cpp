#include "app/interp/interactive_command.h"

#include "app/config/state.h"
#include "app/display/modal_status.h"
#include "app/display/state.h"
#include "app/display/tool_path.h"
#include "app/interp/block_decoder.h"
#include "app/interp/cycle_moves.h"
#include "app/interp/simulation.h"
#include "app/interp/state.h"
#include "app/interp/subroutines.h"
#include "app/interp/view.h"
#include "app/link/state.h"
#include "app/link/stopping_keys.h"
#include "app/link/tool_position.h"
#include "app/program/program_store.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr int kBlockWidth = 65;

void TargetsAt(float x, float y, float z, float a) {
    LinkState& l = gLink;
    l.XTarget = x;
    l.YTarget = y;
    l.ZTarget = z;
    l.ATarget = a;
}

// The block words of each axis the tool does not stand on (by half a step or
// more) go to where it stands: a stop part of the way along a block, a
// retract, a stop inside a block's repeats leave it short of the last
// block's words, and a typed block starts from the tool, never from an end
// it has not reached. An axis the tool stands on keeps its word as written.
// True when a word changed.
bool BlockWordsAtToolWhereItIsNot() {
    InterpState& s = gInterp;
    const LinkState& l = gLink;
    bool changed = false;
    const auto take = [&changed](char axis, float& word, float tool) {
        if (AtPosition(axis, tool, word)) return;
        word = tool;
        changed = true;
    };
    take('X', s.XParam, l.mxpos + l.XOffset);
    take('Y', s.YParam, l.mypos + l.YOffset);
    take('Z', s.ZParam, l.mzpos + l.ZOffset);
    // Only a rotary fourth axis is moved by the blocks' A words.
    if (gParams.Axis4Type == 1 && gParams.StepsPerDegRPM != 0) take('A', s.AParam, l.mapos + l.AOffset);
    return changed;
}

}  // namespace

std::string InteractiveBlock(const std::string& typed) {
    std::string block = typed.substr(0, kBlockWidth);
    return vb::Trim(block);
}

void InteractiveCommandWindow::Load() { gInterp.InteractiveCommand = 0; }

void InteractiveCommandWindow::Accept() {
    // Every question of the typed block is the machine's.
    const MachineAsks typedBlock;
    InterpState& s = gInterp;
    const Simulating simulating;
    gMotion.MoveResult = 0;
    // A typed block's words count from where the board stands.
    if (!ConfirmPositionBeforeMove()) return;
    if (gDisplay.MachineMode == 1 && gDisplay.GraphicsMode == 0) {
        TargetsAtTool();
        ShowToolPosition();
    }
    TargetsAt(s.XParam, s.YParam, s.ZParam, s.AParam);
    s.InteractiveCommand = -1;
    UpdateModeDisplay();
    const std::string block = InteractiveBlock(txtInteractiveCmd);
    if (block.empty()) {
        s.InteractiveCommand = 0;
        closeRequested_ = true;
        return;
    }
    if (gDisplay.MachineMode == 1 && BlockWordsAtToolWhereItIsNot()) {
        TargetsAt(s.XParam, s.YParam, s.ZParam, s.AParam);
        // In Both mode the drawing goes on from the tool as well.
        if (gDisplay.GraphicsMode == 1) ShowToolPosition();
    }
    // The editor keeps the whole typed text; the store and the decoder get
    // the block.
    AppendInteractiveBlock(txtInteractiveCmd);
    s.ProgSaved = 0;
    GrowProgramLines(s.ProgLinesBound);
    s.CurLine = s.ProgLineCount;
    s.ProgLines.Set(s.CurLine, block);
    s.CurrentBlock = block;
    accepting_ = true;
    DecodeNC();
    accepting_ = false;
    if (!closeRequested_) ++selectAll_;
}

void InteractiveCommandWindow::Cancel() {
    gInterp.InteractiveCommand = 0;
    closeRequested_ = true;
}

void mnuRunInterCmd_Click() {
    InteractiveCommandWindow window;
    window.Load();
    gScreen.interactiveCommand->ShowModal(window);
    // However the window went, no typed block runs any more, and none goes
    // on in a file a typed call or chain read in.
    gInterp.InteractiveCommand = 0;
    LeaveOtherFiles();
}

}  // namespace qv
