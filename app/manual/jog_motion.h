#pragma once
// The motion side of the QB710 jog window: jog requests into controller
// commands, the jog speeds, the checks before a mouse jog, the counter watch
// that tells the end of a move, and the window's machine-action buttons.
// The window's controls are gManual.qb710Jog.
#include <string>

namespace qv {

// The measured-distance option selected (1..6), 0 when Free Form is.
int SelectedJogDistance();

// Sends the move of a jog request: an optional "T" (measured), the axis
// letter and the sign ("X+", "TZ-", "TA+"). A free-form jog asks for 1000
// units; a measured one for the selected distance (A: the A distance). A
// distance text that is not a number sends nothing.
void SendJogMove(const std::string& request);
// The Rapid speed: the velocity of maxrampedspeed, "V" awaited.
void optMaxSpeed_Click();
// The speed of a feed-speed jog on the axis ("X", "Y", "Z" or "A").
void SetJogFeedVelocity(const std::string& axis);

// The checks before a mouse jog on X, Y or Z. The first two return true to
// refuse the jog, CheckFeedRate false.
bool NoJogDistance();
bool ConfirmLargeMove();
bool CheckFeedRate();

// MouseDown of an arrow: axis 'X', 'Y', 'Z' or 'A', sign '+' or '-';
// button 1 is the left one, every other does nothing.
void ArrowMouseDown(char axis, char sign, int button);
// The free-form mouse loop: polls while the left button is held, then "Q".
void WatchMouse();
// A jog starts: nothing of an earlier one (its stop, its board's silence)
// holds it.
void BeginJog();
// Polls the counters once (cWait false) or until they have settled; with
// `measured` the settling counts only once the move has started or 3 s have
// passed. A poll waits for the board a tenth of a second at most and then
// lets window events in, so that a release or a key is taken at once; a poll
// the board does not answer tells nothing of the counters. When the jog's
// polls go unanswered for kBoardLostSeconds the board is given up on as in
// every move's watch (GiveUpOnLostBoard: the whole stop written at once, then
// the operator told), and the jog ends without a stop of its own.
void QB710Jog_Count(bool cWait, bool measured);

// A move of the window runs: a jog by mouse or key, Return To Start or Z to
// Tool Change Pos. Until it has ended the window's keys, arrows and buttons
// start no other move and load no counters (a click meant for one is
// dropped, not kept for later); what stops the machine still stops it.
bool JogWindowMoving();
// The window's stop of the machine ("Q"). A Return To Start or Z to Tool
// Change Pos that runs ends with it, as a stopped run ends: no further move
// follows.
void JogWindowStop();

// Before the window opens another window (a box, a question, the tool-length
// window): a move of the window that runs is stopped ("Q"), a jog's hold
// ends. The window that opens takes the focus, and with it the release of
// the key or button that holds a jog; and nothing moves while a window waits
// for the operator.
void StopJogBeforeWindow();

// The machine-action buttons. Spindle, which may open a window, stops a
// running move of the window first; Init As Start, Return To Start and Z to
// Tool Change Pos do nothing while one runs.
void JogSpindle_Click();
void JogCoolant_Click();
void JogInitAsStart_Click();
void JogReturnToStart_Click();
void JogZToolChgPos_Click();

}  // namespace qv
