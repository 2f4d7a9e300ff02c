// A termination signal in the middle of a machine run: the run stops, the
// board drops its move, every output goes off, and the program ends without
// a question, its placement stored and its port closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/shell.h"
#include "app/mainwin/shutdown.h"
#include "app/config/state.h"
#include "app/mainwin/state.h"
#include "app/manual/move_to_point.h"
#include "app/manual/state.h"
#include "app/prompts/stop_dialog.h"
#include "tests/interp/machine_run_fixture.h"
#include "tests/support/wire_checks.h"
#include "tests/support/temp_registry.h"

namespace qv::test {
namespace {

using sim::kX;

class SignalEnd : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
        gMainWin.Screen = {1920, 1080, 15, 15};
    }
    TempRegistry registry;
};

TEST_F(SignalEnd, MidMoveTheRunStopsTheOutputsGoOffAndNothingIsAsked) {
    gInterp.ProgramTested = 1;
    Program({"M03", "M08", "G01 X5 F10", "G01 X10", "M05"});
    int32_t atSignal = 0;
    clock.OnPump([&] {
        // Half way along the first cut, with the spindle and coolant on.
        if (!gMainWin.SignalEndRequested && Counter(kX) >= 4000) {
            atSignal = Counter(kX);
            EndOnSignal();
        }
    });
    Run();
    ASSERT_TRUE(gMainWin.SignalEndRequested);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_TRUE(gMainWin.QuitRequested);
    // The outputs went off before the program's loops had even returned.
    EXPECT_TRUE(Contains(AllOff()));

    // The rest of the end, once the loops have returned.
    CarryOutShutDown();
    EXPECT_TRUE(dialogs.Messages().empty());  // no report, no question
    EXPECT_EQ(gLink.QB710InUse, 0);           // the port is closed
    EXPECT_TRUE(registry.Stored("Top").has_value());
    EXPECT_EQ(screen.shell.calls, (std::vector<std::string>{"UnloadAllForms[ ]", "UnloadMainWindow"}));

    // The board, left to run on well past the cut's end, holds no move.
    const int32_t stoppedAt = Counter(kX);
    EXPECT_LT(stoppedAt, 10000);
    EXPECT_GE(stoppedAt, atSignal);
    board.Machine().Advance(clock.MonotonicSeconds() + 60);
    EXPECT_FALSE(board.Machine().Moving());
    EXPECT_EQ(Counter(kX), stoppedAt);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // inverted: 1 is off

    // A second signal changes nothing.
    const size_t commands = wire.size();
    EndOnSignal();
    EXPECT_EQ(wire.size(), commands);
}

// A signal while a run's M01 pause is open: the spindle and the coolant the
// pause took down stay down, and nothing moves: the run has ended, so the
// pause's end brings nothing back.
TEST_F(SignalEnd, InTheM01PauseNothingIsSwitchedOnAgainAndNothingMoves) {
    gInterp.ProgramTested = 1;
    gParams.MachineType = "MILL";
    Program({"G90", "M03", "M08", "M01", "G01 X0.1 F60", "M02"});
    size_t atSignal = 0;
    screen.stopDialog.onShow = [&](StopDialog&) {
        ASSERT_TRUE(Contains({"C1,0"}));  // the spindle ran before the pause
        atSignal = wire.size();
        EndOnSignal();
    };
    Run();
    screen.stopDialog.onShow = nullptr;
    ASSERT_GT(atSignal, 0u);
    ExpectNoMoveAndNothingSwitchedOn(wire, atSignal);
    EXPECT_EQ(Counter(kX), 0);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // inverted: 1 is off
}

