#include "app/program/editor_selection.h"

#include <string>

#include "app/mainwin/view.h"
#include "app/screen.h"
#include "platform/text_file.h"

namespace qv {

void SelectEditorLine(int32_t n) {
    ProgramEditor& editor = *gScreen.editor;
    // Lines end as the loader ends them: a program read with LF line ends
    // has its lines in the editor too.
    const std::string text = editor.Text();
    // A line that is not there leaves the last line end passed selected.
    const auto stayOnLastEnd = [&](size_t start) {
        if (start > 0) {
            size_t end = start - 1;
            if (end > 0 && text.compare(end - 1, 2, "\r\n") == 0) --end;
            editor.Select(static_cast<int64_t>(end), static_cast<int64_t>(start - end));
        }
    };
    size_t start = 0;
    for (int32_t line = 1; line < n; ++line) {
        const size_t end = LineEndAt(text, start);
        if (end >= text.size()) return stayOnLastEnd(start);
        start = NextLineStart(text, end);
    }
    const size_t end = LineEndAt(text, start);
    // The last line has no line end of its own; past it there is no line.
    if (end >= text.size() && start >= end) return stayOnLastEnd(start);
    editor.Select(static_cast<int64_t>(start), static_cast<int64_t>(end - start));
}

}  // namespace qv
