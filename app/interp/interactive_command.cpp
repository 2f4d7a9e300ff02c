#include "app/interp/interactive_command.h"

#include "app/display/modal_status.h"
#include "app/display/state.h"
#include "app/display/tool_path.h"
#include "app/interp/block_decoder.h"
#include "app/interp/machine_left.h"
#include "app/interp/state.h"
#include "app/interp/view.h"
#include "app/link/state.h"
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

}  // namespace

std::string InteractiveBlock(const std::string& typed) {
    std::string block = typed.substr(0, kBlockWidth);
    return vb::Trim(block);
}

void InteractiveCommandWindow::Load() { gInterp.InteractiveCommand = 0; }

void InteractiveCommandWindow::Accept() {
    InterpState& s = gInterp;
    KeepWhatTheMachineLeftBeforeSimulating();
    gMotion.MoveResult = 0;
    // A typed block's words count from where the board stands.
    if (!ConfirmPositionBeforeMove()) return;
    if (gDisplay.MachineMode == 1 && gDisplay.GraphicsMode == 0) {
        TargetsAt(gLink.mxpos, gLink.mypos, gLink.mzpos, gLink.mapos);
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
    // However the window went, no typed block runs any more.
    gInterp.InteractiveCommand = 0;
}

}  // namespace qv
