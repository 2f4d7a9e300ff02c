#pragma once
// How a part program's text splits into the blocks of the program store: by
// lines (the line-end rule of platform/text_file.h), or in the old form by
// comma-separated items, after an optional header line "0" to "3".
#include <cstddef>
#include <string_view>

namespace qv {

// The bytes of a program taken line by line or item by item.
class ProgramTextReader {
public:
    explicit ProgramTextReader(std::string_view bytes) : s_(bytes) {}
    bool AtEnd() const { return pos_ >= s_.size(); }
    size_t Position() const { return pos_; }
    // The next line, without its line end.
    std::string_view Line();
    // One item of the old comma-separated form: leading blanks skipped; a
    // quoted item runs to its closing quote (quotes dropped); otherwise up to
    // the next comma or the end of the line.
    std::string_view Item();

private:
    std::string_view s_;
    size_t pos_ = 0;
};

// The header value of a first line that begins (after blanks) with "0" to
// "3", else -1: the line is then the first block.
int HeaderOfFirstLine(std::string_view firstLine);

// Where in `bytes` the block that becomes the store's line 1 begins: behind
// an empty first line, behind a header line (and the item the old form
// discards after it); else 0.
size_t StoreTextStart(std::string_view bytes);

}  // namespace qv