// A signal during a tool change's lift, with the tool-change pause on: the
// run stops and its tool change asks nothing, its prompt included, and
// nothing moves or switches on afterwards.
TEST_F(SignalEnd, DuringAToolChangeNoPromptOpensAndNothingMoves) {
    gInterp.ProgramTested = 1;
    gParams.MachineType = "MILL";
    gParams.ToolChangePause = -1;
    gParams.ToolNumberKey = 2;
    gParams.ToolChgClearance = 1.5f;
    gParams.ToolLength[2] = -1.5f;
    gParams.ToolXOffset[2] = 0.125f;
    gParams.ToolYOffset[2] = -0.0625f;
    gParams.DelayOff[1] = 1;
    gMachine.CurrentTool = 1;
    Program({"G90", "M03", "G01 X0.3 F300", "M06 T2", "G01 X0.6 F300", "M05", "M02"});
    size_t atSignal = 0;
    clock.OnPump([&] {
        // Z on its way up by the clearance to the change position.
        if (gMainWin.SignalEndRequested || std::find(wire.begin(), wire.end(), "M0,3000,0,0") == wire.end()) return;
        atSignal = wire.size();
        EndOnSignal();
    });
    Run();
    clock.OnPump(nullptr);

    ASSERT_GT(atSignal, 0u) << "the signal came during the lift";
    EXPECT_TRUE(screen.yesNoDialog.shown.empty()) << "the tool change prompt opened after the signal";
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front().text;
    ExpectNoMoveAndNothingSwitchedOn(wire, atSignal);
    ExpectBoardStaysPut();
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // inverted: 1 is off
}

