/*
 * Runs the find and replace window and the menu commands that open it or repeat its search. The
 * form state holds what the window shows, while the last search and replacement texts are kept in
 * gMainWin, so they outlive the window and also serve Find Again. Searches start from the editor's
 * selection, and Replace acts on that selection, so a search normally comes before it.
 */
#include "app/mainwin/find_replace.h"

#include <string>

#include "app/config/product.h"
#include "app/display/status_bar.h"
#include "app/mainwin/editor_events.h"
#include "app/mainwin/state.h"
#include "app/mainwin/text_search.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr const char* kNotFound = "Search Text not found.";

FindReplaceForm& Form() { return gMainWin.FindReplace; }

void EnsureLoaded() {
    if (!Form().Loaded) FindReplace_Load();
}

// The match from the end of the selection on; -1 when none.
int64_t FindFromSelectionEnd(const std::string& what) {
    ProgramEditor& editor = *gScreen.editor;
    return editor.Find(what, editor.SelStart() + editor.SelLength(), -1, Form().chkWholeWord != 0);
}

}  // namespace

void FindReplace_Load() {
    FindReplaceForm& f = Form();
    // Every option returns to its default; only the last search text is carried over.
    f = FindReplaceForm{};
    f.Loaded = -1;
    f.txtFindWhat = gMainWin.FindWhatText;
}

void mnuEditFind_Click() {
    EnsureLoaded();
    gScreen.findReplace->Show();
}

void mnuEditReplace_Click() {
    EnsureLoaded();
    Form().chkReplace = -1;
    // The tick was set in code, so the handler is called here to bring ReplaceControlsEnabled into
    // line with it.
    chkReplace_Click();
    Form().txtReplaceWith = gMainWin.ReplaceWithText;
    gScreen.findReplace->Show();
}

void chkReplace_Click() { Form().ReplaceControlsEnabled = Form().chkReplace ? -1 : 0; }

void mnuEditFindAgain_Click() {
    if (gMainWin.FindWhatText.empty()) {
        MsgBox("No text to search for.  You must use the FIND command first.", vbInformation, kSystemMessage);
        return;
    }
    // Unlike Find Next, this trims the search text and ignores the whole-word option. It also
    // starts one character after the selection's start, not at its end: with "aa" selected at 0 in
    // "aaa", it can find the match at 1.
    const std::string what = vb::Trim(gMainWin.FindWhatText);
    if (what.empty()) return;
    ProgramEditor& editor = *gScreen.editor;
    // Past the end of the text there is nothing more to find.
    if (editor.Find(what, editor.SelStart() + 1, -1, false) < 0) MsgBox(kNotFound, vbOKOnly, kSystemMessage);
}

void cmdFindNext_Click() {
    const std::string what = Form().txtFindWhat;
    gMainWin.FindWhatText = what;
    if (what.empty()) return;
    ProgramEditor& editor = *gScreen.editor;
    bool fromStart = editor.SelStart() <= 0;
    int32_t line = 0;
    for (;;) {
        const int64_t found = FindFromSelectionEnd(what);
        if (found >= 0) {
            line = editor.LineFromPosition(found) + 1;
            break;
        }
        if (fromStart) {
            MsgBox(kNotFound, vbOKOnly, kSystemMessage);
            break;
        }
        if (MsgBox("Search Text not found.  Would you like to continue the search from the beginning?", vbYesNoCancel,
                   kAppTitle) != vbYes)
            break;
        editor.Select(0, 0);
        // A second miss now ends the loop, so the question is asked at most once per click.
        fromStart = true;
    }
    SetStatusText(2, "Line #: " + std::to_string(line));
}

void cmdReplace_Click() {
    FindReplaceForm& f = Form();
    gMainWin.FindWhatText = f.txtFindWhat;
    gMainWin.ReplaceWithText = f.txtReplaceWith;
    if (f.txtFindWhat.empty()) return;
    ProgramEditor& editor = *gScreen.editor;
    // Letter case is ignored here, so a selected "g01" is replaced when the search text is "G01".
    // No search follows the replacement.
    if (vb::UCase(editor.SelText()) != vb::UCase(f.txtFindWhat)) {
        MsgBox("The selected text does not match.  No replacement was made.", vbExclamation, kSystemMessage);
        return;
    }
    editor.ReplaceSel(f.txtReplaceWith);
    MarkProgramEdited();
}

void cmdReplaceAll_Click() {
    FindReplaceForm& f = Form();
    gMainWin.FindWhatText = f.txtFindWhat;
    gMainWin.ReplaceWithText = f.txtReplaceWith;
    if (f.txtFindWhat.empty()) return;
    ProgramEditor& editor = *gScreen.editor;
    // One pass over the text and one change of the editor: replacing match
    // by match makes the editor move its whole text again for each one.
    const ReplaceAllResult r =
        ReplaceAllInText(editor.Text(), f.txtFindWhat, f.txtReplaceWith, f.chkWholeWord != 0);
    const int32_t count = r.count;
    editor.Select(0, 0);
    if (count > 0) {
        // The text before the first match and behind the last one is the same in old and new, so
        // only the stretch between is exchanged. Replacing X by YY in "aXbXc" gives first 1, last
        // 4 and tail 1; the new text has 7 characters, and the 5 from offset 1, "YYbYY", go in.
        const auto tail = static_cast<int64_t>(editor.TextLength()) - r.last;
        editor.Select(r.first, r.last - r.first);
        // The caret ends behind the last text put in, as after typing it.
        editor.ReplaceSel(r.text.substr(static_cast<size_t>(r.first),
                                        r.text.size() - static_cast<size_t>(r.first) - static_cast<size_t>(tail)));
    }
    if (count > 0) MarkProgramEdited();
    MsgBox("Completed a total of " + std::to_string(count) + " replacements .", vbOKCancel, kAppTitle);
}

void cmdCancel_Click() {
    // Clearing the flag makes the next Find or Replace load a fresh form.
    Form().Loaded = 0;
    gScreen.findReplace->Unload();
}

}  // namespace qv
