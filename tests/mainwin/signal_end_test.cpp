// A termination signal in the middle of a machine run: the run stops, the
// board drops its move, every output goes off, and the program ends without
// a question, its placement stored and its port closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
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
#include "platform/program_folder.h"
#include "tests/support/program_state.h"
#include "tests/support/wire_checks.h"
#include "tests/support/temp_registry.h"

namespace qv::test {
namespace {

using sim::kX;

class SignalEnd : public MachineRun, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
        gMainWin.Screen = {1920, 1080, 15, 15};
    }
    TempRegistry registry;
};

TEST_P(SignalEnd, MidMoveTheRunStopsTheOutputsGoOffAndNothingIsAsked) {
    gInterp.ProgramTested = 1;
    Program({"M03", "M08", "G01 X5 F10", "G01 X10", "M05"});
    int32_t atSignal = 0;
    clock.OnPump([&] {
        // Half way along the first cut, with the spindle and coolant on.
        if (!gMainWin.SignalEndRequested && Counter(kX) >= 4000) {
            atSignal = Counter(kX);
            EXPECT_EQ(SignalTheProgram(GetParam()), "");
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
    EXPECT_EQ(SignalTheProgram(GetParam()), "");
    EXPECT_EQ(wire.size(), commands);
}

// A signal during a machine run of a program with unsaved changes: the run's
// log stays open until the end has kept the text, so the log says where the
// copy went, before its footer, which counts the run as stopped. The copy is
// the operator's whole program, not the few lines the editor shows during a
// run.
TEST_P(SignalEnd, ARunsLogSaysWhereItsUnsavedTextWentBeforeItCloses) {
    gInterp.ProgramTested = 1;
    folder.Write("PART.CNC", "G00 X0\r\n");
    gMainWin.lblGcodeFile = "PART.CNC";
    const std::vector<std::string> lines = {"M03", "M08", "G01 X5 F10", "G01 X10", "M05", "M02"};
    Program(lines);
    ASSERT_EQ(gInterp.ProgSaved, 0) << "the typed program is unsaved";
    clock.OnPump([&] {
        if (!gMainWin.SignalEndRequested && Counter(kX) >= 4000) {
            EXPECT_EQ(SignalTheProgram(GetParam()), "");
        }
    });
    ::testing::internal::CaptureStderr();
    Run();
    clock.OnPump(nullptr);
    CarryOutShutDown();
    const std::string output = ::testing::internal::GetCapturedStderr();

    std::string typed;
    for (const std::string& line : lines) typed += line + "\r\n";
    const std::string copy = folder.File("PART.CNC.save");
    ASSERT_TRUE(std::filesystem::exists(copy)) << output;
    EXPECT_EQ(folder.Read("PART.CNC.save"), typed) << "the whole program as typed";
    EXPECT_EQ(folder.Read("PART.CNC"), "G00 X0\r\n");
    const std::string log = folder.Read("PART.TIM");
    const size_t start = log.find("Time of Program Start:");
    const size_t note = log.find("kept in " + copy);
    const size_t end = log.find("Time of Completion:");
    ASSERT_NE(start, std::string::npos) << log;
    ASSERT_NE(note, std::string::npos) << log;
    ASSERT_NE(end, std::string::npos) << log;
    EXPECT_LT(start, note);
    EXPECT_LT(note, end) << "the note inside the run's block";
    EXPECT_NE(log.find("Program terminated abnormally.", end), std::string::npos) << log;
    EXPECT_EQ(log.find("Time of Completion:", end + 1), std::string::npos) << "one footer: " << log;
}

// A signal while a run's M01 pause is open: the spindle and the coolant the
// pause took down stay down, and nothing moves: the run has ended, so the
// pause's end brings nothing back.
TEST_P(SignalEnd, InTheM01PauseNothingIsSwitchedOnAgainAndNothingMoves) {
    gInterp.ProgramTested = 1;
    gParams.MachineType = "MILL";
    Program({"G90", "M03", "M08", "M01", "G01 X0.1 F60", "M02"});
    size_t atSignal = 0;
    screen.stopDialog.onShow = [&](StopDialog&) {
        ASSERT_TRUE(Contains({"C1,0"}));  // the spindle ran before the pause
        atSignal = wire.size();
        EXPECT_EQ(SignalTheProgram(GetParam()), "");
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
TEST_P(SignalEnd, DuringAToolChangeNoPromptOpensAndNothingMoves) {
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
        EXPECT_EQ(SignalTheProgram(GetParam()), "");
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
TEST_P(SignalEnd, ASilentBoardGetsItsStopWithoutAQuestion) {
    const std::string kQuestion = "QB710 Communication Error. ";
    struct Case {
        const char* when;
        bool moveToPoint;
    };
    const Case cases[] = {{"idle", false}, {"with the question open", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // The end before closed the port.
        if (!port.IsOpen()) { ASSERT_EQ(port.Open(1), 0); }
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
            EXPECT_EQ(SignalTheProgram(GetParam()), "");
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
        if (c.moveToPoint) { EXPECT_EQ(texts[0].rfind(kQuestion, 0), 0u) << "only the question open before"; }
        ExpectNoMoveAndNothingSwitchedOn(wire, heard);
        ExpectBoardStaysPut();
    }
}

// A signal with program text the operator has not saved: nobody may be there
// to answer the save question, and the program's file may not be replaced
// without their word. The text goes whole to a side copy beside the program
// (an untitled one's to the program folder), the file stays as it was, and
// the program's output, and the run log while one is open, say where. Where
// the copy cannot be written beside the program (its folder gone, or a file
// where the folder should be), it goes to the program folder under the same
// name, and the output says both; only when neither place can be written is
// the text lost, and the output says so. A saved program, or an empty
// untitled one, leaves no copy.
TEST_P(SignalEnd, UnsavedTextIsKeptInASideCopyAndTheProgramsFileIsLeftAsItWas) {
    const std::string onDisk = "G00 X1\r\nM02\r\n";
    const std::string edited = "G00 X1\r\nG01 Y2 F10\r\nM02\r\n";
    struct Case {
        const char* name;
        bool titled;
        const char* text;
        int16_t saved;
        bool atTheExitsQuestion;
        const char* folder;  // where the program's file lies, inside the test's folder
        const char* home;    // the program folder inside the test's folder, "" for the folder itself
        const char* copy;    // where the side copy is expected, "" for none
        const char* said;    // what the output says besides, "" for nothing more
    };
    const Case cases[] = {
        {"a line typed into a program", true, edited.c_str(), 0, false, "", "", "PART.CNC.save", ""},
        {"the signal at the exit's save question", true, edited.c_str(), 0, true, "", "", "PART.CNC.save", ""},
        {"typed text of an untitled program", false, edited.c_str(), 0, false, "", "", "UNTITLED.CNC.save", ""},
        {"a saved program", true, onDisk.c_str(), -1, false, "", "", "", ""},
        {"an empty untitled program", false, "", 0, false, "", "", "", ""},
        {"a program whose folder is gone", true, edited.c_str(), 0, false, "gone/", "", "PART.CNC.save",
         "could not be kept in {}gone/PART.CNC.save"},
        {"a file where the program's folder should be", true, edited.c_str(), 0, false, "FILE/", "",
         "PART.CNC.save", "could not be kept in {}FILE/PART.CNC.save"},
        {"neither beside the program nor in the program folder", true, edited.c_str(), 0, false, "gone/", "FILE",
         "", "nor in {}FILE/PART.CNC.save"},
        {"an untitled program with no program folder to write in", false, edited.c_str(), 0, false, "", "FILE", "",
         "could not be kept in {}FILE/UNTITLED.CNC.save"},
    };
    folder.Write("FILE", "not a folder");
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
        SetProgramFolderOverride(c.home[0] ? folder.File(c.home) : folder.Path());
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
                if (box.text == "Part Program not saved! Do you wish to Save now?") {
                    EXPECT_EQ(SignalTheProgram(GetParam()), "");
                }
            };
            dialogs.Answer(vbCancel);  // the box closed without a choice
            mnuFileExit_Click();
            dialogs.onMessage = nullptr;
        } else {
            EXPECT_EQ(SignalTheProgram(GetParam()), "");
        }
        CarryOutShutDown();
        SetProgramFolderOverride(folder.Path());
        const std::string output = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(folder.Read("PART.CNC"), onDisk) << "the program's file is as it was";
        const std::string copy = c.copy[0] ? folder.File(c.copy) : "";
        if (!copy.empty()) {
            ASSERT_TRUE(std::filesystem::exists(copy)) << output;
            EXPECT_EQ(folder.Read(c.copy), edited) << "the unsaved text, whole";
            EXPECT_NE(output.find("kept in " + copy), std::string::npos) << output;
            EXPECT_NE(folder.Read("PART.TIM").find(copy), std::string::npos) << "the open run log says where";
        }
        std::string said = c.said;
        if (const size_t at = said.find("{}"); at != std::string::npos) said.replace(at, 2, folder.Path() + "/");
        if (!said.empty()) { EXPECT_NE(output.find(said), std::string::npos) << output; }
        const bool lost = c.text == edited && copy.empty();
        EXPECT_EQ(output.find("it is lost") != std::string::npos, lost) << output;
        if (c.text != edited) { EXPECT_EQ(output, ""); }
        // Said of the program's own file only where there is one.
        if (!output.empty()) {
            EXPECT_EQ(output.find(" is as it was") != std::string::npos, c.titled && !c.folder[0]) << output;
        }
        EXPECT_EQ(dialogs.Messages().size(), c.atTheExitsQuestion ? 1u : 0u) << "nothing else was asked";
        std::filesystem::remove(folder.File("PART.TIM"));
    }
}

// The side copy is the file its name says: an operator's file whose name
// differs from the copy's in letter case alone stays as it was, and the
// output names the file written.
TEST_P(SignalEnd, TheSideCopyNeverReplacesAFileNamedLikeItInAnotherCase) {
    const std::string edited = "G00 X1\r\nG01 Y2 F10\r\n";
    struct Case {
        bool titled;
        const char* operators;  // the operator's file beside where the copy goes
        const char* copy;
    } cases[] = {
        {true, "PART.CNC.SAVE", "PART.CNC.save"},
        {true, "part.cnc.save", "PART.CNC.save"},
        {false, "untitled.cnc.save", "UNTITLED.CNC.save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operators);
        ForgetTheSignal();
        gMainWin = MainWinState{};
        gLink.QB710InUse = 0;
        gDisplay.MachineMode = 0;
        for (const char* name : {"PART.CNC.save", "UNTITLED.CNC.save", "PART.CNC.SAVE", "part.cnc.save",
                                 "untitled.cnc.save"})
            std::filesystem::remove(folder.File(name));
        folder.Write("PART.CNC", "G00 X1\r\n");
        folder.Write(c.operators, "the operator's\r\n");
        gInterp.CncFilePath = folder.File("PART.CNC");
        gInterp.ProgTitle = c.titled ? "PART.CNC" : "";
        gMainWin.lblGcodeFile = c.titled ? "PART.CNC" : "<UNTITLED>";
        screen.editor.SetText(edited);
        gInterp.ProgSaved = 0;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SignalTheProgram(GetParam()), "");
        CarryOutShutDown();
        const std::string output = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(folder.Read(c.operators), "the operator's\r\n");
        EXPECT_EQ(folder.Read(c.copy), edited);
        EXPECT_EQ(folder.Read("PART.CNC"), "G00 X1\r\n");
        EXPECT_NE(output.find("kept in " + folder.File(c.copy)), std::string::npos) << output;
    }
}

// A termination or hang-up signal, Ctrl+C or Ctrl+\\ in the terminal that
// started the program: each ends it the same way.
INSTANTIATE_TEST_SUITE_P(EveryEndSignal, SignalEnd, ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace qv::test
