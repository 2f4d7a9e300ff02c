// Runs in machine mode against the in-process QB710 board.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/config/product.h"
#include "app/config/run_statistics.h"
#include "app/interp/run_loop.h"
#include "app/machine/state.h"
#include "app/vb/vb.h"
#include "platform/dialogs.h"
#include "tests/interp/machine_run_fixture.h"
#include "tests/support/recording_prompt_views.h"

namespace qv::test {
namespace {

using sim::kA;
using sim::kX;
using sim::kY;
using sim::kZ;

const char* const kUntested = "Untested part program should be tested before machining!\rMachine anyway?";

TEST_F(MachineRun, MovesTheBoardAndSwitchesEverythingOffAtTheEnd) {
    Program({"G00 X1 Y0.5", "G01 X2 F60", "M02"});
    Run();
    EXPECT_EQ(Counter(kX), 4000);
    EXPECT_EQ(Counter(kY), 1000);
    const std::vector<std::string> commands = Motion();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), "Q");  // motion left at the controller stops first
    EXPECT_EQ(commands.back(), "Q");
    EXPECT_TRUE(Contains(AllOff()));
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0], kUntested);
    EXPECT_EQ(dialogs.Messages()[0].style, vbYesNo + vbExclamation);
    EXPECT_EQ(dialogs.Messages()[0].title, kAppTitle);
    // The moment spent in the warning counts as waiting.
    EXPECT_GT(gInterp.WaitForUserTime, 0);
    EXPECT_EQ(Texts()[1].rfind("End of Program.\r\n\r\nElapsed Time:  " +
                                   FormatElapsedTime(gConfig.RunEndTime - gConfig.RunStartTime) +
                                   "\r\n\r\nMachining Time:  ",
                               0),
              0u);
    EXPECT_EQ(gInterp.ProgramTested, 1);

    // Tested now: the next run does not ask.
    dialogs.Clear();
    Run();
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(MachineRun, NoToTheUntestedWarningRunsNothing) {
    Program({"G00 X1"});
    dialogs.Answer(vbNo);
    Run();
    EXPECT_EQ(Counter(kX), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{kUntested});
    EXPECT_TRUE(Contains(AllOff()));
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

TEST_F(MachineRun, AClosedLinkEndsTheRunSilently) {
    gLink.QB710InUse = 0;
    Program({"G00 X1"});
    Run();
    EXPECT_TRUE(wire.empty());
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

TEST_F(MachineRun, TheReportSplitsMachiningFromWaiting) {
    gInterp.ProgramTested = 1;
    Program({"G04 D10", "M02"});
    Run(0, 90);
    const int32_t elapsed = gConfig.RunEndTime - gConfig.RunStartTime;
    ASSERT_EQ(elapsed, 100);
    EXPECT_NEAR(gInterp.WaitForUserTime, 10, 0.5);
    EXPECT_EQ(Texts(), std::vector<std::string>{"End of Program.\r\n\r\nElapsed Time:  01:40  (mm:ss)\r\n\r\n"
                                                "Machining Time:  01:30  (mm:ss)\r\n"
                                                "Time Waiting for User:  00:10  (mm:ss)"});
    // The dwell is booked as waiting, the rest of its line to the tool.
    EXPECT_GT(gConfig.RunTimes[1].Seconds, 9.5f);
    EXPECT_EQ(gConfig.RunTimes[1].Code, kRunCodeUserWait);
}

TEST_F(MachineRun, AStoppedMoveEndsTheRunWithoutAReport) {
    gInterp.ProgramTested = 1;
    Program({"G00 X1", "G00 X2", "G00 X3"});
    clock.OnPump([&] {
        if (Counter(kX) >= 2000 && gMotion.MoveStop == 0 && gInterp.CurLine == 1) gMotion.MoveStop = 129;
    });
    Run();
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(Contains(AllOff()));
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

// A run ended by a move that failed (the shield opened, a pause key) has
// told the operator through the move; no end box follows, but its run log
// is ended as any stopped run's is.
TEST_F(MachineRun, ARunEndedByAFailedMoveEndsItsLogAsStopped) {
    const struct {
        const char* how;
        std::function<void()> arrange;
    } cases[] = {
        {"the shield opened",
         [this] {
             clock.OnPump([this] {
                 if (Counter(kX) >= 3000) board.Machine().SetShieldOpen(true, clock.MonotonicSeconds());
             });
         }},
        {"a pause key",
         [this] {
             clock.OnPump([this] {
                 if (Counter(kX) >= 2000 && gMotion.MoveStop == 0 && gInterp.CurLine == 1) gMotion.MoveStop = 129;
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        board = sim::Qb710Board(115200);
        board.SetCommandSink([this](const std::string& command) { wire.push_back(command); });
        PlaceAt(0, 0, 0);
        std::filesystem::remove(folder.File("PART.TIM"));
        dialogs.Clear();
        gInterp.ProgramTested = 1;
        Program({"G01 X1 F60", "G01 X2", "G01 X3"});
        c.arrange();
        Run();
        clock.OnPump(nullptr);
        EXPECT_LT(Counter(kX), 6000);
        EXPECT_TRUE(Contains(AllOff()));
        for (const std::string& text : Texts()) {
            EXPECT_EQ(text.find("End of Program."), std::string::npos);
            EXPECT_EQ(text.find("Program stopped."), std::string::npos);
        }
        const std::string log = folder.Read("PART.TIM");
        EXPECT_EQ(log.rfind("Program Name:  ", 0), 0u);
        const std::string end = " \r\nProgram terminated abnormally.  Times may not be accurate.\r\n \r\n" +
                                std::string(77, '-') + "\r\n \r\n \r\n";
        ASSERT_GT(log.size(), end.size());
        EXPECT_EQ(log.substr(log.size() - end.size()), end);
        EXPECT_NE(log.find("Time of Completion:  "), std::string::npos);
    }
}

// A run stopped before its end, by the operator, an error or a refused
// question, ends through the end processing: everything off, a box saying it
// was stopped, with the times a run to its end shows, a run log footer saying
// the times may not be accurate, and the program no more tested than it was.
// Only a run to its end says "End of Program." and marks the program tested.
TEST_F(MachineRun, AStoppedRunIsReportedAndLoggedAsStopped) {
    using Act = RecordingKeyPauseView::Act;
    const std::string abnormal = "Program terminated abnormally.  Times may not be accurate.\r\n";
    const struct {
        const char* how;
        std::function<void()> arrange;
        const char* head;
        int32_t x;  // where X stands after the run
        int16_t tested;
    } cases[] = {
        {"to its end", [] {}, "End of Program.", 6000, 1},
        {"the toolbar's Stop, which marks the run stopped by the operator",
         [this] {
             clock.OnPump([this] {
                 if (Counter(kX) >= 2000 && gInterp.CurLine == 1) {
                     gInterp.ProgramRunning = 0;
                     gInterp.gProgramCancelled = -1;
                 }
             });
         },
         "Program stopped.", 2000, 0},
        {"the pause dialog's Stop",
         [this] {
             gInterp.SingleStep = 1;
             screen.keyPause.Script({Act::Stop});
         },
         "Program stopped.", 2000, 0},
        {"Stop in the M00 dialog",
         [this] {
             Program({"G00 X1", "G00 X2", "M00", "G00 X3"});
             screen.stopDialog.Script({StopAct::Stop});
         },
         "Program stopped.", 4000, 0},
        {"an M word without its number, refused by the decoder",
         [this] { Program({"G00 X1", "G00 X2", "M", "G00 X3"}); },
         "Program stopped.", 4000, 0},
        {"an error reported inside a block (the error count stops the run)",
         [this] { Program({"G00 X1", "G00 X2", "G28 (N)=1E39", "G00 X3"}); },
         "Program stopped.", 4000, 0},
        {"a call of a label the program does not have",
         [this] { Program({"G00 X1", "G00 X2", "G25 #NOWHERE", "G00 X3"}); },
         "Program stopped.", 4000, 0},
        {"No at the tool change",
         [this] {
             gParams.ToolChangePause = -1;
             gParams.ToolNumberKey = 10;
             Program({"G00 X1", "G00 X2", "M06 T2", "G00 X3"});
             screen.yesNoDialog.Script({YesNoAct::No});
         },
         "Program stopped.", 4000, 0},
        {"No at the pause prompt (a Z below the blank)",
         [this] {
             Program({"G00 X1", "G00 X2", "G00 Z-2", "G00 X3"});
             dialogs.Answer(vbYes);  // machine anyway
             dialogs.Answer(vbNo);   // the cross slide question
         },
         "Program stopped.", 4000, 0},
        {"Cancel at the spindle speed question",
         [this] {
             gParams.MachineType = "mill";
             gParams.SpindleSpeedPause = 1;
             Program({"G00 X1", "G00 X2", "M03", "G00 X3"});
             dialogs.Answer(vbYes);     // machine anyway
             dialogs.Answer(vbCancel);  // "Set spindle motor speed."
         },
         "Program stopped.", 4000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        gParams.SpindleSpeedPause = 0;
        gParams.ToolChangePause = 0;
        gInterp.SingleStep = 0;
        board = sim::Qb710Board(115200);
        board.SetCommandSink([this](const std::string& command) { wire.push_back(command); });
        PlaceAt(0, 0, 0);
        std::filesystem::remove(folder.File("PART.TIM"));
        dialogs.Clear();
        gInterp.ProgramTested = 0;  // the untested warning is answered Yes
        Program({"G00 X1", "G00 X2", "G00 X3"});
        c.arrange();
        Run();
        clock.OnPump(nullptr);
        EXPECT_EQ(Counter(kX), c.x);
        EXPECT_TRUE(Contains(AllOff()));
        // The untested warning first, the end box last (a question the run
        // asked may stand between them).
        ASSERT_GE(Texts().size(), 2u);
        EXPECT_EQ(Texts().front(), kUntested);
        EXPECT_EQ(Texts().back().rfind(std::string(c.head) + "\r\n\r\nElapsed Time:  " +
                                           FormatElapsedTime(gConfig.RunEndTime - gConfig.RunStartTime),
                                       0),
                  0u)
            << Texts().back();
        EXPECT_EQ(dialogs.Messages().back().style, vbOKOnly);
        EXPECT_EQ(gInterp.ProgramTested, c.tested);
        const std::string log = folder.Read("PART.TIM");
        const std::string end = " \r\n" + std::string(77, '-') + "\r\n \r\n \r\n";
        ASSERT_GT(log.size(), end.size());
        EXPECT_EQ(log.substr(log.size() - end.size()), end);
        EXPECT_EQ(log.find(abnormal) != std::string::npos, c.tested == 0);
        if (c.tested == 0) {
            EXPECT_EQ(log.substr(log.size() - end.size() - abnormal.size(), abnormal.size()), abnormal);
        }
    }
}

// The run reads its working copy back, meta lines and all. That is no new
// program: one simulated since it was loaded is not taken for untested again
// by its own "{TESTED}:  NO" line, nor an untested one for tested by a typed
// "{TESTED}:  YES".
TEST_F(MachineRun, TheRunsOwnReloadLeavesTheTestedMark) {
    for (const auto& [tested, line] : {std::pair<int16_t, const char*>{1, "/*  {TESTED}:  NO"},
                                       std::pair<int16_t, const char*>{0, "/*  {TESTED}:  YES"}}) {
        SCOPED_TRACE(line);
        dialogs.Clear();
        dialogs.Answer(vbNo);  // to the untested warning, if it comes
        gInterp.ProgramTested = tested;
        const int32_t x = Counter(kX);
        Program({line, "G91", "G00 X1", "M02"});
        Run();
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), kUntested), tested ? 0 : 1);
        EXPECT_EQ(Counter(kX) - x, tested ? 2000 : 0);
    }
}

// Every way a run ends while the board holds or runs a move drops that move:
// once the operator lets go of every hold and the board runs on far past the
// move's end, nothing has moved and the board holds no move.
TEST_F(MachineRun, ARunThatEndsMidMoveLeavesTheBoardStopped) {
    using Act = RecordingKeyPauseView::Act;
    struct Case {
        const char* name;
        std::vector<std::string> program;
        std::function<void()> midMove;  // once the tool has passed X 0.3
        bool stopInPause;               // the pause dialog comes up and Stop is pressed
    };
    const Case cases[] = {
        {"the shield opens: the move ends with result 51",
         {"G01 X1 F60", "G01 X0"},
         [this] { board.Machine().SetShieldOpen(true, clock.MonotonicSeconds()); },
         false},
        {"the shield opens during an arc the board cuts",
         {"G03 X1 Y0 I0.5 J0 F60", "G01 X0"},
         [this] { board.Machine().SetShieldOpen(true, clock.MonotonicSeconds()); },
         false},
        {"the Stop button asks the run to end", {"G01 X1 F60", "G01 X0"}, [] { gInterp.ProgramRunning = 0; }, false},
        {"the pause dialog's Stop while the board holds for its pause input",
         {"G01 X1 F60", "G01 X0"},
         [this] {
             board.Machine().SetPauseInput(true);
             board.Machine().SetHoldInput(true, clock.MonotonicSeconds());
         },
         true},
        {"the board stops giving usable counter replies",
         {"G01 X1 F60", "G01 X0"},
         [this] {
             for (int i = 0; i < 40; ++i) board.Faults().Aim('E', "Ebroken", 0);
         },
         false},
    };
    gInterp.ProgramTested = 1;
    gParams.UseChords = 0;
    gParams.ChordsPerCircle = 4;
    gParams.UseContinuousContouring = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board = sim::Qb710Board(115200);
        board.SetCommandSink([this](const std::string& command) { wire.push_back(command); });
        PlaceAt(0, 0, 0);
        gInterp.ArcCenterMode = 1;
        dialogs.Clear();
        Program(c.program);
        if (c.stopInPause) screen.keyPause.Script({Act::Stop});
        bool happened = false;
        clock.OnPump([&] {
            if (happened || Counter(kX) < 600) return;
            happened = true;
            c.midMove();
        });
        Run();
        clock.OnPump(nullptr);
        ASSERT_TRUE(happened);
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_LT(Counter(kX), 2000);
        ExpectBoardStaysPut();
    }
}

// An error while a move waits in the open contour buffer ends the run: the
// board must not cut that move (switching the outputs off would otherwise
// close the buffer and set it going). The move before it was cut already.
TEST_F(MachineRun, AnErrorWhileAMoveIsBufferedLeavesItUncut) {
    gInterp.ProgramTested = 1;
    gParams.UseContinuousContouring = -1;
    Program({"G01 X0.5 F60", "G01 Y0.5", "G28 (N)=1E39", "G01 X0"});
    Run();
    ASSERT_GE(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "SetCNCVar ( )\r\n\r\nError #6 :  Overflow");
    EXPECT_TRUE(Contains(AllOff()));
    EXPECT_FALSE(board.Machine().ContourOpen());
    ExpectBoardStaysPut();
    EXPECT_EQ(Counter(kX), 1000);
    EXPECT_EQ(Counter(kY), 0);
}

// A run-time error in machine mode stops the run: no further cut.
TEST_F(MachineRun, ARunTimeErrorStopsTheRun) {
    gInterp.ProgramTested = 1;
    Program({"G00 X1", "G00 X2 L99999999999", "G00 X3"});
    Run();
    EXPECT_EQ(Counter(kX), 2000);
    ASSERT_GE(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "DecodeNC ( )\r\n\r\nError #6 :  Overflow");
    EXPECT_TRUE(Contains(AllOff()));
}

// An error reported by any routine a block calls (here the assignment's
// value is beyond a single) stops a machine run at that block.
TEST_F(MachineRun, AnErrorInsideABlockStopsTheRun) {
    gInterp.ProgramTested = 1;
    Program({"G28 (N)=2", "G28 (N)=1E39", "G00 X(N)"});
    Run();
    EXPECT_EQ(Counter(kX), 0);
    ASSERT_GE(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "SetCNCVar ( )\r\n\r\nError #6 :  Overflow");
    EXPECT_EQ(gInterp.CurLine, 2);
    EXPECT_TRUE(Contains(AllOff()));
}

// The block words start from the work position (machine + offset), so a
// first incremental move goes from where the tool really is.
TEST_F(MachineRun, BlockWordsStartFromTheWorkPosition) {
    gInterp.ProgramTested = 1;
    board.Machine().SetCounter(kX, 2000);
    gLink.mxpos = 1;
    gLink.XOffset = 0.5f;
    Program({"G91", "G00 X1"});
    Run();
    EXPECT_EQ(Counter(kX), 4000);  // work 1.5 -> 2.5, machine 1 -> 2
}

// A spindle turned by the A motor: each S word turns the motor by the
// difference to the speed set before.
TEST_F(MachineRun, SpindleSpeedWordsTurnTheAxis4Motor) {
    gInterp.ProgramTested = 1;
    gParams.Axis4Type = 2;
    gParams.StepsPerDegRPM = 2;
    dialogs.Answer(vbCancel);  // no spindle reset at the start
    Program({"G01 X0.1 F60", "S1200", "S1000", "M02"});
    Run();
    std::vector<std::string> spindleTurns;
    for (const std::string& c : wire)
        if (c.rfind("M0,0,0,", 0) == 0) spindleTurns.push_back(c);
    EXPECT_EQ(spindleTurns, (std::vector<std::string>{"M0,0,0,2400", "M0,0,0,-400"}));
    EXPECT_EQ(gInterp.SWordValue, 1000);
    ASSERT_GE(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "Resetting spindle speed to zero.\rPress <OK> to continue or <CANCEL> to quit!");
    // The run's end switches the spindle off.
    EXPECT_EQ(gMachine.SpindleSpeed, 0);
}

// With no move made since start-up there is no rate of a last move: the
// potentiometer's reset at the run's start and the S word turn the A motor
// at the rapid rate, never at a rate of 0, which the board refuses with a
// parameter error (and the turn would then go at whatever rate it last took).
TEST_F(MachineRun, TheAxis4SpindleTurnsAtARateTheBoardTakesBeforeAnyMove) {
    gInterp.ProgramTested = 1;
    gParams.Axis4Type = 2;
    gParams.StepsPerDegRPM = 2;
    gParams.HomeSpeedPotSteps = -4000;
    gMotion.Axis4SpindleRate = 0;
    dialogs.Answer(vbOK);  // the spindle reset at the start
    Program({"G90", "G60", "S100", "M02"});
    Run();
    std::vector<std::string> turns;
    for (const std::string& c : Motion())
        if (c[0] == 'V' || c.rfind("M0,0,0,", 0) == 0) turns.push_back(c);
    EXPECT_EQ(turns, (std::vector<std::string>{"V20000", "M0,0,0,-4000", "V20000", "M0,0,0,200"}));
    // No parameter error, nor the communication question after it.
    ASSERT_EQ(Texts().size(), 2u) << Texts()[1];
    EXPECT_EQ(Texts()[0], "Resetting spindle speed to zero.\rPress <OK> to continue or <CANCEL> to quit!");
    EXPECT_EQ(Texts()[1].rfind("End of Program.", 0), 0u) << Texts()[1];
}

// The return-to-start question at the start of a run: asked when the tool is
// a step or more away, never when it stands at its start.
TEST_F(MachineRun, ReturnToStartQuestionBeforeTheRun) {
    const char* const question = "Tool not at start. Auto return to start?";
    const struct {
        float x;  // machine X before the run; one step is 0.0005
        int answer;
        bool asked;
        bool runs;
    } cases[] = {
        {0, vbCancel, false, true},
        {0.0005f, vbNo, true, true},
        {0.0005f, vbCancel, true, false},
    };
    gParams.ReturnToStartPrompt = -1;
    gInterp.ProgramTested = 1;
    for (const auto& c : cases) {
        gLink.mxpos = c.x;
        dialogs.Clear();
        dialogs.Answer(c.answer);
        Program({"G91", "G00 Y1", "M02"});
        const int32_t y = Counter(kY);
        Run();
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(!texts.empty() && texts[0] == question, c.asked) << c.x;
        if (c.asked) {
            EXPECT_EQ(dialogs.Messages()[0].style, vbYesNoCancel + vbQuestion);
            EXPECT_EQ(dialogs.Messages()[0].title, kSystemMessage);
        }
        EXPECT_EQ(Counter(kY) - y, c.runs ? 2000 : 0) << c.x;
        EXPECT_EQ(gInterp.ProgramRunning, 0);
    }
}

// Every run starts in rapid mode: a canned cycle or a feed that the run
// before ended in must not carry into a first block that only positions.
TEST_F(MachineRun, EachRunStartsInRapidModeWhateverTheLastRunLeft) {
    const struct {
        const char* lastRunEndsIn;
        std::vector<std::string> program;
    } cases[] = {
        {"a drilling cycle", {"X0.5 Y0.5", "G90", "G00 Z0.1", "G81 X1 Y1 Z-0.2 F600", "M02"}},
        {"a feed move", {"X0.5 Y0.5", "G90", "G01 X1 Y1 Z0.1 F6", "M02"}},
    };
    gInterp.ProgramTested = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastRunEndsIn);
        PlaceAt(0, 0, 0);
        Program(c.program);
        Run();
        ASSERT_EQ(Counter(kX), 2000);
        ASSERT_EQ(Counter(kZ), 200);

        // The second run's first line, seen from the board.
        size_t firstLineFrom = 0, firstLineTo = 0;
        int32_t zLowest = Counter(kZ);
        clock.OnPump([&] {
            if (gInterp.CurLine == 1) {
                if (firstLineFrom == 0) firstLineFrom = wire.size();
                firstLineTo = wire.size();
                zLowest = std::min(zLowest, Counter(kZ));
            }
        });
        Run();
        clock.OnPump(nullptr);
        EXPECT_EQ(zLowest, 200);  // no plunge
        std::vector<std::string> firstLine;
        for (size_t i = firstLineFrom; i < firstLineTo && i < wire.size(); ++i)
            if (!wire[i].empty() && (wire[i][0] == 'V' || wire[i][0] == 'M')) firstLine.push_back(wire[i]);
        // One move at the rapid rate.
        EXPECT_EQ(firstLine, (std::vector<std::string>{"V20000", "M-1000,0,-1000,0"}));
    }
}

// Contouring is there to save time: with it on, a program of isolated moves
// and short contours takes the board no longer than with it off, cuts the
// same moves, and opens no buffer that holds no move.
TEST_F(MachineRun, ContouringOnTakesNoLongerThanOff) {
    struct Case {
        const char* what;
        std::vector<std::string> program;
    } cases[] = {
        {"squares between lone Z moves, in nested subroutines",
         {"G90", "G00 X0 Y0 Z0.1", "G25 #ROW", "G25 #ROW", "G90", "G00 Z0.5", "M02", "#ROW", "G91", "G01 Z-0.05 F600",
          "G25 #SQUARE", "G01 Z0.05", "G01 Z-0.05", "G25 #SQUARE", "G01 Z0.05", "M17", "#SQUARE", "G01 X0.1 F600",
          "G01 Y0.1", "G01 X-0.1", "G01 Y-0.1", "G00 Y0.05", "M17"}},
        {"pecked holes", {"G90", "G00 X0 Y0 Z0.1", "G83 X0.5 Y0 Z-0.3 K0.1 F60", "G83 X1 Y0 Z-0.3 K0.1 F60", "G80",
                          "G00 Z0.5", "M02"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gInterp.ProgramTested = 1;
        gLink.ContourCapacity = 1000;
        Program(c.program);
        std::vector<std::string> moves[2];
        std::vector<int32_t> end[2];
        double seconds[2] = {};
        for (const bool contouring : {false, true}) {
            PlaceAt(0, 0, 0);
            gParams.UseContinuousContouring = contouring ? -1 : 0;
            const double before = clock.Elapsed();
            Run();
            seconds[contouring] = clock.Elapsed() - before;
            moves[contouring] = Moves();
            end[contouring] = {Counter(kX), Counter(kY), Counter(kZ)};
            ASSERT_FALSE(Texts().empty());
            EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
            dialogs.Clear();
        }
        EXPECT_EQ(moves[1], moves[0]);
        EXPECT_EQ(end[1], end[0]);
        // (A millisecond for the clock's sums.)
        EXPECT_LE(seconds[1], seconds[0] + 0.001) << "on " << seconds[1] << " s, off " << seconds[0] << " s";
        // The contouring run's buffers each hold a move.
        bool open = false, moveInIt = false;
        for (const std::string& command : wire) {
            if (command == "(30") {
                open = true;
                moveInIt = false;
            } else if (command == ")" && open) {
                EXPECT_TRUE(moveInIt) << "an empty buffer";
                open = false;
            } else if (command[0] == 'M') {
                moveInIt = true;
            }
        }
    }
}

}  // namespace
}  // namespace qv::test
