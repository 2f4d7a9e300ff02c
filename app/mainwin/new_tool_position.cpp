/*
 * Moves the declared tool position through the link state, the interpreter and the controller's
 * counters so that all agree. Accepting runs in two phases: every value is converted and checked
 * first, then everything is stored and sent.
 */
#include "app/mainwin/new_tool_position.h"

#include "app/config/error_handler.h"
#include "app/display/readout.h"
#include "app/display/tool_marker.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/counter_load.h"
#include "app/link/encoder_sync.h"
#include "app/link/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr const char* kAcceptProc = "frmNewToolPos.cmdAccept_Click ( )";

// Returns false so that a refusal can report and leave the dialog open in one statement.
bool Report(int error) {
    ErrorHandler(static_cast<int16_t>(error), kAcceptProc, vb::ErrorDescription(error));
    return false;
}

}  // namespace

void NewToolPosDialog::Activate() {
    focus = "txtNewToolXPos";
    txtNewToolXPos = vb::Str(gLink.mxpos);
    txtNewToolYPos = vb::Str(gLink.mypos);
    txtNewToolZPos = vb::Str(gLink.mzpos);
    txtNewToolAPos = vb::Str(gLink.mapos);
}

bool NewToolPosDialog::cmdAccept_Click() {
    const std::string* boxes[4] = {&txtNewToolXPos, &txtNewToolYPos, &txtNewToolZPos, &txtNewToolAPos};
    float v[4] = {};
    // All four boxes are converted before any is stored, so an overflow in A leaves X, Y and Z as
    // they were.
    for (int i = 0; i < 4; ++i) {
        const vb::Checked<float> value = vb::CSng(vb::Val(*boxes[i]));
        if (!value.ok()) return Report(value.error);
        v[i] = value.value;
    }
    // A position the counters cannot hold is refused before anything
    // changes: the controller never gets wrapped step counts.
    const PositionSteps steps = StepsOfPosition(v[0], v[1], v[2], v[3]);
    if (!steps.ok()) return Report(steps.error);
    LinkState& l = gLink;
    InterpState& s = gInterp;
    l.mxpos = v[0];
    l.mypos = v[1];
    l.mzpos = v[2];
    l.mapos = v[3];
    l.XOffset = l.YOffset = l.ZOffset = l.AOffset = 0;
    // Targets and interpreter coordinates take the same values because the offsets are now 0.
    l.XTarget = s.XParam = v[0];
    l.YTarget = s.YParam = v[1];
    l.ZTarget = s.ZParam = v[2];
    l.ATarget = s.AParam = v[3];
    ShowToolPosition();
    // The steps go out in the order X, Z, Y, A, unlike the boxes.
    SendAndGet(BuildCommand("l", {steps.x, steps.z, steps.y, steps.a}));
    ClearAccumulatedErrors();
    SyncPelorin();
    UpdateDRO(1);
    return true;
}

void OpenNewToolPos() {
    NewToolPosDialog dialog;
    dialog.Activate();
    gScreen.newToolPos->ShowModal(dialog);
}

}  // namespace qv
