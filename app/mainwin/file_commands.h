#pragma once
// The File menu's Open as the program's own saves reach it.

namespace qv {

// Open. After the program's own save (FileOpenState 1) it reloads CncFilePath
// into the store and the editor without a dialog; the Open dialog itself
// comes with the File menu.
void mnuFileOpen_Click();

// New, Save and Print come with the File menu; until then they do nothing.
void mnuFileNew_Click();
void mnuFileSave_Click();
void mnuFilePrint_Click();

}  // namespace qv
