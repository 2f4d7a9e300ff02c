#pragma once
// The program's line numbers. The operator points at lines in the editor;
// the run counts the lines of the program store (CurLine). The two differ
// where the loader leaves lines of the text out of the store: an empty first
// line, a header line "0" to "3" (and the item the old form discards after
// it). CurLine, the line label and Run From Line count store lines; the
// editor's lines are turned into them here, and back.
#include <cstdint>
#include <string_view>

namespace qv {

// How many lines of `text` come before the store's line 1 when that text is
// loaded (or saved and run, as a run does with the editor's text).
int32_t TextLinesBeforeStore(std::string_view text);

// Line `editorLine` (from 1) of the editor's text as a line of the store: 0
// for a line the store leaves out.
int32_t StoreLineOfEditorLine(int32_t editorLine);
// Line `storeLine` of the store as a line (from 1) of the editor's text.
int32_t EditorLineOfStoreLine(int32_t storeLine);

}  // namespace qv
