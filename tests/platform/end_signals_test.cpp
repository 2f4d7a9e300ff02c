#include "platform/end_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/atomic_write.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// A signal that asks the program to end no longer ends the process on the
// spot: it waits in the pipe for the program's own loop, which learns which
// it was. Ctrl+C and Ctrl+\ in the terminal are such requests, as are the
// other signals whose default would kill the program with the machine
// running.
TEST(EndSignals, WaitInThePipeForTheProgram) {
    const int fd = WatchEndSignals();
    ASSERT_GE(fd, 0);
    EXPECT_EQ(WatchEndSignals(), fd) << "one pipe per process";
    EXPECT_EQ(TakeEndSignal(fd), 0);  // nothing yet, and no waiting for it

    const struct {
        int signal;
        const char* what;
    } cases[] = {
        {SIGTERM, "termination"}, {SIGHUP, "hang-up"},           {SIGINT, "Ctrl+C"},
        {SIGQUIT, "Ctrl+\\"},     {SIGUSR1, "user signal 1"}, {SIGUSR2, "user signal 2"},
        {SIGALRM, "alarm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(std::raise(c.signal), 0);
        pollfd p{fd, POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 1000), 1);
        EXPECT_EQ(TakeEndSignal(fd), c.signal);
    }

    EXPECT_FALSE(EndSignalWaiting());
    ASSERT_EQ(std::raise(SIGTERM), 0);
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 1000), 1);
    // A wait that lets no events run sees it waiting, and leaves it there.
    EXPECT_TRUE(EndSignalWaiting());
    EXPECT_TRUE(EndSignalWaiting());
    EXPECT_EQ(TakeEndSignal(fd), SIGTERM);
    EXPECT_FALSE(EndSignalWaiting());

    // Several at once are one request; the last one names it.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_EQ(TakeEndSignal(fd), SIGINT);
    EXPECT_EQ(TakeEndSignal(fd), 0);

    for (const auto& c : cases) std::signal(c.signal, SIG_DFL);
}

// The write end of the pipe whose read end is `fd`: the other descriptor of
// this process on the same pipe.
int WriteEndOf(int fd) {
    const auto link = [](int n) {
        char target[64] = {};
        const std::string path = "/proc/self/fd/" + std::to_string(n);
        const ssize_t len = ::readlink(path.c_str(), target, sizeof target - 1);
        return len > 0 ? std::string(target, static_cast<size_t>(len)) : std::string();
    };
    const std::string pipe = link(fd);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int n = std::stoi(entry.path().filename().string());
        if (n != fd && link(n) == pipe) return n;
    }
    return -1;
}

// The look that every move asks for costs no system call while no signal has
// come: it reads only the handler's flag. A byte in the pipe that no handler
// wrote is not looked at.
TEST(EndSignals, TheLookBeforeAMoveReadsOnlyTheHandlersFlagUntilASignalComes) {
    const int fd = WatchEndSignals();
    ASSERT_GE(fd, 0);
    TakeEndSignal(fd);
    const int writeEnd = WriteEndOf(fd);
    ASSERT_GE(writeEnd, 0);
    const char byte = SIGTERM;
    ASSERT_EQ(::write(writeEnd, &byte, 1), 1);
    EXPECT_FALSE(EndSignalWaiting()) << "the pipe was looked into with no signal come";
    // A signal sets the flag: the look finds it.
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_TRUE(EndSignalWaiting());
    EXPECT_EQ(TakeEndSignal(fd), SIGINT);
    EXPECT_FALSE(EndSignalWaiting());
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) std::signal(signal, SIG_DFL);
}

// A write past the file-size limit (which holds for root too) is an ordinary
// write error that its caller reports, not the end of the program. In a
// child process, so that the limit and the signals' dispositions stay there.
TEST(EndSignals, AWritePastTheFileSizeLimitIsAWriteError) {
    TempFolder folder;
    const std::string path = folder.File("BIG.CNC");
    EXPECT_EXIT(
        {
            IgnoreWriteSignals();
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 1000;
            if (setrlimit(RLIMIT_FSIZE, &small) != 0) std::_Exit(2);
            FileError error;
            const bool written = AtomicWriteFile(path, std::string(5000, 'G'), &error);
            std::_Exit(!written && error.number != 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qv::test
