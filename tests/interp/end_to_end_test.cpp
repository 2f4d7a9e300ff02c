// The sample programs of examples/ run end to end: loaded from their files,
// in machine mode against the QB710 board simulator over a real
// pseudo-terminal (the board serves the other side from a thread, on real
// time), and in graphic mode on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <functional>
#include <mutex>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/config/run_statistics.h"
#include "app/config/setup_file.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/run_loop.h"
#include "app/interp/state.h"
#include "app/link/controller_startup.h"
#include "app/link/qb710_startup.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/display_modes.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/machine_commands.h"
#include "app/mainwin/run_commands.h"
#include "app/mainwin/state.h"
#include "app/mainwin/toolbar_commands.h"
#include "app/program/program_loader.h"
#include "app/program/program_store.h"
#include "app/program/run_state.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "sim/pty_server.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

const std::string kExamples = std::string(QV_TEST_DATA_DIR) + "/../examples/";
// The tool-up line, and the depth colours (64, 255 - S, 128) of the cuts in
// the setup's 0.75-high blank, S = 128 x depth / 0.75 rounded.
constexpr int32_t kUp = RGB(0, 255, 0);
constexpr int32_t kDepth(int shade) { return RGB(64, 255 - shade, 128); }

// The run ended with its end-of-program report.
bool EndsWithReport(const std::vector<std::string>& texts) {
    return !texts.empty() && texts.back().rfind("End of Program.\r\n\r\nElapsed Time:  ", 0) == 0;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ASSERT_TRUE(LoadSetupFile(kExamples + "QB710-COM1.qvs"));
        gDisplay.mnuRunCheckSyntax = -1;
        gInterp.ProgramTested = 1;
    }
    void TearDown() override {
        running = false;
        if (thread.joinable()) thread.join();
        if (gLink.QB710InUse != 0) CloseControllerPort();
        ResetProgramState();
        ::unsetenv("QVKWN_COM1");
    }

    // The board on the setup's port 1, started as the program starts it, the
    // tool at its start position.
    void StartBoard() {
        board = std::make_unique<sim::Qb710Board>(115200);
        server = std::make_unique<sim::PtyServer>(*board);
        std::string error;
        ASSERT_TRUE(server->Open(&error)) << error;
        board->SetCommandSink([this](const std::string& c) { wire.push_back(c); });
        ::setenv("QVKWN_COM1", server->SlavePath().c_str(), 1);
        running = true;
        thread = std::thread([this] {
            while (running) server->Poll(5);
        });
        gLink.ControllerStatus = InitControllerCard(gParams.ControllerType, 0);
        ASSERT_EQ(gLink.ControllerStatus, 4);
        {
            std::lock_guard<std::mutex> lock(server->Mutex());
            board->Machine().SetCounter(sim::kZ, 8000);  // Z 0.5: the start position
        }
        gLink.mzpos = 0.5f;
        gDisplay.MachineMode = 1;
        // Feeds are not cut down by the setup's ramp limit, so that the test
        // runs in moments.
        gParams.maxspeed = gParams.maxrampedspeed = 150000;
        std::lock_guard<std::mutex> lock(server->Mutex());
        wire.clear();
    }

    // Loads the sample as Open does.
    void LoadExample(const std::string& name) {
        std::filesystem::copy_file(kExamples + name, folder.File(name));
        gInterp.CncFilePath = folder.File(name);
        ExtractFilename(gInterp.CncFilePath);
        gInterp.ProgTitle = gInterp.CncFileName;
        int16_t skipEditor = 0;
        load2(skipEditor);
        ASSERT_GT(gInterp.ProgLineCount, 0);
    }

    // Loads the sample as Open does and runs it as Auto Run does.
    void RunExample(const std::string& name) {
        std::filesystem::copy_file(kExamples + name, folder.File(name));
        RunFile(name);
    }
    // The same with a program of the test's own.
    void RunProgramText(const std::string& name, const std::string& text) {
        folder.Write(name, text);
        RunFile(name);
    }
    void RunFile(const std::string& name) {
        gInterp.CncFilePath = folder.File(name);
        ExtractFilename(gInterp.CncFilePath);
        gInterp.ProgTitle = gInterp.CncFileName;
        int16_t skipEditor = 0;
        load2(skipEditor);
        ASSERT_GT(gInterp.ProgLineCount, 0);
        gInterp.ProgramRunning = -1;
        gConfig.RunStartTime = static_cast<int32_t>(vb::RoundHalfEven(GetClock().SecondsSinceMidnight()));
        InitRunTimes();
        int16_t resume = 0;
        RunProgram(resume);
    }

    void GraphicMode() {
        gDisplay.MachineMode = 0;
        gDisplay.GraphicsMode = 1;
    }

    // The commands on the wire that begin with `letter`.
    std::vector<std::string> Sent(char letter) {
        std::lock_guard<std::mutex> lock(server->Mutex());
        std::vector<std::string> sent;
        for (const auto& c : wire)
            if (!c.empty() && c[0] == letter) sent.push_back(c);
        return sent;
    }
    // The moves on the wire, in the board's motor order X, Z, Y, A.
    std::vector<std::string> Moves() { return Sent('M'); }
    // The arcs example ended where its last arc ends, with the end report alone.
    void ExpectEndOfTheArcsExample() {
        EXPECT_EQ(Counters(), (std::vector<int32_t>{-6000, 2000, 1600}));
        EXPECT_TRUE(EndsWithReport(Texts())) << (Texts().empty() ? "" : Texts().back());
        EXPECT_EQ(Texts().size(), 1u);
    }
    std::vector<int32_t> Counters() {
        std::lock_guard<std::mutex> lock(server->Mutex());
        sim::Qb710Machine& m = board->Machine();
        return {m.Counter(sim::kX), m.Counter(sim::kY), m.Counter(sim::kZ)};
    }
    bool SentInOrder(const std::vector<std::string>& sequence) {
        std::lock_guard<std::mutex> lock(server->Mutex());
        return std::search(wire.begin(), wire.end(), sequence.begin(), sequence.end()) != wire.end();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& box : screen.dialogs.Messages()) out.push_back(box.text);
        return out;
    }
    std::string Path(double x1, double y1, double x2, double y2, int32_t color) const {
        return "Line " + CanvasNumber(x1) + " " + CanvasNumber(y1) + " " + CanvasNumber(x2) + " " +
               CanvasNumber(y2) + " " + std::to_string(color);
    }

    // `cutting`: stopped once the board has cut a quarter of the first side,
    // else as soon as the decoder reaches it.
    void StopSquareMidRun(const std::function<void()>& stop, bool cutting = false);
    void ExpectStoppedRun();

    RecordingScreen screen;
    TempFolder folder;
    std::unique_ptr<sim::Qb710Board> board;
    std::unique_ptr<sim::PtyServer> server;
    std::vector<std::string> wire;  // every command the board executed
    std::atomic<bool> running{false};
    std::thread thread;
};

