// The window system's own loop carries out the error routine's shut-down:
// No at the recover question asks the exit's questions between events, once,
// while the loop still runs (a dialog shown after the loop was told to end
// would answer at once), and the loop ends after them.
#include "app/mainwin/ui/loop_watch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <string>
#include <vector>

#include "app/config/error_handler.h"
#include "app/mainwin/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_registry.h"
#include "tests/support/test_clock.h"

namespace qv::test {
namespace {

constexpr const char* kSaveQuestion = "Part Program not saved! Do you wish to Save now?";

// The shut-down waits while a modal window's loop runs above the window
// system's own (`modalTicks` of a timer in it; 0: none).
void ShutDownAfterNoAtTheRecoverQuestion(int modalTicks) {
    ResetProgramState();
    TempFolder folder;
    TempRegistry registry;
    TestClock clock;
    RecordingScreen screen;
    screen.editor.SetText("G01 X1\r\n");  // unsaved
    screen.dialogs.Answer(vbOK);          // the error's box
    screen.dialogs.Answer(vbNo);          // try to recover? No
    ASSERT_FALSE(ErrorHandler(13, "SetupQVK ( )", "Type mismatch"));
    ASSERT_TRUE(gMainWin.ShutDownRequested);

    std::vector<int> askedAtLoopLevel;
    screen.dialogs.onMessage = [&askedAtLoopLevel](const RecordedBox& box) {
        if (box.text == kSaveQuestion) askedAtLoopLevel.push_back(QThread::currentThread()->loopLevel());
    };
    screen.dialogs.Answer(vbNo);  // the exit's save question
    LoopWatch watch(10);
    QTimer modalOpens;
    modalOpens.setSingleShot(true);
    QObject::connect(&modalOpens, &QTimer::timeout, [modalTicks] {
        QEventLoop modal;
        QTimer tick;
        int ticks = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (++ticks == modalTicks) modal.quit();
        });
        tick.start(10);
        modal.exec();
    });
    if (modalTicks > 0) modalOpens.start(0);
    // A watch that never ends the loop fails here instead of hanging.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        ADD_FAILURE() << "the loop was never told to end";
        QCoreApplication::exit(1);
    });
    giveUp.start(60000);
    EXPECT_EQ(QApplication::exec(), 0);
    screen.dialogs.onMessage = nullptr;

    EXPECT_EQ(askedAtLoopLevel, std::vector<int>{1}) << "asked once, while the window system's loop ran";
    EXPECT_EQ(screen.shell.calls, (std::vector<std::string>{"UnloadAllForms[ ]", "UnloadMainWindow"}));
    EXPECT_TRUE(gMainWin.QuitRequested);
    EXPECT_FALSE(gMainWin.ShutDownRequested);
    EXPECT_EQ(screen.dialogs.PendingAnswers(), 0u);
    ResetProgramState();
}

TEST(LoopWatch, NoAtTheRecoverQuestionAsksTheExitsQuestionsOnceWhileTheLoopRuns) {
    ShutDownAfterNoAtTheRecoverQuestion(0);
}

TEST(LoopWatch, AModalWindowsLoopKeepsTheShutDownWaitingUntilItEnds) {
    ShutDownAfterNoAtTheRecoverQuestion(20);
}

}  // namespace
}  // namespace qv::test
