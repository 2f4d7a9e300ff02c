#pragma once

namespace qv::test {

// Puts every program-wide value back to its start-of-program value, as a
// fresh process would have it: each subsystem's state.h instance and the
// platform's (the mouse pointer, which the installed pointer view is told
// about, and the key table). The views and devices installed in gScreen and
// gDevices stay: their scoped owners put the previous ones back. Tests call
// it before arranging their machine.
void ResetProgramState();

}  // namespace qv::test
