#pragma once
// The setup-file commands: loading and saving the machine-parameter set by
// name, with the main window's indications brought up to date afterwards, and
// the pointer file "quarv.def" in the program folder (line 1 is ignored, line
// 2 names the setup file that holds the machine's default parameters).
#include <cstdint>
#include <string>

namespace qv {

// mode "L" loads, "S" saves (exactly these letters); any other mode only
// refreshes the main window's machine-type and units indications. `name` may
// carry a relative path; `folder` empty means the program folder. Failures go
// to the common error routine, and a failed load or save shows nothing; false
// then.
bool SetupQVK(const std::string& mode, const std::string& name, const std::string& folder);

// Saves the set in the file it was loaded from or last saved as
// (CurrentSetupFile in CurrentSetupFolder), as SetupQVK "S".
bool SaveSetupInUse();
// Writes the editor's snapshot of the set (tmpvalue.txt, a work file of the
// program's own); the set does not count as saved by it.
void SaveSetupSnapshot();

// Reads quarv.def and loads the setup file it names into the parameter set;
// false when either could not be read.
bool LoadDefaults();
// Saves the set under CurrentSetupFile, then writes quarv.def naming it,
// only once the set is written: quarv.def never names a setup that is not
// on disk. False when either could not be written. A set that lives outside
// the program folder is saved in its own file, and quarv.def is left as it
// is.
bool SaveDefaults();
// "  System parameters have changed!  Save as default? " with Yes, No and
// Cancel; returns the answer (6, 7 or 2).
int16_t PromptSaveDefaults();

std::string DefaultsPointerPath();

}  // namespace qv
