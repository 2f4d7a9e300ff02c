#pragma once
// Saving the editor text before a run, for File > Save and for the save
// question of Exit, New and program replacement.
#include <cstdint>

namespace qv {

// Mode 0 (File > Save, the save questions): an untitled program goes to Save
// As, any other is saved and reloaded. Mode 1 (the empty-store guard): save,
// reload in the save and again. Mode 2 (a run's start, CncFilePath at the
// working copy): save and reload, never Save As. The program counts as saved
// afterwards, also when Save As was cancelled.
void SmartSave(int16_t& mode);

// Saves the editor text to CncFilePath (Save2), and unless File > Save runs,
// reloads the file into the store and the editor through Open.
void SaveAndReload(int16_t mode);

}  // namespace qv
