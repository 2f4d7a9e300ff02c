#include "app/interp/line_numbering.h"

#include <algorithm>
#include <string>

#include "app/program/program_text.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "platform/text_file.h"

namespace qv {

namespace {

// Enough of the editor's text to see where the store begins: the first two
// lines at most, without copying a large program for each click.
int32_t EditorLinesBeforeStore() {
    const ProgramEditor& editor = *gScreen.editor;
    const int64_t length = editor.TextLength();
    for (int64_t take = 4096;; take *= 2) {
        const std::string start = editor.TextRange(0, std::min(take, length));
        const size_t firstEnd = LineEndAt(start, 0);
        const bool twoLines = firstEnd < start.size() && LineEndAt(start, NextLineStart(start, firstEnd)) < start.size();
        if (twoLines || take >= length) return TextLinesBeforeStore(start);
    }
}

}  // namespace

int32_t TextLinesBeforeStore(std::string_view text) { return LineOfPosition(text, static_cast<int64_t>(StoreTextStart(text))); }

int32_t StoreLineOfEditorLine(int32_t editorLine) {
    return std::max<int32_t>(0, editorLine - EditorLinesBeforeStore());
}

int32_t EditorLineOfStoreLine(int32_t storeLine) {
    if (storeLine < 1) return storeLine;
    const int32_t before = EditorLinesBeforeStore();
    return storeLine > INT32_MAX - before ? storeLine : storeLine + before;
}

}  // namespace qv
