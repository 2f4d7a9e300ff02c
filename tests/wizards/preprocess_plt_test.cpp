// The plot file's rewrite for the converter, record by record.
#include "app/wizards/hpgl/preprocess_plt.h"

#include <sys/resource.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// Gives tool 2 a diameter of 0.125, which TC125 names in thousandths. The screen catches the
// message boxes of a failure, and the folder holds the plot and the work file.
class PreprocessPltTest : public ::testing::Test {
protected:
    PreprocessPltTest() {
        ResetProgramState();
        gParams.ToolDiameter[2] = 0.125f;
    }
    RecordingScreen screen_;
    TempFolder folder_;
};

// A record comes back as the text to write in its place, while the pen object carries position,
// mode and an unfinished command or label on to the next record. A lone PP; becomes PD x y;PU; at
// the known position. It becomes PDPU; where the position is unknown or the plot is relative,
// since a pair would then be taken as an offset.
TEST_F(PreprocessPltTest, RecordsAreRewrittenAndThePenFollowed) {
    // Some rows worked out: PU 10 20 and then PR 5 5 1 1 gives 10 + 5 + 1 = 16 and 20 + 5 + 1 =
    // 26. In PU +3-4.5.5 the numbers are 3, -4.5 and .5; the last has no partner, so the pen
    // stands at 3 -4.5.
    struct Case {
        std::vector<const char*> records;  // in order, one pen for all
        // Needs as many entries as records, because the loop indexes both lists with one counter.
        std::vector<const char*> expected;
        const char* why;
    } cases[] = {
        {{"TC125;"}, {"SP 2;"}, "a tool diameter becomes the nearest tool's pen"},
        {{"TC0;", "TC-125;"}, {"TC0;", "TC-125;"}, "a TC of 0 or below passes"},
        {{"PU 100 200;", "PP;"}, {"PU 100 200;", "PD 100 200;PU;"}, "a point at the pen"},
        {{"PP;"}, {"PDPU;"}, "a point before any pen position"},
        {{"PU -5 7;", "PP;"}, {"PU -5 7;", "PD -5 7;PU;"}, "a sign belongs to its number"},
        {{"PD 1 2 3 4;", "PP;"}, {"PD 1 2 3 4;", "PD 3 4;PU;"}, "the pen ends at the last pair"},
        {{"PU 1.5 2.25;", "PP;"}, {"PU 1.5 2.25;", "PD 1.5 2.25;PU;"}, "decimals are one number"},
        {{"PU 1 2;", "PU;", "PP;"}, {"PU 1 2;", "PU;", "PD 1 2;PU;"}, "PU without numbers keeps the pen"},
        {{"PU100", "200;", "PP;"}, {"PU100", "200;", "PD 100 200;PU;"},
         "a command split at its comma is read whole"},
        {{"PU 1 2;PD 3 4;", "PP;"}, {"PU 1 2;PD 3 4;", "PD 3 4;PU;"}, "commands of one record in turn"},
        {{"PU1 2PD3 4;", "PP;"}, {"PU1 2PD3 4;", "PD 3 4;PU;"}, "one command with PU and PD: its last pair"},
        {{"PU 1 2;", "PP 5;"}, {"PU 1 2;", "PP 5;"}, "PP with text before its ; is not a point"},
        {{"IN"}, {"IN"}, "a record without ; passes"},
        {{" SP1 ; PU 3 4 ; tail"}, {"SP1 ;PU 3 4 ;tail"}, "commands trimmed and joined, the tail kept"},
        {{"PU -999 5;", "PP;"}, {"PU -999 5;", "PDPU;"}, "-999 is no position"},
        {{"PU 0 0;", "PA 100 200;", "PP;"}, {"PU 0 0;", "PA 100 200;", "PD 100 200;PU;"}, "PA moves the pen"},
        {{"PU 10 20;", "PR 5 5 1 1;", "PA;", "PP;"}, {"PU 10 20;", "PR 5 5 1 1;", "PA;", "PD 16 26;PU;"},
         "PR moves it by each pair"},
        {{"PU 10 20;", "PR;", "PU 5 5;", "PP;"}, {"PU 10 20;", "PR;", "PU 5 5;", "PDPU;"},
         "in relative mode PU moves by its pair, and a point is a pen-down where the pen stands"},
        {{"PU 10 20PR 1 1PD 2 2PA;", "PP;"}, {"PU 10 20PR 1 1PD 2 2PA;", "PD 13 23;PU;"},
         "the moves of one command in turn"},
        {{"PR;", "PU 5 5;", "PA;", "PP;"}, {"PR;", "PU 5 5;", "PA;", "PDPU;"},
         "a relative move from no position leaves none"},
        {{"PA100", "200;", "PP;"}, {"PA100", "200;", "PD 100 200;PU;"}, "a PA split at its comma is read whole"},
        {{"PU 1e999999999999999999999999999999999999999 2;", "PP;"},
         {"PU 1e999999999999999999999999999999999999999 2;", "PDPU;"},
         "no exponents: the numbers end at the E, and a 1 without its pair moves nothing"},
        {{"PU 1 2;", "PU 7;", "PP;"}, {"PU 1 2;", "PU 7;", "PD 1 2;PU;"}, "a number without its pair moves nothing"},
        {{"PU 1 2 3;", "PP;"}, {"PU 1 2 3;", "PD 1 2;PU;"}, "nor does one after a pair"},
        {{"PU 1 2 X 5 5;", "PP;"}, {"PU 1 2 X 5 5;", "PD 1 2;PU;"},
         "the numbers end at a stray letter, as the converter's do"},
        {{"PU 1 2", "X 5 5;", "PP;"}, {"PU 1 2", "X 5 5;", "PD 1 2;PU;"}, "also in a command split at its comma"},
        {{"PU 1 2;", "PR 1 1 * 5 5;", "PA;", "PP;"}, {"PU 1 2;", "PR 1 1 * 5 5;", "PA;", "PD 2 3;PU;"},
         "and so do a relative move's"},
        {{"PU 1,2;", "PU +3-4.5.5;", "PP;"}, {"PU 1,2;", "PU +3-4.5.5;", "PD 3 -4.5;PU;"},
         "signs and a second point begin numbers of their own"},
        {{"PU 1 2;", "IN;", "PP;"}, {"PU 1 2;", "IN;", "PD 0 0;PU;"}, "IN sends the pen home"},
        {{"PU 1 2;", "PR;", "IN;", "PU 5 5;", "PP;"}, {"PU 1 2;", "PR;", "IN;", "PU 5 5;", "PD 5 5;PU;"},
         "IN makes the plot absolute"},
        {{"PU 1 2;", "PR;", "DF;", "PU 5 5;", "PP;"}, {"PU 1 2;", "PR;", "DF;", "PU 5 5;", "PD 5 5;PU;"},
         "so does DF, where the pen stays"},
        {{"PU 1016 0;", "AA0", "0", "90;", "PP;"}, {"PU 1016 0;", "AA0", "0", "90;", "PDPU;"},
         "after an arc the pen goes down wherever it stands"},
        {{"PU 1016 0;AR-1016 0 90;PP;"}, {"PU 1016 0;AR-1016 0 90;PDPU;"}, "after AR too"},
        {{"PU 1 2;", "pr;", "pu 5 5;", "pa;", "PP;"}, {"PU 1 2;", "pr;", "pu 5 5;", "pa;", "PD 6 7;PU;"},
         "instructions in lower case move the pen as well"},
        {{"PU 1 2;", "PR;", "PU 1 1;", "LBSPARE\x03;PP;"}, {"PU 1 2;", "PR;", "PU 1 1;", "LBSPARE\x03;PDPU;"},
         "a label's text is no instruction: the PA in SPARE leaves the plot relative"},
        {{"PU 1 2;", "LBPRESS\x03;PU 5 5;", "PA;", "PP;"}, {"PU 1 2;", "LBPRESS\x03;PU 5 5;", "PA;", "PD 5 5;PU;"},
         "the PR in PRESS leaves it absolute"},
        {{"PU 1 2;LBPU 9", "9;PP;TC125;", "PU 8 8\x03;PP;"},
         {"PU 1 2;LBPU 9", "9;PP;TC125;", "PU 8 8\x03;PD 1 2;PU;"},
         "a label runs over records and ;, and nothing in it is rewritten"},
        {{"DT*;", "LBA\x03PR*;PU 5 5;", "PP;"}, {"DT*;", "LBA\x03PR*;PU 5 5;", "PD 5 5;PU;"},
         "DT sets the label's terminator"},
        {{"PU 1 2;PA 3 4LBPA\x03;PP;"}, {"PU 1 2;PA 3 4LBPA\x03;PD 3 4;PU;"},
         "the instructions before a label in one command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new pen per row keeps the mode and label terminator of one row from reaching the next.
        // It has to stay outside the inner loop, or a split command would lose its first half.
        PltPen pen;
        for (size_t i = 0; i < c.records.size(); ++i) EXPECT_EQ(ProcessPltRecord(c.records[i], pen), c.expected[i]);
    }
}

TEST_F(PreprocessPltTest, TheNearestToolWinsTiesGoLow) {
    gParams.ToolDiameter[3] = 0.25f;
    gParams.ToolDiameter[5] = 0.25f;
    gParams.ToolDiameter[1] = 0.5f;
    PltPen pen;
    EXPECT_EQ(ProcessPltRecord("TC250;", pen), "SP 3;");
    EXPECT_EQ(ProcessPltRecord("TC375;", pen), "SP 1;") << "0.5 and 0.25 equally far: the lower number";
    // Clears the fixture's diameter for tool 2 as well, so there is no tool left to choose.
    gParams = {};
    EXPECT_EQ(ProcessPltRecord("TC250;", pen), "TC250;") << "no tool has a diameter";
}

TEST_F(PreprocessPltTest, TheFileIsRewrittenRecordByRecord) {
    // A comma outside quotes ends a record just as a line end does, so PU100,200 is written as two
    // lines. Quotes around a record are dropped, but they keep the comma inside it from splitting.
    folder_.Write("IN.PLT", "IN;SP1;PU100,200;PP;\r\n\"LBhello, world\"\nPD 1 2;\n");
    // The result is -1 for success and 0 for failure.
    EXPECT_EQ(PreprocessPlt(folder_.File("IN.PLT"), folder_.File("~Temp.PLT")), -1);
    // The PP behind the split PU is rewritten with 100 200, so the position is put together across
    // two records.
    EXPECT_EQ(folder_.Read("~Temp.PLT"), "IN;SP1;PU100\r\n200;PD 100 200;PU;\r\nLBhello, world\r\nPD 1 2;\r\n");
    EXPECT_TRUE(screen_.dialogs.Messages().empty());
}

// A label's text is no record: whatever it holds, quotes and commas among
// it, reaches the converter whole, and the plot goes on after its end.
TEST_F(PreprocessPltTest, ALabelsTextPassesWhole) {
    // A hex escape in a C++ string takes in as many hex digits as follow it. Text after \x03 must
    // therefore not begin with a digit or a letter from A to F; these rows go on with P or ;.
    struct Case {
        // In the first row the comma in PU100,100 splits, the one after SIZE does not, and the one
        // in PU200,200 splits again because the terminator has ended the label. In the last row
        // the X between the closing quote and the comma is dropped.
        std::string plot, work;
        const char* why;
    } cases[] = {
        {"IN;SP1;PU100,100;LBSIZE, \"A\"\x03PU200,200;PD300,200;PU;\r\nPU400,400;PD500,400;PU;",
         "IN;SP1;PU100\r\n100;LBSIZE, \"A\"\x03PU200\r\n200;PD300\r\n200;PU;\r\nPU400\r\n400;PD500\r\n400;PU;\r\n",
         "a comma and a quoted word in a label"},
        {"LB, \"A\" ,\" B\",\x03PU1,2;", "LB, \"A\" ,\" B\",\x03PU1\r\n2;\r\n", "blanks and quotes around its commas"},
        {"LBA  ,  B\r\n \"C\"\x03;", "LBA  ,  B\r\n \"C\"\x03;\r\n", "blanks before a comma, and a line end in the text"},
        {"LBA,", "LBA,\r\n", "a comma at the end of the file"},
        {"\"LBA,B\x03PU1\" X,2;", "LBA,B\x03PU1\r\n2;\r\n", "a quoted record that holds a whole label"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        folder_.Write("IN.PLT", c.plot);
        // The rows share one work file, so a successful call must also replace what the row before
        // left there.
        EXPECT_EQ(PreprocessPlt(folder_.File("IN.PLT"), folder_.File("~Temp.PLT")), -1);
        EXPECT_EQ(folder_.Read("~Temp.PLT"), c.work);
    }
}

// An older work file lies in the folder from the start and must still read "old" after the
// failures. The recorded messages are not cleared between the steps, so their count grows from 1
// to 3.
TEST_F(PreprocessPltTest, FailuresAreShownAndLeaveNoPartialWorkFile) {
    folder_.Write("~Temp.PLT", "old\r\n");
    EXPECT_EQ(PreprocessPlt(folder_.File("MISSING.PLT"), folder_.File("~Temp.PLT")), 0);
    ASSERT_EQ(screen_.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen_.dialogs.Messages()[0].text, "Error: 53 - File not found");
    EXPECT_EQ(screen_.dialogs.Messages()[0].title, "Preprocess .PLT File");
    EXPECT_EQ(screen_.dialogs.Messages()[0].style, vbOKOnly + vbExclamation);

    // The first record is good and the second is one character over the limit, so the failure
    // comes after records have already been read.
    folder_.Write("LONG.PLT", "PU1;\r\n" + std::string(kLongestPltRecord + 1, '1') + "\r\n");
    EXPECT_EQ(PreprocessPlt(folder_.File("LONG.PLT"), folder_.File("~Temp.PLT")), 0);
    ASSERT_EQ(screen_.dialogs.Messages().size(), 2u);
    EXPECT_EQ(screen_.dialogs.Messages()[1].text,
              "Error: 75 - A record longer than 1048576 characters in LONG.PLT");
    EXPECT_EQ(folder_.Read("~Temp.PLT"), "old\r\n");

    // A write that fails half-way (a file size limit, which holds for root too).
    folder_.Write("BIG.PLT", std::string(5000, 'P') + "\r\n");
    struct rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered, so the process may raise it again without privileges.
    // BIG.PLT, with its 5002 bytes, has to be written before the limit of 1000 holds.
    struct rlimit small = old;
    small.rlim_cur = 1000;
    // By default SIGXFSZ ends the process. When it is ignored, the write fails with an error
    // instead, and that error can be reported.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int16_t result = PreprocessPlt(folder_.File("BIG.PLT"), folder_.File("~Temp.PLT"));
    // Limit and handler belong to the whole process, so both are put back before the checks;
    // otherwise later writes would run into them.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(screen_.dialogs.Messages().size(), 3u);
    // Only the beginning is compared, which leaves the number and wording of this error open.
    EXPECT_EQ(screen_.dialogs.Messages()[2].text.rfind("Error: ", 0), 0u);
    EXPECT_EQ(folder_.Read("~Temp.PLT"), "old\r\n");
}

}  // namespace
}  // namespace qv::test
