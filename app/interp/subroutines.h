#pragma once
// Subroutine calls (G25 and M17) and file chaining (G95).

namespace qv {

// G25: calls the subroutine whose label follows "#" in CurrentBlock.
void dosubcall();
// G95: replaces the program by the file named after "#" and runs it.
void ChainFile();
// Saves the caller's return line and modal values on SubStack; a sixth
// nested call is refused with a message and ends the run.
void PushSubContext();
// M17: takes the caller's context off SubStack; without a call a message,
// and the run ends.
void SubReturn();

}  // namespace qv
