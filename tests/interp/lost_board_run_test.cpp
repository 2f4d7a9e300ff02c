// A machine run whose board stops answering while it cuts a contour with the
// spindle and coolant on: the in-process board stops listening as a stopped
// process does (its machine runs on) and listens again when the test says.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/config/run_statistics.h"
#include "app/display/readout.h"
#include "app/display/status_bar.h"
#include "app/link/state.h"
#include "platform/dialogs.h"
#include "tests/interp/machine_run_fixture.h"

namespace qv::test {
namespace {

using sim::kX;
using sim::kY;

constexpr const char* kCommQuestion = "QB710 Communication Error. ";
const std::string kBoardLost = "No usable counter reply from the QB710 while watching the move.\r\rThe run is stopped.";

bool IsCommQuestion(const std::string& text) { return text.rfind(kCommQuestion, 0) == 0; }

// Where the board stops listening: once it has answered the contour's
// ")" (the watch's first counter read, which asks when it goes unanswered),
// or between two passes of the watch (its counter polls, which ask nothing).
enum class Silence { AfterTheClose, BetweenPolls };

class SilentBoardRun : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gParams.UseContinuousContouring = -1;
        gLink.ContourCapacity = 1000;
        // Ten seconds a side, around the square back to where it started.
        Program({"M03", "M08", "G01 X1 F60", "G01 Y1", "G01 X0", "G01 Y0", "M02"});
    }
    void StopListening(Silence where) {
        board.SetCommandSink([this, where](const std::string& c) {
            wire.push_back(c);
            if (c != ")" || closed) return;
            closed = true;
            if (where == Silence::AfterTheClose) Pause();
        });
        if (where == Silence::BetweenPolls)
            clock.OnPump([this] {
                if (closed && pausedAt < 0) Pause();
                ResumeWhenDue();
            });
        else
            clock.OnPump([this] { ResumeWhenDue(); });
    }
    void Pause() {
        port.Pause();
        pausedAt = clock.Elapsed();
        writtenAtPause = port.Written().size();
    }
    void ResumeWhenDue() {
        if (resumeAfter > 0 && pausedAt >= 0 && clock.Elapsed() - pausedAt >= resumeAfter) port.Resume();
    }
    std::vector<std::string> WireFrom(const std::string& first) const {
        const auto at = std::find(wire.begin(), wire.end(), first);
        return {at, wire.end()};
    }
    bool closed = false;
    double pausedAt = -1;
    double resumeAfter = 0;
    size_t writtenAtPause = 0;
};

struct SilenceCase {
    const char* name;
    Silence where;
    int resumeAtQuestion;  // it listens again when the n-th question opens (0: never then)
    double resumeAfter;    // or after this many seconds of silence (0: never so)
    int answer;            // to every question
    int questions;
    bool stopped;          // the run ends stopped (else at its end)
};

class LostBoardRun : public SilentBoardRun, public ::testing::WithParamInterface<SilenceCase> {};

