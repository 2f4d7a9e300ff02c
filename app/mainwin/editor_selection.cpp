/*
 * Selects one line of the program editor by its number, counted from 1, without its line end. It
 * walks the text from one CR LF to the next.
 */
#include "app/mainwin/editor_selection.h"

#include <string>

#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

namespace {

// The editor's find: selects the line end it finds.
size_t FindLineEnd(ProgramEditor& editor, const std::string& text, size_t from) {
    const size_t end = text.find("\r\n", from);
    if (end != std::string::npos) editor.Select(static_cast<int64_t>(end), 2);
    return end;
}

}  // namespace

// With "G0\r\nG1\r\n" and n = 2, start becomes 4, the next line end is at 6, and two characters
// are selected. A line without a CR LF behind it is not selected; the last line end found stays
// selected instead.
void SelectEditorLine(int32_t n) {
    ProgramEditor& editor = *gScreen.editor;
    const std::string text = editor.Text();
    size_t start = 0;
    for (int32_t line = 1; line < n; ++line) {
        const size_t end = FindLineEnd(editor, text, start);
        if (end == std::string::npos) return;
        start = end + 2;
    }
    const size_t end = FindLineEnd(editor, text, start);
    if (end == std::string::npos) return;
    editor.Select(static_cast<int64_t>(start), static_cast<int64_t>(end - start));
}

}  // namespace qv
