#include "app/mainwin/keys_and_mouse.h"

#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/pause_dialog.h"
#include "app/interp/state.h"
#include "app/link/comm_log.h"
#include "app/mainwin/file_commands.h"
#include "app/manual/state.h"
#include "app/params/machine_param_command.h"
#include "platform/keys.h"

namespace qv {

namespace {

// The hidden chords. Each pairs two modifier keys, held alone, with a letter;
// before the window has seen a key only the modifiers can be told, so the
// start-up reads the modifiers alone.
struct TraceChord {
    int modifiers;  // vbShiftMask | vbCtrlMask | vbAltMask
    int letter;
    int16_t ManualState::*trace;
};
const TraceChord kTraceChords[] = {
    {vbCtrlMask | vbShiftMask, 'B', &ManualState::CommLogBoard},    // controller board
    {vbCtrlMask | vbAltMask, 'S', &ManualState::CommLogSpindle},    // spindle drive
    {vbAltMask | vbShiftMask, 'D', &ManualState::CommLogDriver},    // device channel
};

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & kKeyDown) != 0; }

int HeldModifiers() {
    return (Held(VK_SHIFT) ? vbShiftMask : 0) | (Held(VK_CONTROL) ? vbCtrlMask : 0) | (Held(VK_MENU) ? vbAltMask : 0);
}

void SwitchTraceOn(int16_t ManualState::*trace) {
    gManual.*trace = 1;
    if (!gManual.CommLog.Visible) CommLogShow();
}

bool IsPauseKey(int keyCode) {
    switch (keyCode) {
        case VK_SHIFT: case VK_CAPITAL: case VK_PRIOR: case VK_NEXT: case VK_HOME:
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_INSERT: case VK_DELETE:
            return true;
        default:
            return false;
    }
}

}  // namespace

void Form_KeyDown(int16_t& keyCode, int16_t& shift, bool autoRepeat) {
    if (!gInterp.ProgramRunning || !IsPauseKey(keyCode)) return;
    keyCode = 0;
    shift = 0;
    int16_t none = 0;
    Form_KeyPress(none, autoRepeat);
}

void Form_KeyPress(int16_t& /*keyAscii*/, bool autoRepeat) {
    if (!gInterp.ProgramRunning) return;
    // The key that opened the pause window is still held when it closes:
    // its repeats must not open it again.
    if (autoRepeat) return;
    ShowKeyPause();
}

void Form_MouseDown() {
    const int modifiers = HeldModifiers();
    for (const TraceChord& chord : kTraceChords)
        if (modifiers == chord.modifiers && Held(chord.letter)) SwitchTraceOn(chord.trace);
    if (modifiers == (vbCtrlMask | vbAltMask | vbShiftMask) && Held('T')) {
        gDisplay.TrackTool = 1;
        SetStatusText(2, "STATUS: Position Tracking Activated!");
    }
}

void ApplyStartupTraceChords() {
    const int modifiers = HeldModifiers();
    for (const TraceChord& chord : kTraceChords) {
        if (modifiers == chord.modifiers) SwitchTraceOn(chord.trace);
        else gManual.*chord.trace = 0;
    }
}

void Label8_Click() { mnuOptMachParam_Click(); }

void lblGcodeFile_Click() { mnuFileOpen_Click(); }

void StatusDots() { SetStatusText(2, StatusText(2) + "."); }

void GotMessage(int32_t /*message*/) {}

}  // namespace qv
