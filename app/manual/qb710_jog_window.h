#pragma once
// The QB710 jog window qb710Jog as a window: loading and closing, the
// settings it remembers between openings, its keyboard (selection keys,
// zeroing, position log, tool-change Z and the jog keys), the help text and
// its text boxes. The motion is app/manual/jog_motion.h; the controls are
// gManual.qb710Jog, which the view mirrors after every event it forwards.
#include <cstdint>
#include <string>

namespace qv {

// Loads the window. False when the QB710 link is closed: the window has then
// run its closing steps and is unloaded again.
bool LoadQb710Jog();
// Every way of closing (the close box, the Exit button, the window's own
// unloading): true when the window closed, false when the operator chose to
// stay (the M66 question). Once the program is ending (QuitRequested) the
// window always closes, without the question and without the unload's move
// of no steps. During the window's Return To Start or Z to Tool Change Pos
// the machine is stopped at once and the window stays (false) until that
// move has ended: CloseAfterButtonMove then closes it.
bool CloseQb710Jog();
void Qb710JogExit_Click();
// The window's Return To Start or Z to Tool Change Pos has ended, its stop
// and counter load included: a close asked for during it is made now, as its
// Exit or close box makes it.
void CloseAfterButtonMove();
// Key down with its virtual-key code and shift state (Shift 1, Ctrl 2, Alt 4).
// `typed`: the key types a character into the text box that has the focus,
// which is then what the key does; a jog key among such keys (a digit, ".")
// does not jog. `repeat`: the keyboard's repeat of a key held since before;
// a jog starts only at a press, so a jog key held while the focus came to
// the window, or held on after its jog was stopped, does nothing until it
// has been let go. `keyboardTime`: the window system's stamp of the press (0
// unknown, made now). A jog key pressed while a key jog runs is a tap that
// waits for it (app/manual/jog_taps.h); every other key drops the taps that
// wait.
void Qb710JogKeyDown(int keyCode, int shift, bool typed = false, bool repeat = false, uint64_t keyboardTime = 0);
void Qb710JogHelp_Click();

// The option buttons: 0 Free Form, 1..6 the measured distances.
void SelectJogDistance(int option);
// The speed options: Feed or Rapid (Rapid sends its speed when it was not
// selected before).
void SelectJogSpeed(bool feed);
// The distance and feed boxes take only digits, "." and Backspace.
bool JogBoxAccepts(int keyAscii);
// A distance box got the focus or a character: its option is selected.
void JogDistanceBoxUsed(int index);
void JogFeedBox_Click();
void JogFeedBox_LostFocus();
void JogAAxisFreeForm_Click();

// The line that logs the machine position into the program editor.
std::string PositionLogLine();

// Where the window stands on the screen, in pixels: 20 pixels left of the
// main window's position read-out (the left edge of its caption label "X",
// in the main window), but not left of the screen's first pixel, and
// centred vertically on the screen.
struct WindowPlace {
    int left = 0, top = 0;
};
WindowPlace Qb710JogPlace(int mainWindowLeft, int readoutCaptionLeft, int width, int height, int screenHeight);

}  // namespace qv
