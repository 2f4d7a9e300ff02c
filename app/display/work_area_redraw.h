#pragma once
// Repainting the work area Picture1 and the Z ruler Picture3 from the
// geometry in gDisplay.WorkArea.

namespace qv {

// Paints the white background and the yellow blank (disc or rectangle) over
// the visible window, the ruler's material band (not while a zoom redraws,
// not on a plasma table), the grid when ShowGrid is 1; puts the tool picture
// and the origin marker at the program origin, loads the tool's side picture
// and refreshes the run panel ("STATUS: Idle"). Any path drawn before is
// gone. Errors go to the error routine and end the redraw there.
void RedrawMillScreen();

// Sizes the tool picture Image1 to the current tool and centres it on
// Picture1's current point, where the last drawing ended. A tool number
// outside the table leaves it as it was and returns 9.
int RedrawTool();

}  // namespace qv
