// A board that stops answering during a run, end to end: the program started
// against the QB710 board simulator over a real pseudo-terminal, a program
// that switches the spindle and coolant on and cuts a contour (continuous
// contouring on, as the example setup ships), run from the Run menu in
// machine mode. The board falls silent once it has taken the contour; the
// watch's first counter read then waits out its real five-second limit and
// asks whether to go on. Each test waits through that one limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/link/state.h"
#include "app/mainwin/display_modes.h"
#include "app/mainwin/run_commands.h"
#include "app/mainwin/startup.h"
#include "app/mainwin/state.h"
#include "app/interp/state.h"
#include "platform/dialogs.h"
#include "sim/qb710_machine.h"
#include "tests/mainwin/board_over_pty_fixture.h"

namespace qv {
namespace {

constexpr const char* kCommQuestion = "QB710 Communication Error. ";
const std::string kAbnormal = "Program terminated abnormally.  Times may not be accurate.\r\n";

class CommLossOverPty : public test::BoardOverPty {
protected:
    void SetUp() override {
        BoardOverPty::SetUp();
        // The outputs switch at once: the run lasts as long as its moves.
        const std::regex delay("(delay after o(n|ff) =)[0-9.]+");
        folder.Write("QB710-COM1.qvs", std::regex_replace(test::ExampleSetup(), delay, "${1}0"));
        board.SetCommandSink([this](const std::string& command) {
            if (command != ")" || closed) return;
            closed = true;
            paused = true;
            if (cutTheLine) lineCut = true;
        });
    }
    // Around a square of one inch from the start position at X 1.5 (8000
    // steps an inch; F60 takes ten seconds a side, F600 one).
    void StartWithContour(int feed) {
        const std::string f = std::to_string(feed);
        folder.Write("PART.CNC", "M03\r\nM08\r\nG01 X2.5 F" + f + "\r\nG01 Y1\r\nG01 X1.5\r\nG01 Y0\r\nM02\r\n");
        gMainWin.CommandLine = folder.File("PART.CNC");
        Form_Load();
        ASSERT_EQ(gLink.ControllerStatus, 4);
        optMachineMode_Click();
        ASSERT_EQ(gDisplay.MachineMode, 1);
        Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
    }
    // Auto Run of the contour (machine anyway), with `answer` to the one
    // question that is to come.
    void RunAnswering(int feed, int answer) {
        StartWithContour(feed);
        BoardAnswersAgainWhileTheQuestionIsOpen();
        screen.dialogs.Answer(vbYes);
        screen.dialogs.Answer(answer);
        mnuRunAutoRun_Click();
        EXPECT_EQ(Questions(), 1);
    }
    // The question opens after the board fell silent: it reads again (unless
    // its line is gone), and its late answer to the counter read is in
    // before the question is answered.
    void BoardAnswersAgainWhileTheQuestionIsOpen() {
        screen.dialogs.onMessage = [this](const test::RecordedBox& box) {
            if (box.text.rfind(kCommQuestion, 0) != 0 || lineCut) return;
            const uint64_t before = Executed();
            paused = false;
            for (int i = 0; i < 1000 && Executed() == before; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        };
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& box : screen.dialogs.Messages()) out.push_back(box.text);
        return out;
    }
    int Questions() const {
        const std::vector<std::string> texts = Texts();
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
            return t.rfind(kCommQuestion, 0) == 0;
        }));
    }
    uint64_t Executed() {
        std::lock_guard<std::mutex> lock(server.Mutex());
        return board.CommandCount();
    }
    std::vector<std::string> CommandsAfterTheClose() {
        const std::vector<std::string> all = Commands();
        return {std::find(all.begin(), all.end(), ")"), all.end()};
    }
    bool SentAllOff(const std::vector<std::string>& commands) const {
        std::vector<std::string> off;
        for (int n = 1; n <= 8; ++n) off.push_back("C" + std::to_string(n) + ",1");
        return std::search(commands.begin(), commands.end(), off.begin(), off.end()) != commands.end();
    }
    int Output(int n) {
        std::lock_guard<std::mutex> lock(server.Mutex());
        return board.Machine().Output(n);
    }
    std::vector<int32_t> Counters() {
        std::lock_guard<std::mutex> lock(server.Mutex());
        const sim::Qb710Machine& m = board.Machine();
        return {m.Counter(sim::kX), m.Counter(sim::kZ), m.Counter(sim::kY)};
    }
    bool Moving() {
        std::lock_guard<std::mutex> lock(server.Mutex());
        return board.Machine().Moving();
    }
    // The run's end box and log say how it ended; the status bar, after a
    // run stopped by going off line, that the position shown is the last one
    // the board reported.
    void ExpectRunEnded(const char* head, bool stopped) {
        const std::vector<std::string> texts = Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back().rfind(std::string(head) + "\r\n\r\nElapsed Time:  ", 0), 0u) << texts.back();
        const std::string log = folder.Read("PART.TIM");
        const std::string end = " \r\n" + std::string(77, '-') + "\r\n \r\n \r\n";
        ASSERT_GT(log.size(), end.size() + kAbnormal.size());
        EXPECT_EQ(log.substr(log.size() - end.size()), end);
        EXPECT_EQ(log.substr(log.size() - end.size() - kAbnormal.size(), kAbnormal.size()) == kAbnormal, stopped);
        EXPECT_EQ(StatusText(2), stopped ? kLastReportedStatus : "STATUS: Idle");
        EXPECT_EQ(gInterp.ProgramRunning, 0);
    }

    bool closed = false;
    bool cutTheLine = false;
};

