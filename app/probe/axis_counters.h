#pragma once
// Making a found edge or surface the zero of the work coordinates: the
// controller's counters are loaded with the value the probe centre stands at.
#include <string>

namespace qv {

// The first character of `axis`, upper-cased, picks the counter: once the
// machine stands still, "Z" becomes 0 (the value is not used; the offsets
// stay), "X" and "Y" take `value` through LoadAxisCounters. Then the
// counters are read back and the read-out refreshed. Any other axis, a
// search cancelled meanwhile (SearchCancelled), or a board that has not
// confirmed its position since a move given up on
// (ConfirmPositionBeforeMove), does nothing at all.
void SetAxisCounter(const std::string& axis, float value);

// Sets the machine position of "X", "Y" or "Z" to `value`, clears the
// offsets of all four axes (work coordinates equal machine coordinates from
// now on), makes the targets and block words the new position and loads the
// controller's counters with it ("l", motor order X, Z, Y, A).
void LoadAxisCounters(const std::string& axis, float value);

}  // namespace qv
