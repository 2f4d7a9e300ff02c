#pragma once
// The File menu's Open and Save As as the program's own saves reach them.

namespace qv {

// Open. After the program's own save (FileOpenState 1) it reloads CncFilePath
// into the store and the editor without a dialog; the Open dialog itself
// comes with the File menu.
void mnuFileOpen_Click();

// Save As: asks for a file name in the CNC folder, asks before overwriting,
// writes the editor text there and names the program after it.
void mnuFileSaveAs_Click();

}  // namespace qv
