/*
 * Checks how a Teco parameter file becomes a list of register writes. One function maps a group
 * and parameter number to a register, or to -1 where nothing is to be written; the other reads the
 * text, keeps the well-formed fields after the section heading in file order, and stops with an
 * error at a value too large for a register.
 */
#include "app/machine/teco_parameter_file.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(TecoParameterFile, RegistersFollowTheGroupBases) {
    // Group 1 starts at register 9, so 01-06 is 9 + 6 = 15. Some parameters lie apart from their
    // group: 03-00 is 24 and 03-30 is 54, but 03-23 is 144.
    const struct {
        int group, parameter, reg;
    } cases[] = {
        {0, 5, 5},     {1, 0, 9},      {1, 6, 15},     {2, 4, 153},   {2, 6, 22},    {2, 8, 154},
        {2, 9, 26},    {3, 0, 24},     {3, 23, 144},   {3, 29, 150},  {3, 30, 54},   {4, 4, 51},
        {4, 6, 157},   {5, 7, 61},     {5, 8, 60},     {5, 9, 151},   {5, 11, 159},  {12, 7, 155},
        {12, 9, 126},  {13, 1, -1},    {14, 2, 131},   {15, 0, -1},   {16, 0, -1},   {99, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TecoParameterRegister(c.group, c.parameter), c.reg) << c.group << "-" << c.parameter;
}

TEST(TecoParameterFile, OnlyWellFormedFieldsAfterTheSectionAreWritten) {
    // Commas separate fields except inside quotes. Dropping the point turns 60.00 into 6000, so
    // the number of decimals written in the file matters.
    const std::string text =
        "03-00 9000 ;before the section\r\n"
        "[PARAMETERS 7300CV] drive defaults\r\n"
        "03-23 5 ;comment\r\n"
        "13-01 7 ;group 13 is not written\r\n"
        "16-00 7 ;nor group 16\r\n"
        "01-00 2 no semicolon\r\n"
        "03-00 60.00 ;a decimal point is dropped\r\n"
        "  \"00-05 -600 ;quoted, sign dropped\", 1-06 4 ;group one digit\r\n"
        "01-06 4 ;a, 04-04 1800 ;two fields\n"
        "x1-00 1 ;not a number\r\n";
    const TecoParameterList list = ReadTecoParameterText(text);
    EXPECT_EQ(list.error, 0);
    const std::vector<std::pair<int, int>> expected = {{144, 5}, {24, 6000}, {5, 600}, {15, 4}, {51, 1800}};
    ASSERT_EQ(list.writes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.writes[i].reg, expected[i].first) << i;
        EXPECT_EQ(list.writes[i].value, expected[i].second) << i;
    }
}

TEST(TecoParameterFile, AValueAbove65535StopsTheListWithAnError) {
    const TecoParameterList list =
        ReadTecoParameterText("[PARAMETERS 7300CV]\n01-00 2 ;ok\n03-00 65536 ;too big\n01-06 4 ;after\n");
    // The entry before the overflow stays in the list and the one after it is left out; 65535 is
    // the largest value that fits.
    ASSERT_EQ(list.writes.size(), 1u);
    EXPECT_EQ(list.error, 6);
    EXPECT_EQ(list.errorText, "Overflow");
    EXPECT_EQ(ReadTecoParameterText("[PARAMETERS 7300CV]\n03-00 65535 ;fits\n").writes.at(0).value, 65535);
}

}  // namespace
}  // namespace qv
