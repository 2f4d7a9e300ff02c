#pragma once
// Saving the program from the editor under its name, or through Save As when
// it has none.
#include <cstdint>

namespace qv {

// Mode 0 with an untitled program (no file-name caption, or a title "",
// "<UNTITLED>", "AUTORUN.TMP", "UNTITLED.TMP") asks for a name through Save
// As; otherwise the editor's text is written to CncFilePath, the store
// reloaded when `mode` is 1. The program counts as saved only once its text
// was written (or there was none to write): true then. A cancelled Save As or
// a failed write returns false and leaves ProgSaved as it was.
bool SmartSave(int16_t mode);

}  // namespace qv