// A signal while the board is silent, the program idle in machine mode or
// already asking whether to go on with a board that does not answer (a Move
// To Point's speed went unanswered): the signal asks nothing more and waits
// only briefly, and its stop is written for the board to read when it
// listens again. The end then asks nothing either. The board, reading late,
// stops with every output off and moves no more.
TEST_F(SignalEnd, ASilentBoardGetsItsStopWithoutAQuestion) {
    const std::string kQuestion = "QB710 Communication Error. ";
    struct Case {
        const char* when;
        bool moveToPoint;
    };
    const Case cases[] = {{"idle", false}, {"with the question open", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // The end before closed the port.
        if (!port.IsOpen()) ASSERT_EQ(port.Open(1), 0);
        gLink.CommPortControl = &port;
        gLink.QB710InUse = 1;
        gDisplay.MachineMode = 1;
        gMainWin = MainWinState{};
        gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
        gMainWin.Screen = {1920, 1080, 15, 15};
        gLink.BoardSilent = 0;
        gInterp.ProgramRunning = 0;
        dialogs.Clear();
        for (int n = 1; n <= 8; ++n) SendAndGet("C" + std::to_string(n) + ",0");
        port.Pause();
        const size_t written = port.Written().size();
        double signalTook = -1;
        int32_t linkAfterSignal = 0;
        const auto signal = [&] {
            const double before = clock.Elapsed();
            EndOnSignal();
            signalTook = clock.Elapsed() - before;
            linkAfterSignal = gLink.QB710InUse;
        };
        if (c.moveToPoint) {
            // The question the silence raises: the signal comes while it is
            // open, and the window system then closes it (No).
            dialogs.onMessage = [&](const RecordedBox& box) {
                if (box.text.rfind(kQuestion, 0) == 0) signal();
            };
            dialogs.Answer(vbNo);
            gMotion.SpecialOp = 2;
            LoadMove2Point();
            Move2PointActivate();
            gManual.move2Point.txtXdist = "2";
            Move2PointAccept();
            dialogs.onMessage = nullptr;
        } else {
            signal();
        }
        ASSERT_TRUE(gMainWin.SignalEndRequested);
        EXPECT_TRUE(gMainWin.QuitRequested);
        // An exchange that may ask waits 5 s for its answer before it does.
        EXPECT_LT(signalTook, 5) << "the signal's stop waited on the board as for an answer";
        EXPECT_EQ(linkAfterSignal, 1) << "the link went off line: a question was answered";
        EXPECT_TRUE(WroteInOrder(written, AllOff())) << "the stop is on the line";

        // The board listens again and reads what waited for it; then the
        // end is finished.
        const size_t heard = wire.size();
        port.Resume();
        board.Advance(clock.MonotonicSeconds());
        CarryOutShutDown();
        const std::vector<std::string> texts = Texts();
        ASSERT_EQ(texts.size(), c.moveToPoint ? 1u : 0u) << ::testing::PrintToString(texts);
        if (c.moveToPoint) EXPECT_EQ(texts[0].rfind(kQuestion, 0), 0u) << "only the question open before";
        ExpectNoMoveAndNothingSwitchedOn(wire, heard);
        ExpectBoardStaysPut();
    }
}

// A signal with program text the operator has not saved: nobody may be there
// to answer the save question, and the program's file may not be replaced
// without their word. The text goes whole to a side copy beside the program
// (an untitled one's to the program folder), the file stays as it was, and
// the program's output, and the run log while one is open, say where. A
// saved program, or an empty untitled one, leaves no copy.
TEST_F(SignalEnd, UnsavedTextIsKeptInASideCopyAndTheProgramsFileIsLeftAsItWas) {
    const std::string onDisk = "G00 X1\r\nM02\r\n";
    const std::string edited = "G00 X1\r\nG01 Y2 F10\r\nM02\r\n";
    struct Case {
        const char* name;
        bool titled;
        const char* text;
        int16_t saved;
        bool atTheExitsQuestion;
        const char* folder;  // where the program's file lies, inside the program folder
        const char* copy;    // the side copy expected, "" for none
        bool written;
    };
    const Case cases[] = {
        {"a line typed into a program", true, edited.c_str(), 0, false, "", "PART.CNC.save", true},
        {"the signal at the exit's save question", true, edited.c_str(), 0, true, "", "PART.CNC.save", true},
        {"typed text of an untitled program", false, edited.c_str(), 0, false, "", "UNTITLED.CNC.save", true},
        {"a saved program", true, onDisk.c_str(), -1, false, "", "", false},
        {"an empty untitled program", false, "", 0, false, "", "", false},
        {"a program whose folder is gone", true, edited.c_str(), 0, false, "gone/", "gone/PART.CNC.save", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetTheSignal();
        gMainWin = MainWinState{};
        gLink.QB710InUse = 0;
        gDisplay.MachineMode = 0;
        dialogs.Clear();
        std::filesystem::remove(folder.File("PART.CNC.save"));
        std::filesystem::remove(folder.File("UNTITLED.CNC.save"));
        folder.Write("PART.CNC", onDisk);
        gInterp.CncFilePath = folder.File(std::string(c.folder) + "PART.CNC");
        gInterp.ProgTitle = c.titled ? "PART.CNC" : "";
        gMainWin.lblGcodeFile = c.titled ? "PART.CNC" : "<UNTITLED>";
        gInterp.RunLogName = folder.File("PART.TIM");
        gConfig.RunLogOpen = -1;  // a machine run's block still open
        screen.editor.SetText(c.text);
        gInterp.ProgSaved = c.saved;

        ::testing::internal::CaptureStderr();
        if (c.atTheExitsQuestion) {
            dialogs.onMessage = [](const RecordedBox& box) {
                if (box.text == "Part Program not saved! Do you wish to Save now?") EndOnSignal();
            };
            dialogs.Answer(vbCancel);  // the box closed without a choice
            mnuFileExit_Click();
            dialogs.onMessage = nullptr;
        } else {
            EndOnSignal();
        }
        CarryOutShutDown();
        const std::string output = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(folder.Read("PART.CNC"), onDisk) << "the program's file is as it was";
        const std::string copy = c.copy[0] ? folder.File(c.copy) : "";
        EXPECT_EQ(!copy.empty() && std::filesystem::exists(copy), c.written);
        if (c.written) EXPECT_EQ(folder.Read(c.copy), edited) << "the unsaved text, whole";
        if (copy.empty()) {
            EXPECT_EQ(output, "");
        } else {
            EXPECT_NE(output.find(copy), std::string::npos) << output;
            EXPECT_NE(folder.Read("PART.TIM").find(copy), std::string::npos) << "the open run log says where";
        }
        EXPECT_EQ(dialogs.Messages().size(), c.atTheExitsQuestion ? 1u : 0u) << "nothing else was asked";
        std::filesystem::remove(folder.File("PART.TIM"));
    }
}

}  // namespace
}  // namespace qv::test
