#pragma once
// The M-code executor: the M code of the block being decoded (MCode).

namespace qv {

// Carries out the M code in MCode. Whether it ended the run shows in
// ProgramRunning.
void ExecuteMCode();

}  // namespace qv
