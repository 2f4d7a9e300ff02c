#pragma once

namespace qv::test {

// Puts every subsystem's program-wide state back to its start-of-program value,
// as a fresh process would have it. Tests call it before arranging their machine.
void ResetProgramState();

}  // namespace qv::test
