#include "app/program/editor_selection.h"

#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

void SelectEditorLine(int32_t n) {
    ProgramEditor& editor = *gScreen.editor;
    // The editor's find selects each line end it passes.
    int64_t start = 0;
    for (int32_t line = 1; line < n; ++line) {
        const int64_t end = editor.Find("\r\n", start, -1, false);
        if (end < 0) return;
        start = end + 2;
    }
    int64_t end = editor.Find("\r\n", start, -1, false);
    if (end < 0) {
        // The last line has no line end of its own; past it there is no line.
        end = editor.TextLength();
        if (start >= end) return;
    }
    editor.Select(start, end - start);
}

}  // namespace qv
