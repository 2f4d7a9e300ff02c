/*
 * Checks how the bytes of a file are split into entries, both by SplitInputEntries, which returns
 * them all, and by InputEntryReader, which gives one at a time. Both run over the same table, so
 * they must agree.
 */
#include "app/config/input_entries.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Entries = std::vector<std::string>;

TEST(InputEntries, SplitAsTheFilesHaveAlwaysBeenRead) {
    struct Case {
        std::string bytes;
        Entries entries;
        // In the last row, the empty entries come from the comma that opens the second line and
        // from the CR right after a comma.
        const char* why;
    } cases[] = {
        {"", {}, "no text, no entry"},
        {" 0 \r\nmill.qvs\r\n", {"0 ", "mill.qvs"}, "the pointer file: blanks before an entry only are skipped"},
        {"a,b\r\nc", {"a", "b", "c"}, "comma and CR LF"},
        {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}, "lone CR, lone LF, an empty line"},
        {"a,,b,", {"a", "", "b"}, "an empty entry between commas; none after the last"},
        {"\t  x = 1 ,y", {"x = 1 ", "y"}, "tabs and blanks before an entry"},
        {"\"a,b\r\nc\",d", {"a,b\r\nc", "d"}, "a quoted entry runs over commas and line ends"},
        {"\"a\" dropped,b", {"a", "b"}, "what follows the closing quote is dropped"},
        {"\"open, to the end", {"open, to the end"}, "an unclosed quote runs to the end"},
        {"x,\"\"", {"x", ""}, "an empty quoted entry at the end"},
        {"k =" + std::string(5000, 'v') + "\r\nlast", {"k =" + std::string(5000, 'v'), "last"}, "a long entry"},
        {"p\r\n,q,\r\"r\"\n", {"p", "", "q", "", "r"}, "delimiters met in every order"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitInputEntries(c.bytes), c.entries) << c.why;
        Entries read;
        InputEntryReader reader(c.bytes);
        // Each view is copied into a string at once, so the list does not depend on how long the
        // view stays valid.
        for (std::string_view entry; reader.Next(entry);) read.emplace_back(entry);
        EXPECT_EQ(read, c.entries) << c.why;
    }
}

}  // namespace
}  // namespace qv
