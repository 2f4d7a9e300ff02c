#pragma once
#include <cstdint>
#include <string>

namespace qv {

// Toggles NumLock when its state differs from `desired` (Boolean -1/0).
void SetNumLock(int16_t desired);
// -1 when NumLock is on.
int16_t GetNumLock();

// 1-based number of the editor line that holds the selection start. `text` is
// the editor's text and `selectionStart` a character position in it; CR LF,
// a lone CR or a lone LF end a line.
int32_t GetEditorLine(const std::string& text, int32_t selectionStart);

}  // namespace qv