// 8000 steps an inch on X (reversed) and Y, 16000 on Z.
TEST_F(EndToEnd, SquareWithADwellOnTheBoard) {
    StartBoard();
    RunExample("square.CNC");
    EXPECT_EQ(Moves(), (std::vector<std::string>{"M0,-6400,0,0", "M0,-2400,0,0", "M-2000,0,0,0", "M0,0,2000,0",
                                                 "M2000,0,0,0", "M0,0,-2000,0", "M0,2400,0,0"}));
    EXPECT_EQ(Counters(), (std::vector<int32_t>{0, 0, 1600}));
    EXPECT_GE(gInterp.WaitForUserTime, 0.5f);  // the dwell
    // Every output off at the end.
    EXPECT_TRUE(SentInOrder({"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"}));
    EXPECT_TRUE(EndsWithReport(Texts())) << (Texts().empty() ? "" : Texts().back());
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

// M94's raw move typed short, as in its own example: the board takes the
// field left out as 0 and moves X, the move is watched to its end before the
// next block moves Z, and the words follow the position reached.
TEST_F(EndToEnd, RawMoveOfM94WithThreeFieldsMovesAndIsWatched) {
    StartBoard();
    RunProgramText("raw.CNC", "G90\r\nG00 X0 Y0 Z0.1\r\nM94 \"m2000,0,0\"\r\nG00 Z0.5\r\nM02\r\n");
    EXPECT_EQ(Moves(), (std::vector<std::string>{"M0,-6400,0,0", "M2000,0,0", "M0,6400,0,0"}));
    // X counts backwards: 2000 steps are X -0.25.
    EXPECT_EQ(Counters(), (std::vector<int32_t>{2000, 0, 8000}));
    EXPECT_FLOAT_EQ(gLink.mxpos, -0.25f);
    EXPECT_FLOAT_EQ(gInterp.XParam, -0.25f);
    EXPECT_TRUE(EndsWithReport(Texts())) << (Texts().empty() ? "" : Texts().back());
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(EndToEnd, RepeatedBlockOnTheBoard) {
    StartBoard();
    RunExample("repeat.CNC");
    EXPECT_EQ(Moves(), (std::vector<std::string>{"M0,-6400,0,0", "M-1000,0,0,0", "M-1000,0,0,0", "M-1000,0,0,0",
                                                 "M-1000,0,0,0", "M0,0,2000,0", "M4000,0,-2000,0"}));
    EXPECT_EQ(Counters(), (std::vector<int32_t>{0, 0, 1600}));
    EXPECT_TRUE(EndsWithReport(Texts()));
}

TEST_F(EndToEnd, CountedPassesWithLabelsAndAVariableOnTheBoard) {
    StartBoard();
    RunExample("passes.CNC");
    std::vector<std::string> expected = {"M0,-6400,0,0"};
    for (int pass = 1; pass <= 3; ++pass) {
        const int depth = 320 * pass;  // 0.02 an inch deeper each pass
        expected.push_back("M0," + std::to_string(-1600 - depth) + ",0,0");
        expected.push_back("M-2000,0,0,0");
        expected.push_back("M0," + std::to_string(1600 + depth) + ",0,0");
        expected.push_back("M2000,0,0,0");
    }
    expected.push_back("M0,6400,0,0");
    EXPECT_EQ(Moves(), expected);
    EXPECT_EQ(Counters(), (std::vector<int32_t>{0, 0, 8000}));
    EXPECT_EQ(gInterp.CncVarValues[1], 3);
    EXPECT_TRUE(EndsWithReport(Texts()));
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(EndToEnd, TheSameProgramsDrawTheirToolPaths) {
    gDisplay.GraphicsMode = 1;
    RunExample("square.CNC");
    // Down to 0.05 (a disc at the plunge), round the square, up again.
    EXPECT_EQ(screen.canvas.CallsOf("Line"),
              (std::vector<std::string>{Path(0, 0, 0, 0, kUp), Path(0, 0, 0.25, 0, kDepth(9)),
                                        Path(0.25, 0, 0.25, 0.25, kDepth(9)), Path(0.25, 0.25, 0, 0.25, kDepth(9)),
                                        Path(0, 0.25, 0, 0, kDepth(9)), Path(0, 0, 0, 0, kUp)}));
    ASSERT_EQ(screen.canvas.CallsOf("Circle").size(), 1u);
    EXPECT_EQ(screen.canvas.CallsOf("Circle")[0].rfind("Circle 0 0 ", 0), 0u);
    screen.canvas.ClearCalls();
    RunExample("repeat.CNC");
    // Above the blank every move is a tool-up line.
    EXPECT_EQ(screen.canvas.CallsOf("Line"),
              (std::vector<std::string>{Path(0, 0, 0, 0, kUp), Path(0, 0, 0.125, 0, kUp),
                                        Path(0.125, 0, 0.25, 0, kUp), Path(0.25, 0, 0.375, 0, kUp),
                                        Path(0.375, 0, 0.5, 0, kUp), Path(0.5, 0, 0.5, 0.25, kUp),
                                        Path(0.5, 0.25, 0, 0, kUp)}));
    screen.canvas.ClearCalls();
    RunExample("passes.CNC");
    // Each pass 0.02 deeper and a shade darker; the rapids back above the blank.
    std::vector<std::string> expected = {Path(0, 0, 0, 0, kUp)};
    for (int shade : {3, 7, 10})
        for (const std::string& line :
             {Path(0, 0, 0.25, 0, kDepth(shade)), Path(0.25, 0, 0.25, 0, kUp), Path(0.25, 0, 0, 0, kUp)})
            expected.push_back(line);
    expected.push_back(Path(0, 0, 0, 0, kUp));
    EXPECT_EQ(screen.canvas.CallsOf("Line"), expected);
    EXPECT_EQ(screen.canvas.CallsOf("Circle").size(), 3u);
    // Each graphic run ends with its estimate.
    EXPECT_EQ(Texts().size(), 3u);
    for (const std::string& text : Texts())
        EXPECT_EQ(text.rfind("End of Program.\r\n\r\nEstimated Running Time:  ", 0), 0u) << text;
}

// The system's clock, with a hook where the program lets window events in
// (a test presses a toolbar button there, as the operator would).
class HookedClock : public OsClock {
public:
    void PumpEvents() override {
        if (hook) hook();
    }
    std::function<void()> hook;
};

// The whole road from the main window: Machine mode, Auto Run, the run's end.
TEST_F(EndToEnd, TheMainWindowRunsTheSquareOnTheBoard) {
    StartBoard();
    GraphicMode();
    optMachineMode_Click();
    ASSERT_EQ(gDisplay.MachineMode, 1);
    LoadExample("square.CNC");
    mnuRunAutoRun_Click();
    EXPECT_EQ(Counters(), (std::vector<int32_t>{0, 0, 1600}));
    EXPECT_TRUE(SentInOrder({"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"}));
    EXPECT_TRUE(EndsWithReport(Texts()));
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gDisplay.RunButtonState, 1);
    EXPECT_EQ(Menu(MenuId::mnuRunAutoRun).Enabled, -1);
    // A run to its end: its log's footer has no warning about its times.
    const std::string log = folder.Read("square.TIM");
    EXPECT_NE(log.find("Time of Completion:  "), std::string::npos);
    EXPECT_EQ(log.find("terminated abnormally"), std::string::npos);
}

// The square run in machine mode from the main window, stopped by `stop`
// (called from inside the run, as the operator's click is) in the middle of
// its first side: the program had not been tested, and the warning was
// answered Yes.
void EndToEnd::StopSquareMidRun(const std::function<void()>& stop, bool cutting) {
    StartBoard();
    GraphicMode();
    optMachineMode_Click();
    LoadExample("square.CNC");
    gInterp.ProgramTested = 0;
    HookedClock clock;
    Installed<Clock> installed{gDevices.clock, clock};
    bool stopped = false;
    clock.hook = [&] {
        const bool there = cutting ? std::abs(Counters()[0]) >= 500 : gInterp.CurLine == 6;
        if (!stopped && gInterp.ProgramRunning != 0 && there) {
            stopped = true;
            {
                std::lock_guard<std::mutex> lock(server->Mutex());
                wire.push_back("(stop)");
            }
            stop();
        }
    };
    Toolbar1_ButtonClick(15);
    ASSERT_TRUE(stopped);
}

// The run ended as stopped: everything off, a box that says so with the
// times a run to its end shows, a run log that ends by saying its times may
// not be accurate, and the program no more tested than before.
void EndToEnd::ExpectStoppedRun() {
    EXPECT_TRUE(SentInOrder({"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"}));
    EXPECT_LT(Moves().size(), 7u);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gDisplay.RunButtonState, 1);
    const std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().rfind("Program stopped.\r\n\r\nElapsed Time:  " +
                                     FormatElapsedTime(gConfig.RunEndTime - gConfig.RunStartTime),
                                 0),
              0u)
        << texts.back();
    for (const std::string& text : texts) EXPECT_EQ(text.find("End of Program."), std::string::npos) << text;
    EXPECT_EQ(gInterp.ProgramTested, 0);
    const std::string log = folder.Read("square.TIM");
    const std::string footerEnd = " \r\nProgram terminated abnormally.  Times may not be accurate.\r\n \r\n" +
                                  std::string(77, '-') + "\r\n \r\n \r\n";
    ASSERT_GE(log.size(), footerEnd.size());
    EXPECT_EQ(log.substr(log.size() - footerEnd.size()), footerEnd);
    EXPECT_EQ(log.rfind("Time of Completion:  "), log.find("Time of Completion:  "));  // one footer
}

