#pragma once
// Saving the editor text before a run, for File > Save and for the save
// question of Exit, New and program replacement.
#include <cstdint>

namespace qv {

// The program has no name of the operator's own: no file-name caption, or a
// title "", "<UNTITLED>", "AUTORUN.TMP" or "UNTITLED.TMP" (the run's working
// copies).
bool ProgramUntitled();

// Whether the program in the editor is unsaved, as the save questions count
// it: untitled text (no title or no file-name caption) always is, otherwise
// the saved flag says. An untitled program's text is counted unsaved in
// ProgSaved too.
bool CountProgramUnsaved();

// Mode 0 (File > Save, the save questions): an untitled program goes to Save
// As, any other is saved and reloaded. Mode 1
// (the empty-store guard): save, reload in the save and again. Mode 2 (a
// run's start, CncFilePath at the working copy): save and reload, never Save
// As. True once the text was written (or there was none to write); a
// cancelled Save As or a failed write returns false and leaves ProgSaved as
// it was, so that nothing counts as saved that is not.
bool SmartSave(int16_t mode);

// Saves the editor text to CncFilePath (Save2), and unless File > Save runs,
// reloads the file into the store and the editor through Open. False when
// the file could not be written.
bool SaveAndReload(int16_t mode);

}  // namespace qv
