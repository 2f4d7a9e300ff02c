#pragma once
// Searching the program text as the editor's find does: letter case never
// counts (Windows-1252 letters included), and a whole-word match must not
// touch a letter, digit or "_" on either side.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Position of the first match of `what` that lies wholly within
// [start, end) of `text` (an `end` below 0 or past the text means the end of
// the text); -1 when there is none, when `what` is empty or when `start` lies
// beyond the text.
int64_t FindInText(std::string_view text, std::string_view what, int64_t start, int64_t end, bool wholeWord);

// Replace All in one pass over `text`, with the same result as searching
// from the end of each replacement again: a match starts behind the text put
// in before it, and a whole word is judged against that text on its left.
struct ReplaceAllResult {
    std::string text;    // the whole text after the replacements
    int32_t count = 0;   // replacements made
    int64_t first = 0;   // the changed span of the old text: [first, last)
    int64_t last = 0;
};
ReplaceAllResult ReplaceAllInText(std::string_view text, std::string_view what, std::string_view with,
                                  bool wholeWord);


}  // namespace qv
