#pragma once
// The centre of a bore or a rectangular pocket, found from inside: two
// touches along X, the probe to the X centre, two touches along Y, the probe
// to the centre. Then the report: the centre and the size, with the choice to
// zero X and Y there or to log the centre into the program; or, calibrating
// against a pocket of known size, the probe diameter that implies.
// A search of the find-part-edges window, on its state.
#include <cstdint>

namespace qv {

// `vShape` 1 a bore, any other a rectangular pocket.
void FindCenter(int16_t vShape);

}  // namespace qv
