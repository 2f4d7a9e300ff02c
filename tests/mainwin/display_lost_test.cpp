// The display goes away under the program (its X server ended, the
// connection to it broke). The window system can run nothing from then on,
// so the program's end runs at once, with the loops still on the stack that
// will never return: the board stops what it does, every output goes off,
// unsaved text is kept and a run's log is closed, and nothing is shown. The
// checks are made as the end returns, where the real program's process ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/manual/held_input.h"
#include "app/manual/qb710_jog_window.h"
#include "app/manual/state.h"
#include "app/screen.h"
#include "platform/keys.h"
#include "tests/interp/machine_run_fixture.h"
#include "tests/manual/jog_fixture.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_registry.h"
#include "tests/support/wire_checks.h"

namespace qv::test {
namespace {

using sim::kX;

// What the recording screen had seen when the display went away.
struct Shown {
    size_t shellCalls = 0, boxes = 0;
};

void ExpectTheStopFirstThenEveryOutputOff(const std::vector<std::string>& after) {
    ASSERT_FALSE(after.empty());
    const size_t first = after[0] == "}" ? 1 : 0;
    ASSERT_LT(first, after.size());
    EXPECT_EQ(after[first], "Q") << "the stop first: " << ::testing::PrintToString(after);
    const std::vector<std::string> off = {"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"};
    EXPECT_NE(std::search(after.begin(), after.end(), off.begin(), off.end()), after.end()) << "every output off";
}

class DisplayLost : public MachineRun {
protected:
    TempRegistry registry;
};

// Half way along a cut with the spindle and coolant on, the program's text
// typed and not saved: the board drops the contour and switches everything
// off, the operator's whole program (not the lines the editor shows during
// the run) lands in its side copy, the run's log says where before its
// footer, the port is closed and the placement stored, and no box or window
// is asked for.
TEST_F(DisplayLost, TheBoardStopsTheOutputsGoOffTheTextIsKeptAndTheLogCloses) {
    gInterp.ProgramTested = 1;
    gMainWin.lblGcodeFile = "PART.CNC";
    folder.Write("PART.CNC", "G00 X0\r\n");
    const std::vector<std::string> lines = {"M03", "M08", "G01 X5 F10", "G01 X10", "M05", "M02"};
    Program(lines);
    size_t atLoss = 0;
    Shown before;
    std::string copyThen, logThen;
    int32_t linkThen = -1;
    bool placementThen = false;
    clock.OnPump([&] {
        if (atLoss > 0 || Counter(kX) < 4000) return;
        atLoss = wire.size();
        before = {screen.shell.calls.size(), dialogs.Messages().size()};
        ::testing::internal::CaptureStderr();
        EndOnDisplayLost();
        ::testing::internal::GetCapturedStderr();
        // Where the real program's process ends.
        copyThen = std::filesystem::exists(folder.File("PART.CNC.save")) ? folder.Read("PART.CNC.save") : "";
        logThen = folder.Read("PART.TIM");
        linkThen = gLink.QB710InUse;
        placementThen = registry.Stored("Top").has_value();
    });
    Run();
    clock.OnPump(nullptr);

    ASSERT_GT(atLoss, 0u) << "the display went away during the cut";
    ExpectTheStopFirstThenEveryOutputOff({wire.begin() + static_cast<long>(atLoss), wire.end()});
    ExpectNoMoveAndNothingSwitchedOn(wire, atLoss);
    ExpectBoardStaysPut();
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // inverted: 1 is off

    std::string typed;
    for (const std::string& line : lines) typed += line + "\r\n";
    EXPECT_EQ(copyThen, typed) << "the whole program as typed";
    EXPECT_EQ(folder.Read("PART.CNC"), "G00 X0\r\n");
    const size_t note = logThen.find("kept in " + folder.File("PART.CNC.save"));
    const size_t end = logThen.find("Time of Completion:");
    ASSERT_NE(note, std::string::npos) << logThen;
    ASSERT_NE(end, std::string::npos) << "the run's log closed: " << logThen;
    EXPECT_LT(note, end);
    EXPECT_NE(logThen.find("Program terminated abnormally.", end), std::string::npos) << logThen;
    EXPECT_EQ(linkThen, 0) << "the port closed";
    EXPECT_TRUE(placementThen);
    EXPECT_TRUE(gMainWin.QuitRequested);

    EXPECT_EQ(screen.shell.calls.size(), before.shellCalls) << "a window was asked for after the display went";
    EXPECT_EQ(dialogs.Messages().size(), before.boxes) << dialogs.LastMessageText();
}

// Idle in machine mode with typed text, the exit's save question open: the
// text lands in its side copy, every output goes off and the port closes,
// and nothing more is asked.
TEST_F(DisplayLost, AtTheExitsSaveQuestionTheTextIsKept) {
    gMainWin.lblGcodeFile = "PART.CNC";
    folder.Write("PART.CNC", "G00 X0\r\n");
    Program({"G00 X1", "M02"});
    std::string copyThen;
    size_t atLoss = 0, boxesThen = 0;
    int32_t linkThen = -1;
    dialogs.onMessage = [&](const RecordedBox& box) {
        if (box.text != "Part Program not saved! Do you wish to Save now?" || atLoss > 0) return;
        atLoss = wire.size();
        ::testing::internal::CaptureStderr();
        EndOnDisplayLost();
        ::testing::internal::GetCapturedStderr();
        copyThen = std::filesystem::exists(folder.File("PART.CNC.save")) ? folder.Read("PART.CNC.save") : "";
        boxesThen = dialogs.Messages().size();
        linkThen = gLink.QB710InUse;
    };
    dialogs.Answer(vbCancel);
    mnuFileExit_Click();
    dialogs.onMessage = nullptr;

    ASSERT_GT(atLoss, 0u) << "the question was asked";
    EXPECT_EQ(copyThen, "G00 X1\r\nM02\r\n");
    EXPECT_EQ(folder.Read("PART.CNC"), "G00 X0\r\n");
    EXPECT_EQ(boxesThen, 1u) << dialogs.LastMessageText();
    EXPECT_EQ(linkThen, 0) << "the port closed";
    const std::vector<std::string> off = AllOff();
    EXPECT_NE(std::search(wire.begin() + static_cast<long>(atLoss), wire.end(), off.begin(), off.end()), wire.end());
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // inverted: 1 is off
}

class DisplayLostInAJog : public JogFixture {
protected:
    void SetUp() override {
        JogFixture::SetUp();
        gManual.jog = JogMemory{};
        gManual.qb710Jog = Qb710JogWindow{};
        KeypadSixJogsX();
    }
    void TearDown() override {
        clock.OnPump({});
        ReleaseHeldKeysAndButtons();
        ForgetTheSignal();
        JogFixture::TearDown();
    }
    TempRegistry registry;
};

// A held jog key in the jog window, the spindle on: the jog, which would run
// on to its far end, stops at once and everything goes off.
TEST_F(DisplayLostInAJog, TheHeldJogStopsAndTheOutputsGoOff) {
    SendAndGet("C1,0");
    gMachine.OutputState[1] = 1;
    gMachine.SpindleState = 1;
    ASSERT_TRUE(LoadQb710Jog());
    size_t atLoss = 0;
    Shown before;
    clock.OnPump([&] {
        if (atLoss > 0 || Counter(kX) < 2000) return;
        atLoss = Sent().size();
        before = {screen.shell.calls.size(), screen.dialogs.Messages().size()};
        EndOnDisplayLost();
    });
    SetKeyState(102, kKeyDown);
    Qb710JogKeyDown(102, 0);
    clock.OnPump({});

    ASSERT_GT(atLoss, 0u) << "the display went away during the jog";
    ExpectTheStopFirstThenEveryOutputOff(MovesSince(atLoss));
    ExpectNoMoveAndNothingSwitchedOn(Sent(), atLoss);
    ExpectBoardStaysPut();
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // 1 is off
    EXPECT_EQ(screen.shell.calls.size(), before.shellCalls);
    EXPECT_EQ(screen.dialogs.Messages().size(), before.boxes);
}

}  // namespace
}  // namespace qv::test