// No while the board answers again stops it and switches it off before the
// link goes off line, and the run ends as stopped in its report and its log
// (also though the contour was closed by the M02 of its last line). Yes goes
// on as soon as the board answers again, however long it was silent, and so
// does the run, to its end, without a question more; a silence between the
// counter polls of the watch goes by without any.
TEST_P(LostBoardRun, EndsStoppedOnNoAndGoesOnAfterYesOnceTheBoardAnswers) {
    const SilenceCase& c = GetParam();
    resumeAfter = c.resumeAfter;
    StopListening(c.where);
    int asked = 0;
    dialogs.onMessage = [&](const RecordedBox& box) {
        if (IsCommQuestion(box.text) && ++asked == c.resumeAtQuestion) port.Resume();
    };
    gInterp.ProgramTested = 0;
    dialogs.Answer(vbYes);  // machine anyway
    for (int i = 0; i < c.questions; ++i) dialogs.Answer(c.answer);
    Run();
    clock.OnPump(nullptr);
    port.Resume();
    ASSERT_GE(pausedAt, 0);

    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), IsCommQuestion), c.questions);
    ASSERT_FALSE(texts.empty());
    const std::string head = c.stopped ? "Program stopped." : "End of Program.";
    EXPECT_EQ(texts.back().rfind(head + "\r\n\r\nElapsed Time:  " +
                                     FormatElapsedTime(gConfig.RunEndTime - gConfig.RunStartTime),
                                 0),
              0u)
        << texts.back();
    EXPECT_EQ(dialogs.PendingAnswers(), 0u);

    // Whatever the answer, the board ends stopped with every output off.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;
    ExpectBoardStaysPut();
    const std::vector<std::string> afterClose = WireFrom(")");
    const std::vector<std::string> off = AllOff();
    EXPECT_NE(std::search(afterClose.begin(), afterClose.end(), off.begin(), off.end()), afterClose.end());
    EXPECT_NE(std::find(afterClose.begin(), afterClose.end(), "Q"), afterClose.end());

    const std::string log = folder.Read("PART.TIM");
    const std::string abnormal = "Program terminated abnormally.  Times may not be accurate.\r\n";
    const std::string end = " \r\n" + std::string(77, '-') + "\r\n \r\n \r\n";
    ASSERT_GT(log.size(), end.size() + abnormal.size());
    EXPECT_EQ(log.substr(log.size() - end.size()), end);
    EXPECT_EQ(log.substr(log.size() - end.size() - abnormal.size(), abnormal.size()) == abnormal, c.stopped);

    if (c.stopped) {
        // Stopped on the way, on the square's first side.
        EXPECT_GT(Counter(kX), 0);
        EXPECT_LT(Counter(kX), 2000);
        EXPECT_EQ(Counter(kY), 0);
        EXPECT_EQ(gInterp.ProgramTested, 0);
        EXPECT_EQ(gLink.QB710InUse, 0);
        EXPECT_EQ(gLink.ControllerStatus, 0);
        EXPECT_EQ(gDisplay.MachineMode, 0);
    } else {
        EXPECT_EQ(Counter(kX), 0);
        EXPECT_EQ(Counter(kY), 0);
        EXPECT_EQ(gInterp.ProgramTested, 1);
        EXPECT_EQ(gLink.QB710InUse, 1);
        EXPECT_EQ(gDisplay.MachineMode, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Silences, LostBoardRun,
    ::testing::Values(
        SilenceCase{"NoWhileTheBoardAnswersAgain", Silence::AfterTheClose, 1, 0, vbNo, 1, true},
        SilenceCase{"YesWhileTheBoardAnswersAgain", Silence::AfterTheClose, 1, 0, vbYes, 1, false},
        SilenceCase{"YesTwiceOverATenSecondSilence", Silence::AfterTheClose, 2, 0, vbYes, 2, false},
        SilenceCase{"ATenSecondSilenceBetweenCounterPolls", Silence::BetweenPolls, 0, 10, vbYes, 0, false}),
    [](const ::testing::TestParamInfo<SilenceCase>& info) { return std::string(info.param.name); });

// A board that falls silent for good half-way along the contour: the watch
// gives up on it after its bound and writes the whole stop for it at once,
// before the operator is told, so that the board stops as soon as it reads
// again; the next exchange asks, and No takes the link off line. The read-out
// and the position the program keeps are where the board last answered, on
// the square's first side (not the contour's end), and the status bar says
// that nothing newer is known.
TEST_F(SilentBoardRun, ABoardSilentForGoodIsStoppedAtOnceAndItsLastPositionKept) {
    StopListening(Silence::BetweenPolls);
    bool stopWrittenWhenTold = false;
    int questionsBeforeTheBox = -1;
    dialogs.onMessage = [&](const RecordedBox& box) {
        if (box.text != kBoardLost) return;
        const std::vector<std::string> texts = Texts();
        questionsBeforeTheBox = static_cast<int>(std::count_if(texts.begin(), texts.end(), IsCommQuestion));
        std::vector<std::string> stop = {"}", "Q"};
        for (const std::string& off : AllOff()) stop.push_back(off);
        stopWrittenWhenTold = WroteInOrder(writtenAtPause, stop);
    };
    dialogs.Answer(vbYes);  // machine anyway
    dialogs.Answer(vbOK);   // the board lost
    dialogs.Answer(vbNo);   // the next exchange's question
    Run();
    clock.OnPump(nullptr);
    dialogs.onMessage = nullptr;

    EXPECT_EQ(questionsBeforeTheBox, 0);
    EXPECT_TRUE(stopWrittenWhenTold) << "the stop was not on the line when the operator was told";
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), IsCommQuestion), 1);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().rfind("Program stopped.", 0), 0u) << texts.back();
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(dialogs.PendingAnswers(), 0u);

    const float x = gLink.mxpos;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 1);
    EXPECT_EQ(gLink.mypos, 0);
    EXPECT_EQ(gLink.XTarget, x);
    EXPECT_EQ(gLink.YTarget, 0);
    EXPECT_EQ(gInterp.XParam, x);
    EXPECT_EQ(gInterp.YParam, 0);
    ShowReadout();
    EXPECT_EQ(gDisplay.lblCounterX, ReadoutText(x, "i"));
    EXPECT_EQ(gDisplay.lblCounterY, "0.0000");
    EXPECT_EQ(StatusText(2), kLastReportedStatus);

    // The board reads, late, what waits for it: it ran on while it did not
    // answer, and now stops short of the contour's end with every output off.
    port.Resume();
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;
    ExpectBoardStaysPut();
    EXPECT_TRUE(Counter(kY) != 0 || Counter(kX) > x * 2000) << "it did not run on while silent";
    EXPECT_NE(std::make_pair(Counter(kX), Counter(kY)), std::make_pair(0, 0)) << "it cut the whole contour";
}

