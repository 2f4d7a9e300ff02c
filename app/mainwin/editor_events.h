#pragma once
// What the program editor CncDisp does with the operator's typing, clicks and
// dropped files. Key codes are Windows virtual-key codes, the shift state
// Shift 1 + Ctrl 2 + Alt 4 (platform/keys.h).
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The text changed (typed, pasted, undone or replaced by the program): the
// program counts as unsaved, but for what a run writes there itself (a
// machine command that holds the run flag writes nothing there).
void CncDisp_Change();
// A click in the text: in edit mode the caret's line shows in the status bar.
void CncDisp_Click();
// Ctrl+E alone toggles the edit mode and is taken from the box (KeyCode and
// Shift become 1); Delete edits the text and so marks the program untested.
void CncDisp_KeyDown(int16_t& KeyCode, int16_t& Shift);
// A typed character edits the program, which then counts as untested.
void CncDisp_KeyPress(int16_t& KeyAscii);
// The caret's line becomes the current line.
void CncDisp_KeyUp(int16_t KeyCode, int16_t Shift);
void CncDisp_MouseUp();
// Files dropped on the editor: the first is loaded as the program (see
// LoadProgramFromOutside). A drop without files does nothing.
void CncDisp_OLEDragDrop(const std::vector<std::string>& files);

// An edit of the program text by the operator: untested from now on.
void MarkProgramEdited();

}  // namespace qv
