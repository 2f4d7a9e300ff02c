/*
 * Cuts a program's bytes into lines or comma-separated items and finds where its first block
 * begins. The reader moves one position forward through the bytes, and its results are views into
 * them, so the bytes must outlive the results.
 */
#include "app/program/program_text.h"

#include "platform/text_file.h"

namespace qv {

namespace {

bool IsBlank(char c) { return c == ' '; }

bool EndsItem(char c) { return c == ',' || c == '\r' || c == '\n'; }

}  // namespace

std::string_view ProgramTextReader::Line() {
    const size_t begin = pos_;
    const size_t end = LineEndAt(s_, pos_);
    pos_ = NextLineStart(s_, end);
    return s_.substr(begin, end - begin);
}

std::string_view ProgramTextReader::Item() {
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
    std::string_view item;
    if (pos_ < s_.size() && s_[pos_] == '"') {
        // In "G0, X1",M3 with its quotes, the comma inside stays in the item; the text after the
        // closing quote is skipped up to the next comma or line end.
        const size_t begin = ++pos_;
        while (pos_ < s_.size() && s_[pos_] != '"') ++pos_;
        item = s_.substr(begin, pos_ - begin);
        if (pos_ < s_.size()) ++pos_;
        while (pos_ < s_.size() && !EndsItem(s_[pos_])) ++pos_;
    } else {
        const size_t begin = pos_;
        while (pos_ < s_.size() && !EndsItem(s_[pos_])) ++pos_;
        item = s_.substr(begin, pos_ - begin);
    }
    if (pos_ < s_.size() && s_[pos_] == ',') ++pos_;
    else pos_ = NextLineStart(s_, pos_);
    return item;
}

// Only the first character after the blanks counts: "10 G1" gives 1.
int HeaderOfFirstLine(std::string_view firstLine) {
    size_t i = 0;
    while (i < firstLine.size() && IsBlank(firstLine[i])) ++i;
    if (i < firstLine.size() && firstLine[i] >= '0' && firstLine[i] <= '3') return firstLine[i] - '0';
    return -1;
}

size_t StoreTextStart(std::string_view bytes) {
    ProgramTextReader reader(bytes);
    const std::string_view first = reader.Line();
    const int header = HeaderOfFirstLine(first);
    if (header < 0) return first.empty() ? reader.Position() : 0;
    // For "1", CR LF, "OLD,G0" the line takes 3 bytes and the item 4, so the start is 7.
    if (header < 2) reader.Item();
    return reader.Position();
}

}  // namespace qv