TEST_F(EndToEnd, StopFromTheToolbarInTheMiddleOfAMachineRun) {
    StopSquareMidRun([] { Toolbar1_ButtonClick(15); });
    // The board drops its move at once ("}" then "Q"); the run ends before
    // its next line and switches everything off.
    EXPECT_TRUE(SentInOrder({"(stop)", "}", "Q"}));
    ExpectStoppedRun();
}

// The toolbar's Pause opens the pause dialog while the board cuts; its Stop
// ends the run.
TEST_F(EndToEnd, StopInThePauseDialogInTheMiddleOfAMachineRun) {
    StopSquareMidRun([this] {
        screen.keyPause.Script({RecordingKeyPauseView::Act::Stop});
        Toolbar1_ButtonClick(16);
    });
    EXPECT_EQ(screen.keyPause.shown.size(), 1u);
    ExpectStoppedRun();
}

// Stopped after the dwell, as the decoder reached the first side and before
// its move went out: Continue cuts that side too, then the rest, and the
// square ends where it ends when run through.
TEST_F(EndToEnd, ContinueCutsTheBlockTheStopCameBeforeTheMoveOf) {
    StopSquareMidRun([] { Toolbar1_ButtonClick(15); });
    const size_t from = Moves().size();
    mnuRunCont_Click();
    const std::vector<std::string> moves = Moves();
    EXPECT_EQ(std::vector<std::string>(moves.begin() + static_cast<std::ptrdiff_t>(from), moves.end()),
              (std::vector<std::string>{"M-2000,0,0,0", "M0,0,2000,0", "M2000,0,0,0", "M0,0,-2000,0", "M0,2400,0,0"}));
    EXPECT_EQ(Counters(), (std::vector<int32_t>{0, 0, 1600}));
    EXPECT_TRUE(EndsWithReport(Texts())) << (Texts().empty() ? "" : Texts().back());
}

