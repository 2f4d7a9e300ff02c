/*
 * Checks the table that sums run seconds per code and the text log written from it. The fixture
 * resets the program state, turns machine mode on and holds a temporary folder and a clock at
 * 36000 seconds. Cases that book time call InitRunTimes before AddRunTime, then read the table in
 * gConfig or write a header and a footer and compare the file. Header and footer append to the
 * same file, so their order is the order of the text.
 */
#include "app/config/run_statistics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

// Binary mode keeps the CR LF pairs as stored. A file that cannot be opened gives an empty string,
// so the comparison fails, not the read.
std::string Golden(const std::string& name) {
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/config/run_log/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would be found at every position.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class RunStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        gDisplay.MachineMode = 1;
    }
    // Starts at entry 1; entry 0 is left out of the compared rows.
    std::vector<std::pair<int16_t, float>> Table() const {
        std::vector<std::pair<int16_t, float>> rows;
        for (size_t i = 1; i < gConfig.RunTimes.size(); ++i)
            rows.emplace_back(gConfig.RunTimes[i].Code, gConfig.RunTimes[i].Seconds);
        return rows;
    }
    test::TempFolder folder;
    test::TestClock clock{36000.0};
};

TEST_F(RunStatisticsTest, TableKeepsFirstUseOrderAndReusesTheFreeEntry) {
    using Rows = std::vector<std::pair<int16_t, float>>;
    InitRunTimes();
    EXPECT_EQ(Table(), (Rows{{101, 0}, {102, 0}, {0, 0}}));
    // Tool 3 takes the free {0, 0} entry, tool 1 is appended, and 101 adds to its fixed row. The
    // second call for 3 finds its row: 10 + 1.5 = 11.5.
    AddRunTime(3, 10);
    AddRunTime(1, 5);
    AddRunTime(101, 2);
    AddRunTime(3, 1.5f);
    EXPECT_EQ(Table(), (Rows{{101, 2}, {102, 0}, {3, 11.5f}, {1, 5}}));

    // Tool 0 fills the free entry; the next new tool takes it over.
    InitRunTimes();
    AddRunTime(0, 7);
    EXPECT_EQ(Table(), (Rows{{101, 0}, {102, 0}, {0, 7}}));
    // The 7 seconds of tool 0 go with the entry: tool 2 starts at 3, not 10.
    AddRunTime(2, 3);
    EXPECT_EQ(Table(), (Rows{{101, 0}, {102, 0}, {2, 3}}));
}

TEST_F(RunStatisticsTest, ElapsedTimeForms) {
    // The form changes at 3600 seconds, and hours run on past 99: 360000 / 3600 = 100.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "00:00  (mm:ss)"},        {75, "01:15  (mm:ss)"},          {3599, "59:59  (mm:ss)"},
        {3600, "01:00:00  (hh:mm:ss)"}, {3725, "01:02:05  (hh:mm:ss)"}, {360000, "100:00:00  (hh:mm:ss)"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatElapsedTime(seconds), text) << seconds;
}

TEST_F(RunStatisticsTest, HeaderAndFooterOfACancelledRun) {
    InitRunTimes();
    AddRunTime(3, 100.4f);
    AddRunTime(101, 30.6f);
    AddRunTime(1, 20);
    AddRunTime(102, 45);
    AddRunTime(3, 25);
    gConfig.RunStartTime = 36000;
    gInterp.RunOwnPath = folder.File("PART.CNC");  // the run's program, after which its log is named
    // The padded name and the plain one below must reach the same file in the temporary folder.
    WriteRunLogHeader("  PART.TIM ");
    clock.Advance(3725);
    gConfig.RunEndTime = 36000 + 3725;
    gInterp.gProgramCancelled = -1;
    WriteRunLogFooter("PART.TIM");
    EXPECT_EQ(folder.Read("PART.TIM"), Replace(Golden("cancelled_run.tim"), "{folder}", folder.Path()));
}

TEST_F(RunStatisticsTest, EmptyRunShowsOneToolRowAndLogsAppend) {
    InitRunTimes();
    const std::string log = folder.File("sub/JOB.TIM");
    std::filesystem::create_directory(folder.File("sub"));
    gInterp.RunOwnPath = folder.File("sub/JOB.CNC");
    WriteRunLogHeader(log);
    WriteRunLogFooter(log);
    WriteRunLogHeader(log);  // an M99 pass starts the next block behind the first
    const std::string text = folder.Read("sub/JOB.TIM");
    EXPECT_EQ(text.rfind("Program Name:  " + folder.File("sub/JOB.CNC") + "\r\n", 0), 0u);
    EXPECT_NE(text.find("------    \t------------\r\n  00\t\t00:00  (mm:ss)\r\n \r\n---"), std::string::npos);
    EXPECT_EQ(text.find("terminated abnormally"), std::string::npos);
    // The text from the last "Program Name:" to the end is exactly one header long; 36000 seconds
    // print as 10:00:00.
    EXPECT_EQ(text.size() - text.rfind("Program Name:  "),
              ("Program Name:  " + folder.File("sub/JOB.CNC") + "\r\n \r\nTime of Program Start:  12/14/2026 10:00:00\r\n").size());
}

TEST_F(RunStatisticsTest, NothingWrittenOutsideMachineModeOrWithoutAName) {
    InitRunTimes();
    gDisplay.MachineMode = 0;
    WriteRunLogHeader("PART.TIM");
    WriteRunLogFooter("PART.TIM");
    gDisplay.MachineMode = 1;
    WriteRunLogHeader("   ");
    WriteRunLogFooter("");
    WriteRunLogHeader(folder.File("missing/PART.TIM"));  // no folder: silently nothing
    EXPECT_FALSE(std::filesystem::exists(folder.File("PART.TIM")));
    // An empty folder also rules out a file written under some other name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 0);
}

}  // namespace
}  // namespace qv
