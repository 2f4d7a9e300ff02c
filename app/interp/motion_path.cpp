#include "app/interp/motion_path.h"

#include <string>

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/display/modal_status.h"
#include "app/display/state.h"
#include "app/interp/circular_interpolation.h"
#include "app/interp/parameter_words.h"
#include "app/interp/run_prompts.h"
#include "app/interp/state.h"
#include "app/link/linear_move.h"
#include "app/link/position_setting.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

const std::string kCrossSlidePrompt =
    "Command may cause tool to crash into the cross slide!\r" + std::string(25, ' ') + "Continue?";

bool AnyPositionWord() {
    const InterpState& s = gInterp;
    return s.XParamGiven || s.YParamGiven || s.ZParamGiven || s.IParamGiven || s.JParamGiven || s.KParamGiven ||
           s.AParamGiven || s.RParamGiven;
}

void TakeBackAxisWords() {
    InterpState& s = gInterp;
    s.XParam = s.LastXParam;
    s.YParam = s.LastYParam;
    s.ZParam = s.LastZParam;
    s.AParam = s.LastAParam;
}

// A Z below the blank's bottom, going down and deeper than any accepted
// before: the operator decides. False when the run was stopped.
bool CrossSlideAccepted(int16_t g) {
    InterpState& s = gInterp;
    if (!(s.ZParam < -gParams.PartDimZ && s.ZParam < s.LastZParam && g != 92 && s.ZParam < s.CrashWarnDepth))
        return true;
    int16_t answer = 0;
    PausePrompt(kCrossSlidePrompt, answer);
    if (answer == 1) {
        s.CrashWarnDepth = s.ZParam;
        return true;
    }
    // The prompt's No has already ended the run.
    TakeBackAxisWords();
    return false;
}

}  // namespace

void MotionPath(int16_t g) {
    InterpState& s = gInterp;
    UpdateModeDisplay();
    if (g <= 3) s.ModalMotionCode = g;
    if (!ReadVars() && gDisplay.MachineMode == 1) {
        // Words that could not be read must not move the machine.
        if (s.ProgramRunning != 0) StopRun();
        return;
    }
    if (!AnyPositionWord()) return;
    if (g == 92) SetPositionG92();
    if (!CrossSlideAccepted(g)) return;
    if (gMotion.MoveStop != 0) {
        gMotion.MoveStop = 0;
        StopRun();
        return;
    }
    if (g == 0 || g == 1) {
        gLink.XTarget = s.XParam;
        gLink.YTarget = s.YParam;
        gLink.ZTarget = s.ZParam;
        gLink.ATarget = s.AParam;
        RunMoveStep(gMotion.DiagMoveStatus);
    }
    if (gMotion.MoveResult >= 1 && gMotion.MoveResult <= 8)
        MsgBox("Unexpected limit switch closure! ", vbExclamation, kSystemMessage);
    if (!RunInProgress()) return;
    if (g == 2 || g == 3) CircularMove();
}

void RotaryScaling() {
    InterpState& s = gInterp;
    ReadVars();
    if (s.AParamGiven == 0) {
        MsgBox("'A' scaling parameter missing!", vbOKOnly, kSystemMessage);
        StopRun();
        return;
    }
    // The scale is the number written: in incremental mode the A word has
    // already been added to the last A position.
    float scale = s.AParam;
    if (s.IncrementalMode != 0) WrittenWordValue('A', scale);
    if (scale == 0) {
        s.AParam = s.LastAParam;
        MsgBox("Rotary scaling may not be zero!", vbExclamation, kSystemMessage);
        StopRun();
        return;
    }
    s.RotaryScale = scale;
    MsgBox("rotary scale: " + vb::PlainNumber(scale), vbOKOnly, kAppTitle);
    s.AParam = s.LastAParam;
}

}  // namespace qv