// A Stop while Continue completes the interrupted move finds no run end to
// take it: the next machine command still moves the board.
TEST_F(EndToEnd, AStopDuringContinuesCompletingMoveDoesNotOutliveIt) {
    StopSquareMidRun([] { Toolbar1_ButtonClick(15); }, true);
    HookedClock clock;
    Installed<Clock> installed{gDevices.clock, clock};
    bool stopped = false;
    clock.hook = [&] {
        // Continue's own move, before it runs on: the run's working copy is
        // not yet the program's path.
        if (stopped || !RunShownAsRunning() || gInterp.ProgramRunning == 0 ||
            gInterp.CncFilePath != folder.File("square.CNC"))
            return;
        stopped = true;
        Toolbar1_ButtonClick(15);
    };
    mnuRunCont_Click();
    ASSERT_TRUE(stopped);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    clock.hook = nullptr;
    const size_t moves = Moves().size();
    mnuRetractLastMove_Click();
    EXPECT_EQ(Moves().size(), moves + 1);
}

// A program simulated, then another one opened: the other one has not been
// tested, and its machine run asks first (No runs nothing).
TEST_F(EndToEnd, AnotherProgramOpenedAfterASimulationIsUntestedOnTheMachine) {
    StartBoard();
    GraphicMode();
    gInterp.ProgramTested = 0;
    for (const char* name : {"square.CNC", "repeat.CNC"})
        std::filesystem::copy_file(kExamples + name, folder.File(name));
    screen.dialogs.AnswerFile(folder.File("square.CNC"));
    mnuFileOpen_Click();
    mnuRunAutoRun_Click();
    ASSERT_EQ(gInterp.ProgramTested, 1);
    screen.dialogs.AnswerFile(folder.File("repeat.CNC"));
    mnuFileOpen_Click();
    ASSERT_EQ(gInterp.CncFilePath, folder.File("repeat.CNC"));
    optMachineMode_Click();
    ASSERT_EQ(gDisplay.MachineMode, 1);
    screen.dialogs.Clear();
    {
        std::lock_guard<std::mutex> lock(server->Mutex());
        wire.clear();
    }
    screen.dialogs.Answer(vbNo);
    mnuRunAutoRun_Click();
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Untested part program should be tested before machining!\rMachine anyway?"});
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gDisplay.RunButtonState, 1);
}

