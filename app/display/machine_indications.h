#pragma once
// The main window's indications of the machine type and the units: the tool
// picture Image2, the torch picture Picture3, the Z and A counters' labels and
// the units label lblUnitStat.

namespace qv {

// Brings them up to date with the parameter set, and sets the coolant (or
// torch) icons and texts of the machine type. Returns 0, or the error number
// of a torch picture that could not be loaded (the units label then keeps its
// caption). FilePathBuf names the torch picture when one is loaded.
int RefreshMachineIndications();

}  // namespace qv
