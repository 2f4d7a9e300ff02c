#pragma once
// Searching the program text as the editor's find does: letter case never
// counts (Windows-1252 letters included), and a whole-word match must not
// touch a letter, digit or "_" on either side.
#include <cstdint>
#include <string_view>

namespace qv {

// Position of the first match of `what` that lies wholly within
// [start, end) of `text` (an `end` below 0 or past the text means the end of
// the text); -1 when there is none, when `what` is empty or when `start` lies
// beyond the text.
int64_t FindInText(std::string_view text, std::string_view what, int64_t start, int64_t end, bool wholeWord);

// The 0-based line of a position: CR LF, a lone CR or a lone LF end a line.
int32_t LineOfPosition(std::string_view text, int64_t position);

}  // namespace qv
