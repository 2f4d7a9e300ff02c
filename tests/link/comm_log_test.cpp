#include "app/link/comm_log.h"

#include <gtest/gtest.h>

#include "app/manual/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv {
namespace {

class CommLogTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }
    test::TempFolder folder;
    test::RecordingScreen screen;
};

TEST_F(CommLogTest, EveryChangeIsShownOnce) {
    const struct {
        const char* name;
        void (*change)();
    } changes[] = {
        {"sent line", [] { Txd("E"); }},
        {"received line", [] { Rxd("E1,2,3,4"); }},
        {"empty reply still opens the window", [] { Rxd(""); }},
        {"box chosen", [] { CommLogShowBox(0); }},
        {"boxes cleared", [] { CommLogClear(); }},
        {"window loaded", [] { CommLogLoad(); }},
        {"window unloaded", [] { CommLogUnload(); }},
    };
    for (const auto& c : changes) {
        screen.commLog.notices = 0;
        c.change();
        EXPECT_EQ(screen.commLog.notices, 1) << c.name;
    }
    screen.commLog.notices = 0;
    CommLogShowBox(3);  // no such box: nothing changed
    EXPECT_EQ(screen.commLog.notices, 0);
}

TEST_F(CommLogTest, FirstLineOpensTheWindowAndStartsAFreshFile) {
    folder.Write("CommLog.txt", "< old session\r\n");
    Txd("E");
    EXPECT_TRUE(gManual.CommLog.Loaded);
    EXPECT_TRUE(gManual.CommLog.Visible);
    Rxd("  E1200,-35,0,17  ");
    Rxd("");           // nothing logged for an empty reply
    Txd("");           // a sent line is logged as it is, also when empty
    Txd(" f1000 ");
    EXPECT_EQ(folder.Read("CommLog.txt"), "< E\r\n> E1200,-35,0,17\r\n< \r\n<  f1000 \r\n");
    // Newest first in every box; box 2 holds both directions with their marks.
    EXPECT_EQ(gManual.CommLog.dbgtxt[0], " f1000 \r\n\r\nE\r\n");
    EXPECT_EQ(gManual.CommLog.dbgtxt[1], "E1200,-35,0,17\r\n");
    EXPECT_EQ(gManual.CommLog.dbgtxt[2], "<  f1000 \r\n< \r\n> E1200,-35,0,17\r\n< E\r\n");
}

TEST_F(CommLogTest, LongBoxesAreEmptiedClearLeavesTheFileAndUnloadStopsTracing) {
    Txd(std::string(22001, 'x'));
    Txd("next");
    EXPECT_EQ(gManual.CommLog.dbgtxt[0], "next\r\n");  // the long box was emptied first
    CommLogClear();
    for (const auto& box : gManual.CommLog.dbgtxt) EXPECT_EQ(box, "");
    EXPECT_NE(folder.Read("CommLog.txt").find("< next\r\n"), std::string::npos);

    gManual.CommLogBoard = gManual.CommLogSpindle = gManual.CommLogDriver = 1;
    CommLogShowBox(1);
    EXPECT_EQ(gManual.CommLog.ShownBox, 1);
    CommLogShowBox(7);  // no such box: nothing changes
    EXPECT_EQ(gManual.CommLog.ShownBox, 1);
    CommLogUnload();
    EXPECT_FALSE(gManual.CommLog.Loaded);
    EXPECT_EQ(gManual.CommLogBoard + gManual.CommLogSpindle + gManual.CommLogDriver, 0);
}

}  // namespace
}  // namespace qv
