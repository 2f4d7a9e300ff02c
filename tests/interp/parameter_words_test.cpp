/*
 * Feeds single blocks to ReadVars and checks the words, the flags that say which words were given,
 * and the feed shown on the display. ReadVars takes the text from CurrentBlock and lets GCode and
 * the incremental mode decide how an axis word is read. Its results stay in gInterp, so a second
 * Read in the same test sees the values of the first. Tests of modal words depend on that, while
 * the tables start each case from a fresh state.
 */
#include "app/interp/parameter_words.h"

#include <string>

#include "platform/dialogs.h"
#include "tests/interp/interp_fixture.h"

namespace qv::test {
namespace {

class ParameterWordsTest : public InterpTest {
protected:
    // The G code is not taken from the text, so a block with another code than G01 needs it passed
    // as well.
    void Read(const std::string& block, int16_t gcode = 1) {
        gInterp.CurrentBlock = block;
        gInterp.GCode = gcode;
        ReadVars();
    }
};

TEST_F(ParameterWordsTest, AxisWordsAreModalAndFollowIncrementalMode) {
    gInterp.ZParam = 7;
    Read("G01 X1 Y2");
    EXPECT_EQ(gInterp.XParam, 1);
    EXPECT_EQ(gInterp.YParam, 2);
    EXPECT_EQ(gInterp.ZParam, 7);
    EXPECT_EQ(gInterp.XParamGiven, -1);
    EXPECT_EQ(gInterp.YParamGiven, -1);
    EXPECT_EQ(gInterp.ZParamGiven, 0);

    // From a cleared state X1 gives 0 + 1 = 1, and the same block again gives 1 + 1 = 2 with the
    // previous target 1 kept in LastXParam.
    gInterp = InterpState{};
    gInterp.IncrementalMode = 1;
    Read("G01 X1");
    EXPECT_EQ(gInterp.XParam, 1);
    EXPECT_EQ(gInterp.LastXParam, 0);
    Read("G01 X1");
    EXPECT_EQ(gInterp.XParam, 2);
    EXPECT_EQ(gInterp.LastXParam, 1);
    Read("G01 Z-0.5");
    EXPECT_EQ(gInterp.ZParam, -0.5f);
    EXPECT_EQ(gInterp.XParam, 2);  // kept
    EXPECT_EQ(gInterp.XParamGiven, 0);
    Read("G92 X0", 92);  // under G92 the word is the position itself
    EXPECT_EQ(gInterp.XParam, 0);
}

TEST_F(ParameterWordsTest, CycleReadingsOfTheAxisWords) {
    // All cases start at X 1, Y 1, Z 3. G77 X2 gives 1 + 2 + 0.05 = 3.05 and X-2 gives 1 - 2 -
    // 0.05 = -1.05, while X0 has no sign to follow and adds nothing. G79, G83 and G87 take the
    // size of Z without its sign and ignore where Z stood; G81 stays an ordinary incremental word,
    // 3 - 0.5 = 2.5.
    const struct {
        int16_t gcode;
        int16_t incremental;
        const char* block;
        float x, y, z;
    } cases[] = {
        // The approach reading adds 0.05 towards the word's sign, in both modes.
        {77, 0, "G77 X2", 3.05f, 1, 3},
        {77, 0, "G77 X-2", -1.05f, 1, 3},
        {77, 1, "G77 X0", 1, 1, 3},
        {78, 1, "G78 Y2", 1, 3.05f, 3},
        // Depth cycles take the depth as a distance.
        {79, 1, "G79 Z-0.5", 1, 1, 0.5f},
        {83, 0, "G83 Z-0.5", 1, 1, 0.5f},
        {87, 0, "G87 Z0.25", 1, 1, 0.25f},
        {81, 1, "G81 Z-0.5", 1, 1, 2.5f},
    };
    for (const auto& c : cases) {
        gInterp = InterpState{};
        gInterp.XParam = 1;
        gInterp.YParam = 1;
        gInterp.ZParam = 3;
        gInterp.IncrementalMode = c.incremental;
        Read(c.block, c.gcode);
        EXPECT_FLOAT_EQ(gInterp.XParam, c.x) << c.block;
        EXPECT_FLOAT_EQ(gInterp.YParam, c.y) << c.block;
        EXPECT_FLOAT_EQ(gInterp.ZParam, c.z) << c.block;
    }
}

// The metric letter counts in either case, and both forms divide by 1524: 762 becomes 0.5. The
// label shows the number as programmed, not the converted rate, rounded to six significant digits,
// so 12.345678 appears as 12.3457.
TEST_F(ParameterWordsTest, FeedIsConvertedAndShown) {
    const struct {
        const char* units;
        const char* block;
        float feed;
        const char* label;
    } cases[] = {
        {"i", "G01 F30", 0.05f, "30"},
        {"M", "G01 F762", 0.5f, "762"},
        {"m", "G01 F12.345678", 12.345678f / 1524.0f, "12.3457"},
        // The single's own digits, not its binary expansion (5000.7002).
        {"M", "G01 F5000.7", 5000.7f / 1524.0f, "5000.7"},
        {"", "G01 F6", 0.01f, "6"},
    };
    for (const auto& c : cases) {
        gInterp = InterpState{};
        gDisplay = DisplayState{};
        gParams.Units = c.units;
        Read(c.block);
        EXPECT_FLOAT_EQ(gInterp.FeedRate, c.feed) << c.block;
        EXPECT_EQ(gDisplay.lblFeedRateStat, c.label) << c.block;
        EXPECT_EQ(gInterp.FParamGiven, -1);
    }
    // Without an F word only the flag changes; the rate and its label remain from the last case of
    // the table.
    Read("G01 X1");
    EXPECT_EQ(gInterp.FParamGiven, 0);
    EXPECT_EQ(gDisplay.lblFeedRateStat, "6");  // kept
    EXPECT_FLOAT_EQ(gInterp.FeedRate, 0.01f);
}

TEST_F(ParameterWordsTest, CentreWordsKeepTheirValueButDIsCleared) {
    Read("G02 X1 I0.5 J-1 K2 Q3 R4 D5");
    EXPECT_EQ(gInterp.IParam, 0.5f);
    EXPECT_EQ(gInterp.JParam, -1);
    EXPECT_EQ(gInterp.KParam, 2);
    EXPECT_EQ(gInterp.QParam, 3);
    EXPECT_EQ(gInterp.RParam, 4);
    EXPECT_EQ(gInterp.DParam, 5);
    for (int16_t given : {gInterp.IParamGiven, gInterp.JParamGiven, gInterp.KParamGiven, gInterp.QParamGiven,
                          gInterp.RParamGiven, gInterp.DParamGiven})
        EXPECT_EQ(given, -1);

    Read("G01 X2");
    EXPECT_EQ(gInterp.IParam, 0.5f);
    EXPECT_EQ(gInterp.RParam, 4);
    EXPECT_EQ(gInterp.DParam, 0);
    for (int16_t given : {gInterp.IParamGiven, gInterp.JParamGiven, gInterp.KParamGiven, gInterp.QParamGiven,
                          gInterp.RParamGiven, gInterp.DParamGiven})
        EXPECT_EQ(given, 0);
}

TEST_F(ParameterWordsTest, RotaryWordsOnlyWithARotaryFourthAxis) {
    // Set by hand: without a rotary axis ReadVars must leave even the flag alone, so it stays at
    // -1 instead of being reset.
    gInterp.AParamGiven = -1;
    Read("G01 A90 V-2");
    EXPECT_EQ(gInterp.AParam, 0);
    EXPECT_EQ(gInterp.VRate, 0);
    EXPECT_EQ(gInterp.AParamGiven, -1);  // not touched

    gParams.Axis4Type = 1;
    gParams.StepsPerDegRPM = 10;
    Read("G01 A90 V-2");
    // The sign of V does not survive: V-2 gives a positive rate.
    EXPECT_EQ(gInterp.VRate, 120);
    EXPECT_EQ(gInterp.AParam, 90);
    EXPECT_EQ(gInterp.AParamGiven, -1);
    // A follows incremental mode like the linear axes: 90 + 10 = 100, with 90 kept as the last
    // value.
    gInterp.IncrementalMode = 1;
    Read("G01 A10");
    EXPECT_EQ(gInterp.AParam, 100);
    EXPECT_EQ(gInterp.LastAParam, 90);
    EXPECT_EQ(gInterp.VRate, 120);  // kept
    Read("G01 X1");
    EXPECT_EQ(gInterp.AParamGiven, 0);
}

TEST_F(ParameterWordsTest, LabelsGroupsAndCommentsHideLetters) {
    Read("G26 I2 #NEXTX");
    EXPECT_EQ(gInterp.IParam, 2);
    EXPECT_EQ(gInterp.XParamGiven, 0);
    Read("G01 X(POSX) Y1");  // a group not substituted reads as 0
    EXPECT_EQ(gInterp.XParamGiven, -1);
    EXPECT_EQ(gInterp.XParam, 0);
    EXPECT_EQ(gInterp.YParam, 1);
    Read("G01 Y3 /X5");
    EXPECT_EQ(gInterp.XParamGiven, 0);
    // A letter at the very end has no number: the word counts as absent.
    Read("G01 Y4 X");
    EXPECT_EQ(gInterp.XParamGiven, 0);
    EXPECT_EQ(gInterp.YParam, 4);
}

// A 1 with 40 zeros is beyond the largest single, about 3.4e38. The words are read in turn and the
// failure ends the reading, so Y2 is never stored.
TEST_F(ParameterWordsTest, ValueBeyondSinglePrecisionGoesToTheErrorRoutine) {
    gInterp.YParam = 9;
    dialogs_.Answer(vbYes);
    Read("G01 X1" + std::string(40, '0') + " Y2");
    EXPECT_EQ(gInterp.YParam, 9);  // words after the failure keep their values
    ASSERT_FALSE(dialogs_.Messages().empty());
    EXPECT_NE(dialogs_.Messages()[0].text.find("ReadVars ( )"), std::string::npos);

    // Beyond even a double's range: an overflow too, never a word of 0.
    gInterp.XParam = 3;
    // The earlier message has to go, since the check below looks at the first one recorded.
    dialogs_.Clear();
    gInterp.CurrentBlock = "G01 X1" + std::string(400, '0');
    EXPECT_FALSE(ReadVars());
    EXPECT_EQ(gInterp.XParam, 3);
    ASSERT_FALSE(dialogs_.Messages().empty());
    EXPECT_EQ(dialogs_.Messages()[0].text, "ReadVars ( )\r\n\r\nError #6 :  Overflow");
}

}  // namespace
}  // namespace qv::test
