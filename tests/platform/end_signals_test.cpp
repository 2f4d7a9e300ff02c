#include "platform/end_signals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

namespace qv::test {
namespace {

// A termination or hang-up signal no longer ends the process on the spot:
// it waits in the pipe for the program's own loop, which learns which it
// was.
TEST(EndSignals, WaitInThePipeForTheProgram) {
    const int fd = WatchEndSignals();
    ASSERT_GE(fd, 0);
    EXPECT_EQ(TakeEndSignal(fd), 0);  // nothing yet, and no waiting for it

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
    ASSERT_EQ(std::raise(SIGHUP), 0);
    EXPECT_EQ(TakeEndSignal(fd), SIGHUP);
    EXPECT_EQ(TakeEndSignal(fd), 0);

    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

}  // namespace
}  // namespace qv::test
