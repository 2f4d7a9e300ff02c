#include "app/link/command_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace qv {
namespace {

TEST(CommandTable, ReplyLettersAwaitedBySenders) {
    struct Case {
        const char* command;
        const char* letter;
    } cases[] = {
        {"Q", "Q"},   {"q", "q"},     {"%", "%"},   {"~4", "~"},  {"I1", "I"},    {";1", ";"},
        {"f1,2,3", "F"}, {"G640,3200", "G"}, {"J0", "J"}, {"j0", "J"}, {"j1", "J"}, {"v100", "V"},
        {"m0,100,0,0", "M"}, {"p1,3,2", "P"}, {"a1,2,3,4,1", "A"}, {"(30", "("}, {")", ")"},
        {"E", "E"},   {"e1", "E"},    {"e", "E"},   {"L1,2,3,4", "L"}, {"l1,2,3,4", "L"}, {"S", "S"},
        {"s", "s"},   {"/", "/"},     {"[", "["},   {"$", "$"},   {">52", ">"},  {"c1,1", "C"},
        {"d1,1,1,1", "D"}, {"b0,0,0,0", "B"}, {"{", "{"}, {"}", "}"}, {"X1", "X"},
        // A card's reply line, the drained version reply and the commands read
        // without a reply await no letter.
        {"k640", ""}, {"z3", ""},     {"u10", ""},  {"w5,1,0", ""}, {"?", ""},   {"n", ""},
        {"o1,2,3,4,5,6,7,8", ""}, {"g5", ""},
        // A raw command the table does not know awaits its own first character.
        {"H7", "H"},  {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplyLetter(c.command), c.letter) << c.command;
}

TEST(CommandTable, UsbReportsFollowTheFirstLetterInEitherCase) {
    // The board leaves these letters unanswered on USB; every other first
    // byte, and an empty command, is answered.
    const char* const unanswered = "MFV{}QJIGDBLCPA";
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        const bool answered = c == 0 || std::strchr(unanswered, upper) == nullptr;
        EXPECT_EQ(UsbCommandHasReply(std::string(1, c) + "1,2"), answered) << "byte " << b;
    }
    EXPECT_TRUE(UsbCommandHasReply(""));
}

TEST(CommandTable, BoardCommandsOfOneLetterAgreeOnTheirUsbReport) {
    std::map<char, bool> byLetter;
    for (const CommandEntry& entry : ControllerCommands()) {
        if (entry.link == CommandLink::Card) continue;
        char letter = entry.command[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        const auto [it, inserted] = byLetter.emplace(letter, entry.usbReport);
        EXPECT_EQ(it->second, entry.usbReport) << entry.command;
    }
}

}  // namespace
}  // namespace qv
