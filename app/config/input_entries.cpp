#include "app/config/input_entries.h"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

constexpr char kDelimiters[3] = {',', '\r', '\n'};

// Steps over one delimiter at `i`: a comma, CR LF, a lone CR or a lone LF.
size_t SkipDelimiter(std::string_view s, size_t i) {
    if (i >= s.size()) return i;
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') return i + 2;
    return i + 1;
}

}  // namespace

// Where the entry part from `from` ends: at its comma or line end, else at
// the end of the text. The text is read front to back, so each delimiter is
// searched for once per occurrence.
size_t InputEntryReader::EndOf(size_t from) {
    size_t end = bytes_.size();
    for (int k = 0; k < 3; ++k) {
        if (from >= bytes_.size()) {
            next_[k] = bytes_.size();
        } else if (!looked_ || next_[k] < from) {
            const void* found = std::memchr(bytes_.data() + from, kDelimiters[k], bytes_.size() - from);
            next_[k] = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes_.data()) : bytes_.size();
        }
        end = std::min(end, next_[k]);
    }
    looked_ = true;
    return end;
}

bool InputEntryReader::Next(std::string_view& entry) {
    const std::string_view bytes = bytes_;
    size_t i = at_;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
    if (i >= bytes.size()) {
        at_ = bytes.size();
        return false;
    }
    if (bytes[i] == '"') {
        const size_t close = bytes.find('"', i + 1);
        const size_t end = close == std::string_view::npos ? bytes.size() : close;
        entry = bytes.substr(i + 1, end - i - 1);
        i = end == bytes.size() ? end : end + 1;
        // Whatever follows the closing quote up to the delimiter is dropped.
        i = EndOf(i);
    } else {
        const size_t start = i;
        i = EndOf(i);
        entry = bytes.substr(start, i - start);
    }
    at_ = SkipDelimiter(bytes, i);
    return true;
}

std::vector<std::string> SplitInputEntries(const std::string& bytes) {
    std::vector<std::string> entries;
    InputEntryReader reader(bytes);
    for (std::string_view entry; reader.Next(entry);) entries.emplace_back(entry);
    return entries;
}

}  // namespace qv
