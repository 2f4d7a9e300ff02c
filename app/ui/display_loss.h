#pragma once
// The display going away under the program: its X server ended, or the
// connection to it broke. The window system's xcb layer then reports the
// broken connection and ends the process at once, before any of the
// program's loops could return. The report is taken as the moment: the
// program's own end runs first (the board stopped, the outputs off, unsaved
// text kept), and the process then ends as the window system would have
// ended it.
#include <functional>

namespace qv {

// From here on, a report of the window system made on the main thread while
// the X connection has broken runs `ended` once, then ends the process with
// status 1. `ended` must not touch the display: no window is shown or drawn,
// no event processed. Does nothing on a platform other than X11.
void WatchDisplayLoss(std::function<void()> ended);

// The same end, run from a wait of the program's that lets no window events
// run (a spindle drive's reply): once the X connection has broken (the
// window system's event reader learns it as the server goes), `ended` runs
// and the process ends here. Nothing happens while the display is there,
// when it is not watched, or off the main thread.
void SeeDisplayLoss();

// No longer watched: the program is ending by its own way.
void StopWatchingDisplayLoss();

}  // namespace qv
