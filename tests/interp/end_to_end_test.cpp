// The sample programs of examples/ run end to end: loaded from their files,
// in machine mode against the QB710 board simulator over a real
// pseudo-terminal (the board serves the other side from a thread, on real
// time), and in graphic mode on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/config/run_statistics.h"
#include "app/config/setup_file.h"
#include "app/config/state.h"
#include "app/display/display_modes.h"
#include "app/display/run_commands.h"
#include "app/display/run_state.h"
#include "app/display/state.h"
#include "app/interp/run_loop.h"
#include "app/interp/state.h"
#include "app/link/controller_startup.h"
#include "app/link/qb710_startup.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/program_loader.h"
#include "app/mainwin/state.h"
#include "app/mainwin/toolbar_commands.h"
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
constexpr int32_t kRed = 255, kBlue = 16711680;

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

    // The moves on the wire, in the board's motor order X, Z, Y, A.
    std::vector<std::string> Moves() {
        std::lock_guard<std::mutex> lock(server->Mutex());
        std::vector<std::string> moves;
        for (const auto& c : wire)
            if (!c.empty() && c[0] == 'M') moves.push_back(c);
        return moves;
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

    RecordingScreen screen;
    TempFolder folder;
    std::unique_ptr<sim::Qb710Board> board;
    std::unique_ptr<sim::PtyServer> server;
    std::vector<std::string> wire;  // every command the board executed
    std::atomic<bool> running{false};
    std::thread thread;
};

bool EndsWithReport(const std::vector<std::string>& texts) {
    return !texts.empty() && texts.back().rfind("End of Program.\r\n\r\nElapsed Time:  ", 0) == 0;
}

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
    EXPECT_EQ(screen.canvas.CallsOf("Line"),
              (std::vector<std::string>{Path(0, 0, 0, 0, kRed), Path(0, 0, 0, 0, kBlue), Path(0, 0, 0.25, 0, kBlue),
                                        Path(0.25, 0, 0.25, 0.25, kBlue), Path(0.25, 0.25, 0, 0.25, kBlue),
                                        Path(0, 0.25, 0, 0, kBlue), Path(0, 0, 0, 0, kRed)}));
    screen.canvas.ClearCalls();
    RunExample("repeat.CNC");
    EXPECT_EQ(screen.canvas.CallsOf("Line"),
              (std::vector<std::string>{Path(0, 0, 0, 0, kRed), Path(0, 0, 0.125, 0, kBlue),
                                        Path(0.125, 0, 0.25, 0, kBlue), Path(0.25, 0, 0.375, 0, kBlue),
                                        Path(0.375, 0, 0.5, 0, kBlue), Path(0.5, 0, 0.5, 0.25, kRed),
                                        Path(0.5, 0.25, 0, 0, kRed)}));
    screen.canvas.ClearCalls();
    RunExample("passes.CNC");
    std::vector<std::string> expected = {Path(0, 0, 0, 0, kRed)};
    for (int pass = 1; pass <= 3; ++pass)
        for (const std::string& line : {Path(0, 0, 0, 0, kBlue), Path(0, 0, 0.25, 0, kBlue),
                                        Path(0.25, 0, 0.25, 0, kRed), Path(0.25, 0, 0, 0, kRed)})
            expected.push_back(line);
    expected.push_back(Path(0, 0, 0, 0, kRed));
    EXPECT_EQ(screen.canvas.CallsOf("Line"), expected);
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
}

TEST_F(EndToEnd, StopFromTheToolbarInTheMiddleOfAMachineRun) {
    StartBoard();
    GraphicMode();
    optMachineMode_Click();
    LoadExample("square.CNC");
    HookedClock clock;
    Installed<Clock> installed{gDevices.clock, clock};
    bool stopped = false;
    clock.hook = [&] {
        if (!stopped && gInterp.ProgramRunning != 0 && gInterp.CurLine == 6) {
            stopped = true;
            {
                std::lock_guard<std::mutex> lock(server->Mutex());
                wire.push_back("(stop)");
            }
            Toolbar1_ButtonClick(15);
        }
    };
    Toolbar1_ButtonClick(15);
    ASSERT_TRUE(stopped);
    // Two "Q" go to the board at once; the run ends before its next line and
    // switches everything off.
    EXPECT_TRUE(SentInOrder({"(stop)", "Q", "Q"}));
    EXPECT_TRUE(SentInOrder({"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"}));
    EXPECT_LT(Moves().size(), 7u);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gDisplay.RunButtonState, 1);
}

}  // namespace
}  // namespace qv::test
