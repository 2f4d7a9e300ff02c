#pragma once
// G02 and G03: the arc of the current block in the plane G17, G18 or G19
// selected, from the previous block's end point to this block's words, about
// the centre given by the I, J, K offsets (G74 one quadrant, G75 signed) or
// by the radius R. The arc is cut in chords, drawn and/or moved one by one,
// or, where the controller can cut it itself, drawn in chords and then cut by
// the controller; a straight move then takes the plane's third axis to its
// word.

namespace qv {

// The arc in the plane gInterp.Plane (1 XY, 2 XZ, 3 YZ); then the offset and
// radius words I, J, K and R are cleared, whatever happened.
void CircularMove();

// The arc in one plane. They return early when the run stops.
void CircleXY();
void CircleXZ();
void CircleYZ();

}  // namespace qv
