#pragma once
// The splash window frmSplash of the start-up, with its "Loading" animation.

namespace qv {

// Loads and shows the splash: its version label, "Loading", the animation
// timer at 125 ms.
void ShowSplash();
// A tick of the animation: one more "." behind "Loading"; the seventh tick
// starts again from "Loading".
void SplashTimerTick();
// The wait is over: "Please Wait!" in 11 points, the animation stopped.
void SplashPleaseWait();
void UnloadSplash();

}  // namespace qv