// No while the board answers again: it is told to stop and to switch every
// output off before the link goes off line, so it does not finish the
// contour with the spindle on; the run ends as stopped. Machine mode is then
// refused with the off-line message, and nothing reaches the board.
TEST_F(CommLossOverPty, NoStopsTheBoardAndSwitchesItOffBeforeGoingOffLine) {
    RunAnswering(60, vbNo);
    ExpectRunEnded("Program stopped.", true);
    const std::vector<std::string> after = CommandsAfterTheClose();
    EXPECT_NE(std::find(after.begin(), after.end(), "Q"), after.end());
    EXPECT_TRUE(SentAllOff(after));
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Output(n), 1) << "output " << n;
    EXPECT_FALSE(Moving());
    const std::vector<int32_t> stoppedAt = Counters();
    server.SkipAhead(1000);
    EXPECT_EQ(Counters(), stoppedAt) << "the board cut on after the stop";
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(gDisplay.MachineMode, 0);

    const size_t sent = Commands().size();
    screen.dialogs.Clear();
    optMachineMode_Click();
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "Controller is OffLine");
    EXPECT_EQ(gDisplay.MachineMode, 0);
    EXPECT_EQ(gDisplay.GraphicsMode, 1);
    EXPECT_EQ(Commands().size(), sent);
}

// Yes while the board answers again goes on at once: the late answer is
// taken for the read it belongs to, no further question comes, and the run
// cuts the rest of the contour to its end.
TEST_F(CommLossOverPty, YesGoesOnOnceTheBoardAnswersAgain) {
    RunAnswering(600, vbYes);
    ExpectRunEnded("End of Program.", false);
    EXPECT_EQ(Counters(), (std::vector<int32_t>{-12000, 8000, 0}));  // back at the start position
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Output(n), 1) << "output " << n;
    EXPECT_EQ(gLink.QB710InUse, 1);
    EXPECT_EQ(gDisplay.MachineMode, 1);
}

// The board's line is taken away: the read waits out its limit and asks;
// No ends the run as stopped at once, without another question and without
// waiting for a board that cannot answer.
TEST_F(CommLossOverPty, ALineTakenAwayEndsTheRunAsStoppedAfterOneQuestion) {
    cutTheLine = true;
    RunAnswering(60, vbNo);
    EXPECT_TRUE(lineCut);
    ExpectRunEnded("Program stopped.", true);
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(gDisplay.MachineMode, 0);
}

}  // namespace
}  // namespace qv