// Stop pressed while the board cuts the square from its contour buffer (the
// status reads "Executing contoured moves"): the board stops where it is and
// stays there, even when its clock runs on far past the contour's end; every
// output goes off, no communication error comes up and the program stays on
// line with the board.
TEST_F(EndToEnd, StopInsideAnOpenContour) {
    StartBoard();
    GraphicMode();
    optMachineMode_Click();
    LoadExample("square.CNC");
    HookedClock clock;
    Installed<Clock> installed{gDevices.clock, clock};
    bool stopped = false;
    clock.hook = [&] {
        if (stopped || gInterp.ProgramRunning == 0) return;
        // From the dwell on, the square's sides are cut slowly (100 s each,
        // 20 steps a second), so the watch meets the board between two of
        // its steps, while it moves, and asks for its controls.
        if (gInterp.CurLine == 5) gParams.maxspeed = gParams.maxrampedspeed = 20;
        if (gDisplay.sbStatusBarPanels[2] != "STATUS: Executing contoured moves.") return;
        {
            // Once the watch asks the board for its controls, as it does
            // while the counters stand still between polls.
            std::lock_guard<std::mutex> lock(server->Mutex());
            const sim::Qb710Machine& m = board->Machine();
            if (wire.empty() || wire.back() != "$" || !m.Moving() || m.Counter(sim::kX) == 0) return;
            stopped = true;
            wire.push_back("(stop)");
        }
        Toolbar1_ButtonClick(15);
    };
    Toolbar1_ButtonClick(15);
    ASSERT_TRUE(stopped);
    const std::vector<int32_t> atStop = Counters();
    EXPECT_NE(atStop[0], 0);  // part way along the first side
    EXPECT_EQ(atStop[2], -800);  // still in the material
    server->SkipAhead(1000);  // the contour would have ended after 400 s
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Counters(), atStop);
    {
        std::lock_guard<std::mutex> lock(server->Mutex());
        EXPECT_FALSE(board->Machine().Moving());
        EXPECT_FALSE(board->Machine().ContourOpen());
        const auto from = std::find(wire.begin(), wire.end(), "(stop)");
        const std::vector<std::string> off = {"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"};
        EXPECT_NE(std::search(from, wire.end(), off.begin(), off.end()), wire.end());
    }
    for (const std::string& text : Texts()) EXPECT_EQ(text.find("Communication Error"), std::string::npos) << text;
    EXPECT_EQ(gLink.QB710InUse, 1);
    EXPECT_EQ(gDisplay.MachineMode, 1);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gDisplay.RunButtonState, 1);
}

