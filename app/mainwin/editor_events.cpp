#include "app/mainwin/editor_events.h"

#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/view.h"
#include "app/interp/line_numbering.h"
#include "app/interp/state.h"
#include "app/mainwin/edit_mode.h"
#include "app/mainwin/hand_over.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

namespace {

constexpr int16_t kKeyE = 69, kKeyDelete = 0x2E, kCtrlOnly = 2;

int32_t CaretLine() {
    const ProgramEditor& editor = *gScreen.editor;
    return editor.LineFromPosition(editor.SelStart()) + 1;
}

void ShowLineInStatusBar(int32_t line) { SetStatusText(2, "Line #: " + std::to_string(line)); }

void TakeCaretLine() {
    gInterp.CurLine = StoreLineOfEditorLine(CaretLine());
    gDisplay.lblLineStat = std::to_string(gInterp.CurLine);
    gScreen.display->DisplayChanged();
}

}  // namespace

void MarkProgramEdited() {
    gInterp.ProgramTested = 0;
    gInterp.RunFirstMove = 0;
}

void CncDisp_Change() {
    ++gInterp.EditorChanges;
    // A run writes the editor itself (its line window, its working copy read
    // back, a subroutine file), which is no edit of the program. A machine
    // command holds the run flag too but writes nothing there: in edit mode
    // the editor stays open to typing, and what is typed meanwhile is the
    // operator's.
    const bool runWrites = gInterp.ProgramRunning != 0 && gMainWin.MachineCommandLocks == 0;
    if (!runWrites) gInterp.ProgSaved = 0;
}

void CncDisp_Click() {
    if (EditModeOn()) ShowLineInStatusBar(CaretLine());
}

void CncDisp_KeyDown(int16_t& KeyCode, int16_t& Shift) {
    if (KeyCode == kKeyE && Shift == kCtrlOnly) {
        KeyCode = 1;
        Shift = 1;
        mnuCncDisp_Click();
        return;
    }
    // Delete gives no character, yet it changes the program as Backspace does.
    if (KeyCode == kKeyDelete) MarkProgramEdited();
}

void CncDisp_KeyPress(int16_t& KeyAscii) {
    // Every character that edits the text: Backspace, Tab, Enter, the
    // Ctrl+V, Ctrl+X and Ctrl+Z of the box, and every printable character
    // (those above 177 too: "é" or "²" change a program as much as "e").
    const int16_t c = KeyAscii;
    if (c == 8 || c == 9 || c == 13 || c == 22 || c == 24 || c == 26 || (c >= 32 && c <= 255)) MarkProgramEdited();
}

void CncDisp_KeyUp(int16_t, int16_t) {
    TakeCaretLine();
    if (EditModeOn()) ShowLineInStatusBar(gInterp.CurLine);
}

void CncDisp_MouseUp() { TakeCaretLine(); }

void CncDisp_OLEDragDrop(const std::vector<std::string>& files) {
    if (files.empty()) return;
    LoadProgramFromOutside(files.front());
}

}  // namespace qv
