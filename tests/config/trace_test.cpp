/*
 * Checks two trace rings, one of ids and one of texts, and a debug log file, all governed by
 * gConfig.TraceOn. The rings record nothing until the switch is on and they have been sized; the
 * log needs just the switch. TraceMark writes ids, and adds to the text ring when the id ring
 * restarts or an exit is marked.
 */
#include "app/config/trace.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/link/state.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetProgramState(); }
    // Resets again afterwards, so the switch and the rings do not stay on for later tests.
    void TearDown() override { test::ResetProgramState(); }
    test::TempFolder folder_;
    test::TestClock clock_{3600.0};
};

TEST_F(TraceTest, SwitchOffRecordsNothing) {
    SizeTraceRings(10);
    TraceMark(5);
    TraceText("QB.R");
    TraceMark(-1);
    DebugLog("progress");
    EXPECT_EQ(gConfig.TraceIdIndex, 0);
    EXPECT_EQ(gConfig.TraceTextIndex, 0);
    EXPECT_EQ(gConfig.TraceIds[0], 0);
    EXPECT_FALSE(std::filesystem::exists(folder_.File("debug.txt")));
}

TEST_F(TraceTest, RingsRecordIdsTextsAndWrap) {
    gConfig.TraceOn = -1;
    SizeTraceRings(4);
    TraceMark(7);
    TraceText("QB.R");
    EXPECT_EQ(gConfig.TraceIds[0], 7);
    EXPECT_EQ(gConfig.TraceIds[2], 9999);  // end mark after the newest entry
    // The number in front is the id ring's index at that moment: 1 after the first mark, 0 once
    // the ring has restarted.
    EXPECT_EQ(gConfig.TraceTexts[0], " 1 QB.R");
    TraceText("");                         // ignored
    TraceText("-");
    TraceText("-again");                   // a dash after a dash is dropped
    EXPECT_EQ(gConfig.TraceTextIndex, 2);
    EXPECT_EQ(gConfig.TraceTexts[1], " 1 -");
    TraceMark(8);
    TraceMark(9);
    TraceMark(10);  // the id ring reaches its upper bound and restarts; its "-" follows a "-" and is dropped
    EXPECT_EQ(gConfig.TraceIdIndex, 0);
    EXPECT_EQ(gConfig.TraceIds[1], 9999);
    EXPECT_EQ(gConfig.TraceTextIndex, 2);
    TraceText("MV>ok");
    TraceMark(-1);  // exit: the time since the entry
    EXPECT_EQ(gConfig.TraceTexts[2], " 0 MV>ok");
    EXPECT_EQ(gConfig.TraceTexts[3].rfind(" 0 T: ", 0), 0u) << gConfig.TraceTexts[3];
}

TEST_F(TraceTest, UnsizedRingsRecordNothing) {
    gConfig.TraceOn = -1;
    TraceMark(3);
    TraceText("x");
    EXPECT_EQ(gConfig.TraceIdIndex, 0);
    EXPECT_EQ(gConfig.TraceTextIndex, 0);
}

TEST_F(TraceTest, DebugLogStartsAgainPastTheLimit) {
    gConfig.TraceOn = -1;
    DebugLog("first");
    EXPECT_EQ(folder_.Read("debug.txt"), "01:00 - first\r\n");
    folder_.Write("debug.txt", std::string(5000001, 'x'));
    DebugLog("second");
    EXPECT_EQ(folder_.Read("debug.txt"), "01:00 - second\r\n");
    // Exactly 5000000 bytes is still within the limit, so the line is appended: "01:00 - third"
    // and its CR LF add 15.
    folder_.Write("debug.txt", std::string(5000000, 'x'));
    DebugLog("third");
    EXPECT_EQ(folder_.Read("debug.txt").size(), 5000000u + 15u);
}

TEST_F(TraceTest, DebugLogPositionsBlock) {
    gLink = LinkState();
    gLink.CommandResponse = "E100,-20,300,0";
    gLink.mxpos = 0.5f;
    gLink.mypos = -1.25f;
    gLink.mzpos = 3;
    // Entry 0 is not printed. The y line shows entry 3 and the z line entry 2, so 300 stands
    // beside mypos.
    const int32_t fields[] = {0, 100, -20, 300, 0};
    DebugLogPositions("After move", fields);  // switch off: nothing
    EXPECT_FALSE(std::filesystem::exists(folder_.File("debug.txt")));
    gConfig.TraceOn = -1;
    DebugLogPositions("After move", fields);
    // A number that is not negative has a blank in place of the sign, and 0.5 loses its leading
    // zero.
    EXPECT_EQ(folder_.Read("debug.txt"),
              "01:00:00   After move\r\n"
              "CommandResponse$ = E100,-20,300,0\r\n"
              "    mxpos!  =  .5,    ISParam(1)=  100\r\n"
              "    mypos!  = -1.25,    ISParam(3)=  300\r\n"
              "    mzpos!  =  3,    ISParam(2)= -20\r\n"
              "    mapos!  =  0,    ISParam(4)=  0\r\n"
              " \r\n");
    gLink = LinkState();
}

}  // namespace
}  // namespace qv
