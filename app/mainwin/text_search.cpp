/*
 * Finds text by a plain forward scan that ignores letter case, and builds Replace All on that
 * scan. Positions are byte offsets, and -1 means no match. Replace All copies the old text piece
 * by piece into a new string, so the input view must stay valid until it returns.
 */
#include "app/mainwin/text_search.h"

#include <algorithm>

#include "app/vb/vb.h"

namespace qv {

namespace {

bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80;
}

// The caller passes pieces of equal length; only a's length is checked.
bool SameLetters(std::string_view a, std::string_view b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (vb::UCaseChar(a[i]) != vb::UCaseChar(b[i])) return false;
    return true;
}

}  // namespace

int64_t FindInText(std::string_view text, std::string_view what, int64_t start, int64_t end, bool wholeWord) {
    const auto size = static_cast<int64_t>(text.size());
    if (what.empty() || start < 0 || start > size) return -1;
    if (end < 0 || end > size) end = size;
    const auto n = static_cast<int64_t>(what.size());
    const char first = vb::UCaseChar(what[0]);
    for (int64_t p = start; p + n <= end; ++p) {
        if (vb::UCaseChar(text[static_cast<size_t>(p)]) != first) continue;
        if (!SameLetters(text.substr(static_cast<size_t>(p), what.size()), what)) continue;
        // Neighbours are read from the whole text, even outside [start, end), so a search range
        // that begins inside a word makes no whole word.
        if (wholeWord && ((p > 0 && IsWordByte(text[static_cast<size_t>(p - 1)])) ||
                          (p + n < size && IsWordByte(text[static_cast<size_t>(p + n)]))))
            continue;
        return p;
    }
    return -1;
}

ReplaceAllResult ReplaceAllInText(std::string_view text, std::string_view what, std::string_view with,
                                  bool wholeWord) {
    ReplaceAllResult r;
    const size_t n = what.size();
    size_t from = 0;  // text[from..] is not yet in r.text
    size_t scan = 0;  // where the next match may start
    for (;;) {
        // Searched without the whole-word test, because the left neighbour must be taken from the
        // new text. Replacing "." by "x" as whole words in ".." gives "x.": the second dot now
        // touches the new x.
        const int64_t found = FindInText(text, what, static_cast<int64_t>(scan), -1, false);
        if (found < 0) break;
        const auto p = static_cast<size_t>(found);
        r.text.append(text.substr(from, p - from));
        from = p;
        const bool leftTouches = !r.text.empty() && IsWordByte(r.text.back());
        const bool rightTouches = p + n < text.size() && IsWordByte(text[p + n]);
        if (wholeWord && (leftTouches || rightTouches)) {
            scan = p + 1;
            continue;
        }
        if (r.count == 0) r.first = found;
        r.text.append(with);
        from = scan = p + n;
        r.last = static_cast<int64_t>(scan);
        ++r.count;
    }
    r.text.append(text.substr(from));
    return r;
}

}  // namespace qv
