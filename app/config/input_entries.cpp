#include "app/config/input_entries.h"

namespace qv {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Steps over one delimiter at `i`: a comma, CR LF, a lone CR or a lone LF.
size_t SkipDelimiter(const std::string& s, size_t i) {
    if (i >= s.size()) return i;
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') return i + 2;
    return i + 1;
}

}  // namespace

std::vector<std::string> SplitInputEntries(const std::string& bytes) {
    std::vector<std::string> entries;
    size_t i = 0;
    while (i < bytes.size()) {
        while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
        if (i >= bytes.size()) break;
        std::string entry;
        if (bytes[i] == '"') {
            const size_t close = bytes.find('"', i + 1);
            const size_t end = close == std::string::npos ? bytes.size() : close;
            entry = bytes.substr(i + 1, end - i - 1);
            i = end == bytes.size() ? end : end + 1;
            // Whatever follows the closing quote up to the delimiter is dropped.
            while (i < bytes.size() && bytes[i] != ',' && !IsLineEnd(bytes[i])) ++i;
        } else {
            const size_t start = i;
            while (i < bytes.size() && bytes[i] != ',' && !IsLineEnd(bytes[i])) ++i;
            entry = bytes.substr(start, i - start);
        }
        i = SkipDelimiter(bytes, i);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace qv
