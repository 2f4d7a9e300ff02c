#include "app/ui/windows1252.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Windows1252, RoundTripsTheCodePage) {
    struct Case {
        std::string bytes;
        QString text;
    } cases[] = {
        {"G01 X1.5", "G01 X1.5"},
        {"\x80 \x96 \x99", QString::fromUtf8("\u20ac \u2013 \u2122")},
        {"caf\xe9 \xb0", QString::fromUtf8("caf\u00e9 \u00b0")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromWindows1252(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(ToWindows1252(c.text), c.bytes) << c.bytes;
    }
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("\u4e2d")), "?");
}

}  // namespace
}  // namespace qv
