// A program's M06 on the QB710 board simulator over a real pseudo-terminal
// (the board serves the other side from a thread, on real time): the change
// to a longer tool with the tool-change pause on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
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
#include "app/mainwin/state.h"
#include "app/program/program_loader.h"
#include "app/program/program_store.h"
#include "app/program/run_state.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "sim/pty_server.h"
#include "app/prompts/yes_no_dialog.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

const std::string kExamples = std::string(QV_TEST_DATA_DIR) + "/../examples/";

class ToolChangeOnTheBoard : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ASSERT_TRUE(LoadSetupFile(kExamples + "QB710-COM1.qvs"));  // 16000 steps an inch on Z, clearance 1.5
        gDisplay.mnuRunCheckSyntax = -1;
        gInterp.ProgramTested = 1;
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
            board->Machine().SetCounter(sim::kZ, 8000);  // Z 0.5
            wire.clear();
        }
        gLink.mzpos = 0.5f;
        gDisplay.MachineMode = 1;
        gParams.maxspeed = gParams.maxrampedspeed = 150000;
    }
    void TearDown() override {
        running = false;
        if (thread.joinable()) thread.join();
        if (gLink.QB710InUse != 0) CloseControllerPort();
        ResetProgramState();
        ::unsetenv("QVKWN_COM1");
    }
    void RunProgramText(const std::string& text) {
        folder.Write("TOOLS.CNC", text);
        gInterp.CncFilePath = folder.File("TOOLS.CNC");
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
    std::vector<std::string> Sent(const std::string& letters) {
        std::lock_guard<std::mutex> lock(server->Mutex());
        std::vector<std::string> sent;
        for (const auto& c : wire)
            if (!c.empty() && letters.find(c[0]) != std::string::npos) sent.push_back(c);
        return sent;
    }
    int32_t CounterZ() {
        std::lock_guard<std::mutex> lock(server->Mutex());
        return board->Machine().Counter(sim::kZ);
    }

    RecordingScreen screen;
    TempFolder folder;
    std::unique_ptr<sim::Qb710Board> board;
    std::unique_ptr<sim::PtyServer> server;
    std::vector<std::string> wire;
    std::atomic<bool> running{false};
    std::thread thread;
};

TEST_F(ToolChangeOnTheBoard, AProgramsM06ToALongerToolRaisesZWithoutAskingAndKeepsTheReadOut) {
    // Tool 1 (length 0) in the spindle; tool 2 is 0.5 longer and has a picture.
    folder.Write("drill.gif", "our own picture");
    gParams.ToolLength[2] = 0.5f;
    gParams.ToolXOffset[2] = gParams.ToolYOffset[2] = 0;
    gParams.ToolPicture[2] = folder.File("drill.gif");
    gMachine.CurrentTool = 1;
    gParams.ToolChangePause = -1;
    screen.yesNoDialog.Script({YesNoAct::Yes});
    // What the operator saw when the prompt came up.
    int32_t zAtPrompt = 0;
    screen.yesNoDialog.onShow = [&](YesNoDialog&) { zAtPrompt = CounterZ(); };

    RunProgramText("M06 T2\r\nM30\r\n");

    ASSERT_EQ(screen.yesNoDialog.shown.size(), 1u);
    EXPECT_EQ(screen.yesNoDialog.shown[0].imgVertical, folder.File("drill.gif"));
    // Nothing was asked before the prompt: the only box is the end report.
    for (const auto& box : screen.dialogs.Messages())
        EXPECT_EQ(box.text.find("longer"), std::string::npos) << box.text;
    // The counters take the new length, Z rises clearance + 0.5 before the
    // prompt and comes down the clearance after Yes.
    EXPECT_EQ(zAtPrompt, 32000);
    EXPECT_EQ(Sent("LM"), (std::vector<std::string>{"L0,0,0,0", "M0,32000,0,0", "M0,-24000,0,0"}));
    EXPECT_EQ(CounterZ(), 8000);
    EXPECT_EQ(gDisplay.lblCounterZ, "0.5000");  // the former Z, with the spindle 0.5 higher
    EXPECT_EQ(gMachine.CurrentTool, 2);
}

}  // namespace
}  // namespace qv::test