// The tool after each move the board executed, in units X, Y, Z (the moves
// name the motors X, Z, Y, A; 8000 steps a unit on X, reversed, and Y, 16000
// on Z), from the counters before the first.
std::vector<std::vector<double>> Visited(const std::vector<std::string>& moves, int64_t x, int64_t y, int64_t z) {
    std::vector<std::vector<double>> out;
    for (const std::string& move : moves) {
        int64_t dx = 0, dz = 0, dy = 0;
        char comma = 0;
        std::istringstream in(move.substr(1));
        in >> dx >> comma >> dz >> comma >> dy;
        x += dx;
        y += dy;
        z += dz;
        out.push_back({-x / 8000.0, y / 8000.0, z / 16000.0});
    }
    return out;
}

// The arcs of arcs.CNC with the setup's chords (360 to the circle): every
// chord is a straight move that ends on its circle, on the arc's side of it
// (a half circle over the top in XY, a quarter up in XZ and one down in YZ),
// a degree a chord, and the tool ends at the last arc's end point.
TEST_F(EndToEnd, ArcsInThreePlanesAsChordsOnTheBoard) {
    StartBoard();
    RunExample("arcs.CNC");
    const std::vector<std::string> moves = Moves();
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front(), "M0,-6400,0,0");
    const auto visited = Visited({moves.begin() + 1, moves.end()}, 0, 0, 1600);
    constexpr double kStep = 2.0 / 8000;  // a chord end may lie a step off
    struct Arc {
        const char* plane;
        int a, b, still;      // the plane's axes and the one held still
        double ca, cb;        // centre; the radius is 0.25
        double sideA, sideB;  // the arc lies where side * (point - centre) >= 0
        double endA, endB;
        int chords;           // a degree each
    } arcs[] = {{"XY", 0, 1, 2, 0.25, 0, 0, 1, 0.5, 0, 180},
                {"XZ", 0, 2, 1, 0.75, 0.1, -1, 1, 0.75, 0.35, 90},
                {"YZ", 1, 2, 0, 0.25, 0.35, -1, -1, 0.25, 0.1, 90}};
    size_t next = 0;
    for (const Arc& arc : arcs) {
        ASSERT_LT(next, visited.size()) << arc.plane;
        const double still = visited[next][arc.still];
        int chords = 0;
        for (; next < visited.size() && visited[next][arc.still] == still; ++next) {
            const double da = visited[next][arc.a] - arc.ca, db = visited[next][arc.b] - arc.cb;
            EXPECT_NEAR(std::hypot(da, db), 0.25, kStep) << arc.plane << " move " << next;
            EXPECT_GE(arc.sideA * da, -kStep) << arc.plane << " move " << next;
            EXPECT_GE(arc.sideB * db, -kStep) << arc.plane << " move " << next;
            ++chords;
            if (std::fabs(visited[next][arc.a] - arc.endA) < 1e-9 && std::fabs(visited[next][arc.b] - arc.endB) < 1e-9) {
                ++next;
                break;
            }
        }
        // Give or take the chords at either end.
        EXPECT_GE(chords, arc.chords - 2) << arc.plane;
        EXPECT_LE(chords, arc.chords + 2) << arc.plane;
    }
    EXPECT_EQ(next, visited.size());
    // No arc command: the setup asks for chords.
    EXPECT_TRUE(Sent('A').empty());
    ExpectEndOfTheArcsExample();
}

