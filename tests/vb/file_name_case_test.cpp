#include "app/vb/file_name_case.h"

#include <gtest/gtest.h>

namespace qv::vb {
namespace {

// File names are shown upper-cased; a name the file system gave in UTF-8
// must stay readable, where UCase of its bytes would break it.
TEST(FileNameCase, UpperCasesNamesWithoutBreakingUtf8) {
    const struct {
        const char* reason;
        std::string name, upper;
        bool utf8;
    } cases[] = {
        {"ASCII", "part.cnc", "PART.CNC", false},
        {"Cyrillic in UTF-8", "деталь.cnc", "деталь.CNC", true},
        {"accent in UTF-8", "café.cnc", "CAFé.CNC", true},
        {"CJK lead bytes UCase would change", "零件.cnc", "零件.CNC", true},
        {"Windows-1252 letters", "caf\xe9.cnc", "CAF\xc9.CNC", false},
        {"a cut UTF-8 sequence is no UTF-8", "caf\xc3", "CAF\xc3", false},
        {"an overlong form is no UTF-8", "\xc0\xafx", "\xc0\xafX", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UCaseFileName(c.name), c.upper) << c.reason;
        EXPECT_EQ(IsUtf8Text(c.name), c.utf8) << c.reason;
    }
}

}  // namespace
}  // namespace qv::vb
