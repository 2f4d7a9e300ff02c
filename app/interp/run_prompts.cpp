#include "app/interp/run_prompts.h"

#include <algorithm>
#include <cmath>

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/mcode_executor.h"
#include "app/interp/state.h"
#include "app/link/controller_startup.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/link/tool_position.h"
#include "app/mainwin/state.h"
#include "app/program/run_state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

bool MachineMode() { return gDisplay.MachineMode == 1; }

// A message box whose time is booked as waiting for the operator.
int AskTimed(const std::string& text, int style, const std::string& title) {
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    const int answer = MsgBox(text, style, title);
    gInterp.WaitForUserTime += static_cast<float>(clock.MonotonicSeconds() - start);
    return answer;
}

// One motor step of an axis in the current units; 0 when the axis has no
// steps (its setting is missing), which the caller raises to the least step.
float AxisStep(float stepsPerRev, float screwPitch) {
    const double steps = static_cast<double>(stepsPerRev) * screwPitch;
    if (steps == 0) return 0;
    double step = 1.0 / steps;
    if (vb::UCase(gParams.Units) == "M") step *= 25.4;
    return static_cast<float>(step);
}

bool AwayFromStart() {
    const float least = 0.00001f;
    const float xStep = std::max(AxisStep(gParams.XStepsPerRev, gParams.XScrewPitch), least);
    const float yStep = std::max(AxisStep(gParams.YStepsPerRev, gParams.YScrewPitch), least);
    const float zStep = std::max(AxisStep(gParams.ZStepsPerRev, gParams.ZScrewPitch), least);
    return std::fabs(gLink.mxpos - gParams.XStartPos) >= xStep || std::fabs(gLink.mypos - gParams.YStartPos) >= yStep ||
           std::fabs(gLink.mzpos - gParams.ZStartPos) >= zStep || std::fabs(gLink.mapos - gParams.AStartPos) >= 0.001f;
}

}  // namespace

void PromptReturnToStart() {
    // Whether the tool is away from the start is the board's to say.
    if (!MachineMode() || !ConfirmPositionBeforeMove() || !AwayFromStart()) return;
    const int answer =
        AskTimed("Tool not at start. Auto return to start?", vbYesNoCancel + vbQuestion, kSystemMessage);
    if (answer == vbYes) {
        JogOff();
        gInterp.ProgramRunning = -1;
        gInterp.MCode = 25;
        // The return is asked for on its own: the axis letters of whatever
        // block ran last must not choose the order (Z rises first).
        gInterp.CurrentBlock = "M25";
        ExecuteMCode();
    } else if (answer == vbNo) {
        ApplyMachineParams();
    } else {
        gMainWin.Tag.clear();
        CleanUp(-1);
    }
}

void WarnUntestedProgram(int16_t& Answer) {
    Answer = 0;
    if (!MachineMode() || gInterp.ProgramTested != 0) return;
    const int answer = AskTimed("Untested part program should be tested before machining!\rMachine anyway?",
                                vbYesNo + vbExclamation, kAppTitle);
    Answer = answer == vbYes ? 1 : 2;
}

void PausePrompt(const std::string& Prompt, int16_t& Answer) {
    if (MachineMode()) SendUCommand(10);
    const int answer = AskTimed(Prompt, vbYesNo + vbQuestion, kAppTitle);
    if (answer == vbYes) {
        Answer = 1;
        if (MachineMode()) SendUCommand(15);
    } else {
        Answer = 2;
        StopRun();
    }
}

}  // namespace qv
