#include "app/program/editor_insert.h"

#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

void InsertBlockAtCaret(const std::string& block) {
    if (block.empty()) return;
    std::string text = block;
    if (text.back() == '\r') {
        text += '\n';
    } else if (text.back() != '\n') {
        text += "\r\n";
    }
    ProgramEditor& editor = *gScreen.editor;
    editor.Select(editor.SelStart(), 0);
    editor.ReplaceSel(text);
}

}  // namespace qv
