#pragma once
// The File menu's part-program commands New, Open, Close and Save (Save As
// and the automatic load are in part_files.h), and the save question every
// command that replaces the program asks first.
#include <string>

namespace qv {

// "Part program not saved! Save now?" when the program has unsaved text.
// True to go on: nothing to save, No, or Yes and the save was written. A
// cancelled Save As or a failed write answers false, as Cancel does.
bool AskSaveChanges();

// New: after the save question, an empty untitled program. A save that did
// not happen stops it with everything as it was.
void mnuFileNew_Click();
// Open. After the program's own save (FileOpenState 1) it only reloads
// CncFilePath into the store and the editor; otherwise, after the save
// question, the file chosen in the Open dialog becomes the program.
void mnuFileOpen_Click();
// Close: after the save question, the editor and the store are emptied.
void mnuFileClose_Click();
// Save: under the program's name, or through Save As when it has none.
void mnuFileSave_Click();

// Open's and the recent list's common part: `path` (checked readable)
// becomes the program and the first recent file. A file the loader refuses
// leaves the program and its name as they were.
void OpenProgramFile(const std::string& path);

// File > Print: app/mainwin/print_dialog.h.

}  // namespace qv