// The board listens again while the operator reads that it was lost: it reads
// the stop written for it, far from where it last answered (it ran on while
// silent), and answers the run's last exchanges (a contour's run ends its
// buffer with a counter read). Its first counter reply is believed: the
// machine position and the read-out are where it stands, and the status bar
// no longer says that the position is an old one.
TEST_F(SilentBoardRun, ABoardThatAnswersAgainAfterTheLossIsBelieved) {
    Program({"G90", "M03", "M08", "G01 X3 F5", "M05", "M09", "M02"});
    // Silent a quarter of an inch along the cut.
    clock.OnPump([this] {
        if (pausedAt < 0 && Counter(kX) >= 500) Pause();
    });
    float lastReported = -1;
    dialogs.onMessage = [&](const RecordedBox& box) {
        if (box.text != kBoardLost) return;
        lastReported = gLink.mxpos;
        // Well on from where it last answered when it listens again.
        clock.Advance(10);
        board.Advance(clock.MonotonicSeconds());
        port.Resume();
    };
    dialogs.Answer(vbYes);  // machine anyway
    dialogs.Answer(vbOK);   // the board lost
    Run();
    clock.OnPump(nullptr);
    dialogs.onMessage = nullptr;

    ASSERT_GT(lastReported, 0) << "the board was not lost";
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), IsCommQuestion), 0);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().rfind("Program stopped.", 0), 0u) << texts.back();
    EXPECT_EQ(gLink.QB710InUse, 1);
    ExpectBoardStaysPut();

    const int32_t stoppedAt = Counter(kX);
    EXPECT_GT(stoppedAt, lastReported * 2000 + 100) << "it did not run on while silent";
    EXPECT_EQ(gLink.mxpos, stoppedAt / 2000.0f);
    ShowReadout();
    EXPECT_EQ(gDisplay.lblCounterX, ReadoutText(stoppedAt / 2000.0f, "i"));
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
}

}  // namespace
}  // namespace qv::test
