#pragma once
// The pointer file "quarv.def" in the program folder: line 1 is ignored,
// line 2 names the setup file that holds the machine's default parameters.
#include <cstdint>
#include <string>

namespace qv {

// Reads quarv.def and loads the setup file it names into the parameter set.
void LoadDefaults();
// Writes quarv.def and saves the set under CurrentSetupFile.
void SaveDefaults();
// "  System parameters have changed!  Save as default? " with Yes, No and
// Cancel; returns the answer (6, 7 or 2).
int16_t PromptSaveDefaults();

std::string DefaultsPointerPath();

}  // namespace qv
