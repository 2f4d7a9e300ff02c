// A machine run with continuous contouring whose board goes silent just as a
// contour buffer is opened: the buffer's opening exchange ("(30") asks
// whether to go on, and No takes the link off line. Once the board listens
// again it reads only the stop and the outputs off of that No: neither the
// command the buffer was opened for (a feed velocity, the torch switched on
// by M08, the move that reopens a full buffer) nor anything after it.
#include <algorithm>
#include <string>
#include <vector>

#include "app/link/packet_link.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "platform/dialogs.h"
#include "tests/interp/machine_run_fixture.h"

namespace qv::test {
namespace {

// The port to the board, whose board stops listening just before the n-th
// "(30" goes out (as a board that was stopped at that moment).
class SilentFromAnOpening : public sim::SimSerialPort {
public:
    using sim::SimSerialPort::SimSerialPort;
    int Output(const std::string& bytes) override {
        if (bytes == FramePacket("(30", 1) && --openingsBefore == 0) Pause();
        return SimSerialPort::Output(bytes);
    }
    int openingsBefore = 0;
};

bool SentOnANo(const std::string& c) {
    const bool outputOff = c.size() == 4 && c[0] == 'C' && c.substr(2) == ",1";
    return c == "Q" || c == "}" || outputOff || (!c.empty() && c[0] == 'F');
}

class OffLineAtAContourOpening : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gParams.UseContinuousContouring = -1;
        gLink.ContourCapacity = 1000;
        silent.SetSettingsText("115200,N,8,1");
        ASSERT_EQ(silent.Open(1), 0);
        gLink.CommPortControl = &silent;
    }
    SilentFromAnOpening silent{board};
};

TEST_F(OffLineAtAContourOpening, NoLetsNothingButItsOwnStopReachTheBoard) {
    struct Case {
        const char* what;
        const char* machineType;
        std::vector<std::string> program;
        int opening;        // the "(30" from which the board is silent
        int32_t capacity;   // the board's contour buffer
    };
    const Case cases[] = {
        {"a feed velocity opens it", "MILL",
         {"G90", "G01 X0.01 F20", "G04 D8", "G01 X0.02 F20", "M02"}, 2, 1000},
        {"M08 on a torch table opens it", "TORCH",
         {"G90", "G01 X0.01 F20", "G04 D3", "M08", "G01 X0.05 Y0.02 F20", "G01 X0.1 F20", "M09", "M02"}, 2, 1000},
        {"a move reopens a full buffer", "MILL",
         {"G90", "G01 X0.01 F20", "G01 X0.02", "G01 X0.03", "G01 X0.04", "G01 X0.05", "M02"}, 2, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gParams.MachineType = c.machineType;
        gLink.ContourCapacity = c.capacity;
        gLink.QB710InUse = 1;
        gLink.ControllerStatus = 4;
        gDisplay.MachineMode = 1;
        gDisplay.GraphicsMode = 0;
        gLink.mContinuousContour = ContinuousContourRec{};
        gLink.ContourActive = 0;
        gMachine.CoolantState = 0;
        gInterp.ProgramTested = 1;
        board.Machine().SetCounter(sim::kX, 0);
        board.Machine().SetCounter(sim::kY, 0);
        gLink.mxpos = gLink.mypos = 0;
        dialogs.Clear();
        dialogs.Answer(vbNo);
        silent.openingsBefore = c.opening;
        Program(c.program);
        Run();
        ASSERT_EQ(silent.openingsBefore, 0) << "the board went silent at the opening";
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const std::string& t) { return t.rfind("QB710 Communication Error. ", 0) == 0; }),
                  1)
            << "one question: " << ::testing::PrintToString(texts);
        EXPECT_EQ(gLink.QB710InUse, 0) << "the link is off line";

        // The board listens again and reads what waited for it.
        silent.Resume();
        board.Advance(clock.MonotonicSeconds());
        const auto opening = std::find(wire.rbegin(), wire.rend(), "(30").base();
        ASSERT_NE(opening, wire.begin());
        const std::vector<std::string> after(opening, wire.end());
        EXPECT_TRUE(std::all_of(after.begin(), after.end(), SentOnANo))
            << "after the No: " << ::testing::PrintToString(after);
        EXPECT_NE(std::find(after.begin(), after.end(), "Q"), after.end()) << "the No's own stop";
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // 1 is off
        ExpectBoardStaysPut();
        // Nothing counts as open or buffered on a link off line.
        EXPECT_EQ(gLink.mContinuousContour.OpenParenIssued, 0);
        EXPECT_EQ(gLink.ContourActive, 0);
        // Nor is the torch shown lit.
        EXPECT_EQ(gMachine.OutputState[2], 0);
        EXPECT_EQ(gMachine.CoolantState, 0);
        if (!silent.IsOpen()) { ASSERT_EQ(silent.Open(1), 0); }
        silent.ResumeWithoutUnheard();
    }
}

}  // namespace
}  // namespace qv::test
