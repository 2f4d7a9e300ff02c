#pragma once
// Fills gHooks (app/hooks.h) with the real calls up the stack. The program
// calls it once at start-up, before any window opens; the tests' common main
// calls it too.

namespace qv {

void InstallHooks();

}  // namespace qv
