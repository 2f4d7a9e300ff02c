#pragma once
// The grid over the work area and the depth scale of the Z ruler.
#include <vector>

namespace qv {

struct GridSteps {
    float major = 0, minor = 0;
};

// The automatic grid for a visible window `halfWidth` wide on either side of
// its centre: the first row whose threshold the half width exceeds.
GridSteps AutoGridSteps(float halfWidth);

// The ruler's steps for a blank `height` high: the first row whose bound the
// height reaches.
GridSteps RulerGridSteps(float height);

// The positions of a grid from floor(from / step) x step up to `to`, each the
// last plus the step in single precision, as long as adding the step still
// advances and at most `cap` of them.
std::vector<float> GridPositions(float from, float to, float step, int cap);

// The step a grid walks for a minor step, a major step and the world units
// a pixel spans: the minor step while its lines stand at least 2 pixels
// apart, else the major step when it is coarser and its lines do; 0 (no lines)
// when neither.
float WalkStep(float minor, float major, double unitsPerPixel);

// Draws the grid lines and their labels over the work area (for the window of
// gDisplay.WorkArea) and, unless a zoom is redrawing or on a plasma table,
// the ruler's depth scale; with AutoGrid set it chooses the grid steps
// first. Bad steps go to the error routine and end the drawing there.
void DrawGrid();

// The ruler's depth scale alone, as DrawGrid draws it, its steps chosen
// again when the grid is marked for recomputation.
void DrawRulerGrid();

}  // namespace qv
