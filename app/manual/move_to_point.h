#pragma once
// The Move To Point window frmMove2Point: one straight move to a typed point
// (absolute) or by typed distances (relative), at the rapid or a typed feed,
// with the spindle and coolant buttons and a keyboard stop. The controls are
// gManual.move2Point; the view mirrors them after every event it forwards.
namespace qv {

// Loading: Relative and Rapid, the axis fields "0" and the feed "10".
void LoadMove2Point();
// Each time the window becomes active.
void Move2PointActivate();
void Move2PointAccept();
void Move2PointReset();
void Move2PointAbsolute_Click();
void Move2PointRelative_Click();
void Move2PointFeedBox_Click();
void Move2PointSpindle_Click();
void Move2PointCoolant_Click();
// Exit (or Esc): stops a running move and puts back the speeds of the
// activation, then unloads. The close box stops a running move the same way
// and unloads without restoring.
void Move2PointExit_Click();
void Move2PointCloseBox();
// A key press reaching the window: true when it is swallowed (a move runs:
// the pause dialog opens, once).
bool Move2PointKeyPress();
// A key down reaching the window: true when it is one of the keys a running
// move swallows and pauses on.
bool Move2PointKeyDown(int keyCode);

}  // namespace qv
