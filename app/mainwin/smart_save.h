#pragma once
// Saving the editor text before a run, for File > Save and for the save
// question of Exit, New and program replacement.
#include <cstdint>

namespace qv {

// Clears ProgSaved when `untitled` holds and the editor holds text: text
// without a name of the operator's own counts as unsaved.
void MarkTextUnsavedWhen(bool untitled);

// Both things the save questions do first: marks the editor's text unsaved
// when the program has no title or no caption (ProgramHasNoTitleOrCaption),
// then tells whether the program is unsaved (the saved flag).
bool MarkUntitledTextAndTellUnsaved();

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
