/*
 * Carries out the Edit menu's text and font commands directly on the program editor. Changes to
 * the text go through the editor's selection and then clear the tested state through
 * MarkProgramEdited; copying leaves that state alone. The font commands share SetFont, and each
 * re-enables the opposite command after its step.
 */
#include "app/mainwin/editor_commands.h"

#include "app/config/state.h"
#include "app/mainwin/editor_events.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

namespace {

ProgramEditor& Editor() { return *gScreen.editor; }

void SetFont(double size) {
    Editor().SetFontSize(size);
    gMainWin.CncDispFontSize = static_cast<float>(size);
    gParams.CncFontSize = static_cast<float>(size);
    gParams.SetupChanged = -1;
}

}  // namespace

void mnuEditUndo_Click() {
    gScreen.shell->SetFocusToEditor();
    Editor().Undo();
    MarkProgramEdited();
}

void mnuEditCopy_Click() {
    gScreen.clipboard->Clear();
    gScreen.clipboard->SetText(Editor().SelText());
}

void mnuEditCut_Click() {
    // Copy must come first, since the delete removes the selection it reads.
    mnuEditCopy_Click();
    mnuEditDelete_Click();
}

void mnuEditPaste_Click() {
    Editor().ReplaceSel(gScreen.clipboard->GetText());
    MarkProgramEdited();
}

void mnuEditDelete_Click() {
    Editor().ReplaceSel("");
    MarkProgramEdited();
}

void mnuEditEnlargeFont_Click() {
    const double size = Editor().FontSize() + 1.5;
    SetFont(size);
    if (size >= 16) Menu(MenuId::mnuEditEnlargeFont).Enabled = 0;
    Menu(MenuId::mnuEditReduceFont).Enabled = -1;
    gScreen.shell->MainWindowChanged();
}

void mnuEditReduceFont_Click() {
    const double size = Editor().FontSize() - 1.5;
    SetFont(size);
    // The limit is tested after the step, so the size can pass it: 10 gives 8.5 and stays enabled,
    // then 7 greys the item.
    if (size <= 8.25) Menu(MenuId::mnuEditReduceFont).Enabled = 0;
    Menu(MenuId::mnuEditEnlargeFont).Enabled = -1;
    gScreen.shell->MainWindowChanged();
}

}  // namespace qv
