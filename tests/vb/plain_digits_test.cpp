#include "app/vb/plain_digits.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PlainDigits, GeneratedNumbersNeverTakeTheExponentForm) {
    struct Case {
        float v;
        const char* plain;
        const char* signedForm;
        const char* why;
    };
    const Case cases[] = {
        {9.9e-5f, "0.000099", " .000099", "below 0.0001 the general form would write 9.9E-05"},
        {-0.00005f, "-0.00005", "-.00005", "a negative tiny value keeps its sign"},
        {15000000.0f, "15000000", " 15000000", "from 1E+07 the general form would write 1.5E+07"},
        {2.5f, "2.5", " 2.5", "an everyday value as it is"},
        {-0.25f, "-0.25", "-.25", "the plain form has a 0 before the point"},
        {0.0f, "0", " 0", "zero"},
        {-0.0f, "0", " 0", "a negative zero has no sign"},
        {123.456789f, "123.4568", " 123.4568", "seven significant digits of a single"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainDigits(c.v), c.plain) << c.why;
        EXPECT_EQ(SignedDigits(c.v), c.signedForm) << c.why;
    }
}

}  // namespace
}  // namespace qv