// Without chords and contouring the board cuts the XY arc itself: X and Y
// step alike (8000 a unit). Its fields: the centre 0.25 and the end 0.5 along
// X, which counts the other way, so the direction turns too. XZ and YZ are
// still cut in chords, since Z steps twice as fine.
TEST_F(EndToEnd, XYArcCutByTheBoard) {
    gParams.UseChords = 0;
    gParams.UseContinuousContouring = 0;
    StartBoard();
    RunExample("arcs.CNC");
    EXPECT_TRUE(SentInOrder({"P1,3,2", "V8000", "A-2000,0,-4000,0,-1"}));
    EXPECT_EQ(Sent('A').size(), 1u);
    ExpectEndOfTheArcsExample();
}

// Drawn with four chords to the circle: the start point, a chord to each
// quarter point the arc reaches and the exact end point, then the closing
// move. The drawing is the XY view: XZ shows only X, YZ only Y. Above the
// blank every chord is a tool-up line.
TEST_F(EndToEnd, ArcsDrawTheirChords) {
    gDisplay.GraphicsMode = 1;
    gParams.ChordsPerCircle = 4;
    RunExample("arcs.CNC");
    EXPECT_EQ(screen.canvas.CallsOf("Line"),
              (std::vector<std::string>{
                  Path(0, 0, 0, 0, kUp),
                  // XY: over the top, (0.25, 0.25), to (0.5, 0)
                  Path(0, 0, 0, 0, kUp), Path(0, 0, 0.25, 0.25, kUp), Path(0.25, 0.25, 0.5, 0, kUp),
                  Path(0.5, 0, 0.5, 0, kUp), Path(0.5, 0, 0.5, 0, kUp),
                  // XZ: to X 0.75 at its top
                  Path(0.5, 0, 0.5, 0, kUp), Path(0.5, 0, 0.75, 0, kUp), Path(0.75, 0, 0.75, 0, kUp),
                  Path(0.75, 0, 0.75, 0, kUp),
                  // YZ: to Y 0.25 at its bottom
                  Path(0.75, 0, 0.75, 0, kUp), Path(0.75, 0, 0.75, 0.25, kUp),
                  Path(0.75, 0.25, 0.75, 0.25, kUp), Path(0.75, 0.25, 0.75, 0.25, kUp)}));
    EXPECT_FLOAT_EQ(gDisplay.ZGraphPos, 0.1f);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts().back().rfind("End of Program.\r\n\r\nEstimated Running Time:  ", 0), 0u) << Texts().back();
}

