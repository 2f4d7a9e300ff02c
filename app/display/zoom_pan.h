#pragma once
// Zoom and pan of the work area with the mouse: a left-button drag shows a
// dashed rubber band and, on release, the work area shows that box (widened
// to the picture's aspect); with the toolbar's Pan button pressed the drag
// shifts the view instead. Every zoom or pan redraws the work area (the path
// drawn so far is gone) and puts the tool marker back. Positions are world
// units of Picture1.
#include <cstdint>

namespace qv {

// Button: 1 the left button alone. Shift is not used.
void Picture1_MouseDown(int16_t button, int16_t shift, float x, float y);
void Picture1_MouseMove(int16_t button, int16_t shift, float x, float y);
void Picture1_MouseUp(int16_t button, int16_t shift, float x, float y);

// Zoom In (0.6667) and Zoom Out (1.5): a drag over the current window scaled
// about its centre by `factor`, through the handlers above.
void ZoomAboutCentre(float factor);

// The toolbar's buttons 10 "Zoom In", 11 "Zoom Out", 12 "Zoom" and 13 "Pan"
// (12 and 13 are check buttons, toggled before these run): Zoom In and Out
// press Zoom, release Pan and zoom about the centre; Zoom releases Pan; Pan
// releases Zoom and gives the work area the pan pointer ("pansmall.ico" from
// the program folder, when there is one).
void ZoomInButton_Click();
void ZoomOutButton_Click();
void ZoomButton_Click();
void PanButton_Click();

// The one-shot timer tmrEditZoom: started when the edit mode ends, it keeps
// the mouse handlers idle for its interval of 150 ms; its tick stops it.
inline constexpr double kEditZoomSeconds = 0.150;
void StartEditZoomTimer();
void tmrEditZoom_Timer();
// True while the timer runs; a timer whose interval has passed on the
// monotonic clock ticks here.
bool EditZoomTimerEnabled();

}  // namespace qv
