#pragma once
// The work area's geometry as one value: the layout rows and columns of
// Picture1, the visible window in world units (program coordinates in the
// current units), world units per pixel, the drag start of a zoom, and the
// extents of the Z ruler Picture3. The functions here compute new values and
// never touch the screen; a result that would not be finite is refused, so
// the picture boxes only ever get finite numbers.
#include <cstdint>

#include "platform/canvas.h"

namespace qv {

struct WorkAreaGeometry {
    // Picture1's size in pixels when the layout was last taken.
    int16_t ViewPixWidth = 0, ViewPixHeight = 0;
    // The drawing area: 8 % in from each side; the span that stands for the
    // blank's height: 9 % of the height + 25 pixels down to 23/25 of it.
    int16_t DrawLeft = 0, DrawRight = 0, DrawTop = 0, DrawBottom = 0;
    int16_t ZDrawTop = 0, ZDrawBottom = 0;
    float DrawPixWidth = 0, DrawPixHeight = 0;
    float ViewPixCenterX = 0, ViewPixCenterY = 0;
    // World coordinates of the blank's centre.
    float BlankCenterX = 0, BlankCenterY = 0;
    // World units per pixel.
    float ViewScaleX = 0, ViewScaleY = 0;
    // World X at pixel column 0 and at the last column; world Y at the last
    // row and at row 0.
    float ViewXMin = 0, ViewXMax = 0, ViewYMin = 0, ViewYMax = 0;
    // World point where the drag of a zoom or pan started.
    float DragStartX = 0, DragStartY = 0;
    // The Z ruler: 0 to its horizontal extent across, depths 0 to twice the
    // blank's height.
    float ZRulerXMin = 0, ZRulerXMax = 0, ZRulerDepthMin = 0, ZRulerDepthMax = 0;

    // Picture1's user scale: left ViewXMin, top ViewYMax, right ViewXMax,
    // bottom ViewYMin, over the layout's pixels.
    UserScale PictureScale() const;
};

// The blank as the parameter set gives it.
struct BlankSize {
    float PartDimX = 0, PartDimY = 0, PartDimZ = 0;
    int16_t XOrigin = 1, YOrigin = 1;
};

// World coordinate of the blank's centre along one axis: 0 for the centre
// code 2, else sign(origin) x dim / 2 (1 left or front edge at 0, -1 right
// or back edge at 0; any other code goes by its sign).
float BlankCenter(int16_t origin, float dim);

// The layout rows and columns for a work area of width x height pixels (each
// rounded half to even). False, with `g` unchanged, when a result does not
// fit a 16-bit integer.
bool CalcLayout(WorkAreaGeometry& g, double width, double height);

// The view of the whole blank: layout, blank centre, one scale for both axes
// (the largest of length, width and height over their pixel spans), the
// visible window and the ruler's extents. False, with `g` unchanged, when the
// blank is not finite and positive, the work area has no drawing span, or a
// result would not be finite and positive.
bool FullBlankView(WorkAreaGeometry& g, double width, double height, const BlankSize& blank);

// The ruler's user scale for a blank `height` high: vertical extent
// 2.2 x height, horizontal extent 3735 / (that extent) / 1095. False when
// either would not be finite and positive.
bool RulerExtents(float height, float& horizontal, float& vertical);

// The window a zoom box gives: the box (corners in any order) widened about
// its centre to the picture's aspect `aspect` (width / height in pixels). A
// box with no height (or no width) widens about its centre line. False, with
// the window unchanged, when the box has no extent either way, the aspect is
// not finite and positive, or the window would not be finite or would be
// narrower than a picture can show.
bool ZoomWindow(WorkAreaGeometry& g, double x1, double y1, double x2, double y2, double aspect);

// Shifts the window by (dx, dy). False, unchanged, when a bound would not be
// finite or the shift is lost in the bounds' precision.
bool PanWindow(WorkAreaGeometry& g, double dx, double dy);

// The scales from the window after a zoom or pan: |ViewXMax - ViewXMin| /
// ViewPixWidth, likewise Y. Unchanged when the picture has no pixels.
void ScalesFromWindow(WorkAreaGeometry& g);

// The smallest extent a window may have about `at`: a span whose pixels still
// step apart in single precision across `pixels` pixels.
double MinimumExtent(double at, int pixels);

}  // namespace qv
