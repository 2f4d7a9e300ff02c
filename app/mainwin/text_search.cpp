#include "app/mainwin/text_search.h"

#include <algorithm>

#include "app/vb/vb.h"

namespace qv {

namespace {

bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80;
}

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
        if (wholeWord && ((p > 0 && IsWordByte(text[static_cast<size_t>(p - 1)])) ||
                          (p + n < size && IsWordByte(text[static_cast<size_t>(p + n)]))))
            continue;
        return p;
    }
    return -1;
}

int32_t LineOfPosition(std::string_view text, int64_t position) {
    const size_t stop = static_cast<size_t>(std::clamp<int64_t>(position, 0, static_cast<int64_t>(text.size())));
    int32_t line = 0;
    for (size_t i = 0; i < stop; ++i) {
        if (text[i] == '\n') ++line;
        else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) ++line;
    }
    return line;
}

}  // namespace qv
