#pragma once
// The PS/2 mouse port is switched off for the length of every call, so that
// mouse traffic on the keyboard controller cannot disturb a move.
namespace qv::vexlin {

void DisableMousePort();
void EnableMousePort();

}  // namespace qv::vexlin
