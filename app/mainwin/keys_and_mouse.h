#pragma once
// The main window's own key and mouse handlers: a keystroke during a program
// run pauses it; hidden chords switch the communication traces and the
// position tracking. Key codes are Windows virtual-key codes, the shift state
// Shift 1 + Ctrl 2 + Alt 4 (platform/keys.h); the window previews every key.
#include <cstdint>

namespace qv {

// A key went down. While a program runs, Shift, Caps Lock, Page Up/Down,
// Home, the arrows, Insert and Delete are swallowed (both arguments become 0,
// the focused control never sees them) and pause the run. An auto-repeat of a
// held key never opens a second pause window.
void Form_KeyDown(int16_t& keyCode, int16_t& shift, bool autoRepeat = false);
// A key produced a character: while a program runs, the pause window opens.
void Form_KeyPress(int16_t& keyAscii, bool autoRepeat = false);
// A mouse button went down on the window's own surface: the held chords act.
void Form_MouseDown();

// The communication-trace chords as the start-up reads them: each held chord
// switches its trace on (and shows the log window), each other is switched off.
void ApplyStartupTraceChords();

// The file-name labels' clicks: the setup file's label (Label8) runs
// Options > Machine Parameters, the program's (lblGcodeFile) File > Open.
void Label8_Click();
void lblGcodeFile_Click();

// Appends "." to the status line.
void StatusDots();
// Takes a message number and does nothing with it.
void GotMessage(int32_t message);

}  // namespace qv
