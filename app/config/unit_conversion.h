#pragma once
#include <string>

namespace qv {

// UnitsFactor for the units letter: 1/25.4 for "m" (either case), else 1.
float UnitsFactorFor(const std::string& units);

// Rewrites the stored lengths and positions from the units in PrevUnits to
// those in Units (the caller sets both first), sets UnitsFactor and marks the
// grid for recomputation. An overflow goes to the error routine and leaves the
// remaining values unconverted.
void ConvertAll();

// The display's tool position (XGraphPos to ZGraphPos, and the plotted point
// with it) converted from the units `from` to `to` as ConvertAll converts
// it. False on an overflow, which leaves the values after it unconverted.
bool ConvertDrawnToolPosition(const std::string& from, const std::string& to);

}  // namespace qv
