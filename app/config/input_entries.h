#pragma once
// Entries of a text file read the way the setup and pointer files have always
// been read: separated by commas and line ends, blanks before an entry skipped,
// an entry that begins with a double quote running to the next double quote.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

std::vector<std::string> SplitInputEntries(const std::string& bytes);

// The same entries one at a time, each a view into the text, which must
// outlive the reader: a long file is read without a copy of every entry.
class InputEntryReader {
public:
    explicit InputEntryReader(std::string_view bytes) : bytes_(bytes) {}
    // The next entry; false at the end of the text.
    bool Next(std::string_view& entry);

private:
    size_t EndOf(size_t from);

    std::string_view bytes_;
    size_t at_ = 0;
    // The nearest comma, CR and LF at or after the last look (the text's size
    // when there is none), each found again only once passed.
    size_t next_[3] = {};
    bool looked_ = false;
};

}  // namespace qv
