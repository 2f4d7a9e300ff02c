#include "app/manual/move_to_point.h"

#include <cctype>
#include <optional>

#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_path.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/controller_startup.h"
#include "app/link/linear_move.h"
#include "app/link/state.h"
#include "app/link/step_rates.h"
#include "app/link/tool_position.h"
#include "app/machine/state.h"
#include "app/manual/jog_motion.h"
#include "app/manual/state.h"
#include "app/vb/vb.h"
#include "platform/keys.h"

namespace qv {

namespace {

Move2PointWindow& W() { return gManual.move2Point; }

float Field(const std::string& text) {
    std::string t = text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.erase(t.begin());
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    return static_cast<float>(vb::Val(t));
}

void StopQb710Move() {
    if (gLink.QB710InUse == 0 || gInterp.ProgramRunning == 0) return;
    DriverSend("Q");
    DriverGet("", "Q", false, true);
}

void Captions() {
    W().cmdSpindleCaption = gMachine.SpindleState < 1 ? "&Spindle On" : "&Spindle Off";
    W().cmdCoolantCaption = W().CoolantCaption + (gMachine.CoolantState != 1 ? "On" : "Off");
}

void FillFields(bool positions) {
    Move2PointWindow& w = W();
    if (!positions) {
        w.txtXdist = w.txtYdist = w.txtZdist = w.txtAdist = "0";
        return;
    }
    // What is loaded is what an absolute move will go from, as the read-out
    // shows it: program coordinates, the G92 offset included.
    ConfirmPositionBeforeMove();
    const LinkState& l = gLink;
    w.txtXdist = vb::CStr(l.mxpos + l.XOffset);
    w.txtYdist = vb::CStr(l.mypos + l.YOffset);
    w.txtZdist = vb::CStr(l.mzpos + l.ZOffset);
    w.txtAdist = vb::CStr(l.mapos + l.AOffset);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void LoadMove2Point() {
    W() = Move2PointWindow{};
    W().Loaded = true;
}

void Move2PointActivate() {
    Move2PointWindow& w = W();
    if (gInterp.ProgramRunning || w.KeyBusy) return;
    // A click selects and fills; an option that is already selected keeps the
    // fields as typed.
    if (gManual.MoveToPointMode == 1 && !w.optAbsolute) Move2PointAbsolute_Click();
    if (gManual.MoveToPointMode == 2 && !w.optRelative) Move2PointRelative_Click();
    w.CoolantCaption = Upper(gParams.MachineType) == "TORCH" ? "&Torch " : "&Coolant ";
    Captions();
    w.EntryMaxSpeed = gParams.maxspeed;
    w.EntryFeedRate = gInterp.FeedRate;
}

void Move2PointAccept() {
    Move2PointWindow& w = W();
    gInterp.GCode = 0;
    if (gInterp.ProgramRunning) return;
    // A relative move starts from where the board stands, an absolute one
    // takes its rate's direction from there.
    if (!ConfirmPositionBeforeMove()) return;
    const bool absolute = w.optAbsolute != 0;
    if (w.optMaxSpeed) SetRapidVelocity();
    if (w.optM2P_Feed) {
        gInterp.FeedRate = static_cast<float>(vb::Val(w.txtM2P_feedrate) / 60);
        const float x = Field(w.txtXdist), y = Field(w.txtYdist), z = Field(w.txtZdist), a = Field(w.txtAdist);
        const LinkState& l = gLink;
        if (absolute)
            SetVectorVelocity(gInterp.FeedRate, x - l.XOffset - l.mxpos, y - l.YOffset - l.mypos,
                              z - l.ZOffset - l.mzpos, a - l.AOffset - l.mapos);
        else
            SetVectorVelocity(gInterp.FeedRate, x, y, z, a);
    }
    // The move owns the machine to its final count, also once the window is
    // gone: nothing starts from the main window meanwhile.
    std::optional<MachineCommandLock> lock;
    if (gDisplay.MachineMode) {
        lock.emplace();
        JogOff();
        gInterp.ProgramRunning = -1;
        const float x = Field(w.txtXdist), y = Field(w.txtYdist), z = Field(w.txtZdist), a = Field(w.txtAdist);
        // The targets are program coordinates, as the read-out's: a point is
        // typed in them, and a distance counts from the tool in them.
        if (absolute) {
            gLink.XTarget = x;
            gLink.YTarget = y;
            gLink.ZTarget = z;
            gLink.ATarget = a;
        } else {
            TargetsAtTool();
            gLink.XTarget += x;
            gLink.YTarget += y;
            gLink.ZTarget += z;
            gLink.ATarget += a;
        }
        gMotion.SpecialMoveMode = 3;
        ExecuteLinearMove(gMotion.DiagMoveStatus);
        // The Accept button's access key leaves Alt held.
        const int16_t alt = GetKeyState(VK_MENU);
        if (gLink.QB710InUse ? alt > 0 : alt != 0) KeybdEvent(VK_MENU, KEYEVENTF_KEYUP);
    }
    if (gDisplay.GraphicsMode) gMotion.MoveKeyCode = DrawToolPath(-1);
    UpdateDRO(1);
    // A move whose board was lost (its position is the last the board
    // reported, unconfirmed) has no end to wait for: its whole stop is
    // written already.
    // Otherwise the count starts as a jog's does, with nothing of an earlier
    // jog's stop or silence.
    if (gLink.PositionUnconfirmed == 0) {
        BeginJog();
        QB710Jog_Count(true, true);
    }
    gInterp.ProgramRunning = 0;
    gMotion.SpecialMoveMode = 0;
    lock.reset();
}

void Move2PointReset() { FillFields(W().optAbsolute != 0); }

void Move2PointAbsolute_Click() {
    W().optAbsolute = -1;
    W().optRelative = 0;
    FillFields(true);
    gManual.MoveToPointMode = 1;
}

void Move2PointRelative_Click() {
    W().optAbsolute = 0;
    W().optRelative = -1;
    FillFields(false);
    gManual.MoveToPointMode = 2;
}

void Move2PointFeedBox_Click() {
    W().optM2P_Feed = -1;
    W().optMaxSpeed = 0;
}

void Move2PointSpindle_Click() {
    gHooks.mainCommand(MainCommand::SpindleButton);
    Captions();
}

void Move2PointCoolant_Click() {
    gHooks.mainCommand(MainCommand::CoolantButton);
    Captions();
}

void Move2PointCloseBox() {
    // A running move is stopped as Exit stops it; the speeds are left as
    // they are.
    StopQb710Move();
    W().Loaded = false;
}

void Move2PointExit_Click() {
    gParams.maxspeed = W().EntryMaxSpeed;
    gInterp.FeedRate = W().EntryFeedRate;
    Move2PointCloseBox();
}

bool Move2PointKeyPress() {
    Move2PointWindow& w = W();
    if (w.KeyBusy) return true;
    if (!gInterp.ProgramRunning) return false;
    w.KeyBusy = -1;
    gMotion.PendantKeyState = 0;
    gHooks.showKeyPause();
    w.KeyBusy = 0;
    return true;
}

bool Move2PointKeyDown(int keyCode) {
    if (!gInterp.ProgramRunning) return false;
    switch (keyCode) {
        case VK_SHIFT: case VK_CAPITAL: case VK_SPACE: case VK_PRIOR: case VK_NEXT: case VK_HOME:
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_INSERT: case VK_DELETE:
            Move2PointKeyPress();
            return true;
        default: return false;
    }
}

}  // namespace qv
