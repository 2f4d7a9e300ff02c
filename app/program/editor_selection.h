#pragma once
// Selecting a line of the program editor.
#include <cstdint>

namespace qv {

// Selects line n (from 1; 1 or less is line 1) of the editor's text,
// without its line end; the last line also when no line end follows it. A
// line past the text is not selected: the selection stays on the last line
// end passed.
void SelectEditorLine(int32_t n);

}  // namespace qv