// An M01 pause on a mill with the spindle and the coolant running; at the
// resume the operator cancels the spindle's speed question, which ends the
// run: the board holds every output off, the coolant's too, and the block
// after the pause is not cut.
TEST_F(EndToEnd, CancelAtTheSpeedQuestionAfterM01LeavesEveryOutputOffOnTheBoard) {
    StartBoard();
    gParams.MachineType = "MILL";
    gParams.SpindleSpeedPause = 1;
    // The setup's output delays only make the run longer here.
    for (int n = 0; n <= 8; ++n) gParams.DelayOn[n] = gParams.DelayOff[n] = 0;
    screen.dialogs.Answer(vbOK);  // M03: the speed is set
    screen.stopDialog.Script({StopAct::Continue});
    screen.dialogs.Answer(vbCancel);  // the resume: Cancel
    int questions = 0;
    screen.dialogs.onMessage = [&](const RecordedBox& box) {
        if (box.text != "Set spindle motor speed." || ++questions != 2) return;
        std::lock_guard<std::mutex> lock(server->Mutex());
        wire.push_back("(cancel)");
    };
    RunProgramText("pause.CNC", "G90\r\nM03\r\nM08\r\nM01\r\nG00 X0.1\r\nM02\r\n");
    ASSERT_EQ(screen.stopDialog.shown.size(), 1u);
    ASSERT_EQ(questions, 2);
    EXPECT_TRUE(SentInOrder({"C1,0"})) << "M03 ran the spindle";
    EXPECT_TRUE(SentInOrder({"C2,0"})) << "M08 ran the coolant";
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_TRUE(Moves().empty());
    {
        // Nothing went on again once the operator cancelled: the run's end
        // switched all off and the board holds them off.
        std::lock_guard<std::mutex> lock(server->Mutex());
        const auto cancel = std::find(wire.begin(), wire.end(), "(cancel)");
        ASSERT_NE(cancel, wire.end());
        for (auto c = cancel; c != wire.end(); ++c)
            EXPECT_FALSE(c->size() > 2 && (*c)[0] == 'C' && c->back() == '0') << *c << " switched on";
        const std::vector<std::string> allOff = {"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"};
        EXPECT_NE(std::search(cancel, wire.end(), allOff.begin(), allOff.end()), wire.end());
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(board->Machine().Output(n), 1) << "output " << n << " is on";
    }
    EXPECT_EQ(gMachine.CoolantState, 0);
    EXPECT_EQ(gMachine.SpindleState, 0);
}

}  // namespace
}  // namespace qv::test
