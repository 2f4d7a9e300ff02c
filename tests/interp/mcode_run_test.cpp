// M codes in part programs run through the run loop against the QB710 board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/interp/state.h"
#include "tests/interp/machine_run_fixture.h"
#include "tests/support/recording_prompt_views.h"

namespace qv::test {
namespace {

using sim::kX;
using sim::kY;
using sim::kZ;

// Drives whole programs instead of single blocks, so the order of commands across lines and the
// end of the run can be checked.
class MCodeRun : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gInterp.ProgramTested = 1;
        gParams.MachineType = "mill";
    }
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    int Occurrences(const std::string& text, const std::string& part) const {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(MCodeRun, OutputsAndTheReturnToStartFollowTheProgram) {
    // Start at 0, 0, 0; Z ends above the start, so it comes down last.
    Program({"M08", "G00 X1 Y0.5 Z0.2", "M10", "M25", "M09", "M02"});
    Run();
    EXPECT_EQ(Counter(kX), 0);
    EXPECT_EQ(Counter(kY), 0);
    EXPECT_EQ(Counter(kZ), 0);
    // The QB710 takes the inverted level: on is 0.
    const std::vector<std::string> moves = [&] {
        std::vector<std::string> out;
        for (const auto& c : Motion())
            if (c[0] == 'M' || c[0] == 'C') out.push_back(c);
        return out;
    }();
    // The fields are X, Z, Y, A: X1 Y0.5 Z0.2 becomes 2000, 400, 1000. The return undoes this as Y
    // -1000, X -2000 and last Z -400, between the C3 of M10 and the C2 of M09.
    const std::vector<std::string> expected = {"C2,0",          "M2000,400,1000,0", "C3,0",
                                               "M0,0,-1000,0",  "M-2000,0,0,0",     "M0,-400,0,0",
                                               "C2,1"};
    // Only the beginning is compared, because the end of the run switches outputs off as well. The
    // size must be asserted first, or the range below could run past the end.
    ASSERT_GE(moves.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(moves.begin(), moves.begin() + expected.size()), expected);
    EXPECT_TRUE(Contains(AllOff()));
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

TEST_F(MCodeRun, StopInTheProgramStopEndsTheRunBeforeTheNextLine) {
    Program({"G00 X1", "M00 /Check the part", "G00 X2", "M02"});
    screen.stopDialog.Script({StopAct::Stop});
    Run();
    // Counter 2000 is X1; had the line after the stop run, it would be 4000.
    EXPECT_EQ(Counter(kX), 2000);
    ASSERT_EQ(screen.stopDialog.shown.size(), 1u);
    EXPECT_EQ(screen.stopDialog.shown[0].Label1, "M00 Temporary STOP !");
    EXPECT_EQ(screen.stopDialog.shown[0].lblAdditionalMsg, "Check the part");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_TRUE(Contains(AllOff()));
}

TEST_F(MCodeRun, StartAgainRepeatsTheProgramWithARunLogEntryEachPassUntilStopped) {
    Program({"G91", "G00 X0.5", "M99"});
    // The operator stops the run after the second restart.
    int restarts = 0;
    // A restart is seen as the current line falling back to 0 from a later line. Starting at -1
    // keeps the first pass from counting as one.
    int32_t lastLine = -1;
    clock.OnPump([&] {
        if (gInterp.CurLine == 0 && lastLine > 0 && ++restarts == 2) gInterp.ProgramRunning = 0;
        lastLine = gInterp.CurLine;
    });
    Run();
    EXPECT_EQ(restarts, 2);
    // Each pass adds 0.5, or 1000 steps. Two passes are completed and the third is stopped before
    // its move, yet it has its own start and completion in the log, hence three entries.
    EXPECT_EQ(Counter(kX), 2000);
    const std::string log = folder.Read("PART.TIM");
    EXPECT_EQ(Occurrences(log, "Time of Program Start:"), 3) << log;
    EXPECT_EQ(Occurrences(log, "Time of Completion:"), 3) << log;
}

// The move before the bad line is carried out and the one after it is not, so X stays at 2000.
// PlaceAt brings the counter back to 0 for the second case.
TEST_F(MCodeRun, AnMWithoutItsNumberEndsTheRunWithAMessage) {
    for (const char* bad : {"M", "MX"}) {
        Program({"G00 X1", bad, "G00 X2", "M02"});
        PlaceAt(0, 0, 0);
        dialogs.Clear();
        Run();
        EXPECT_EQ(Counter(kX), 2000) << bad;
        // The message, then the report of a run that did not reach its end.
        ASSERT_EQ(Texts().size(), 2u) << bad;
        EXPECT_EQ(Texts()[0], std::string("The letter M needs the number of its code, as in M03.\r\r") + bad);
        EXPECT_EQ(Texts()[1].rfind("Program stopped.", 0), 0u);
        // A missing number must not be taken for 0, which would open the stop window of M00.
        EXPECT_TRUE(screen.stopDialog.shown.empty()) << bad;
        EXPECT_EQ(gInterp.ProgramRunning, 0);
    }
}

}  // namespace
}  // namespace qv::test
