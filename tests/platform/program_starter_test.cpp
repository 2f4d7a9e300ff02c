// Programs started without waiting for them, told how they ended: their
// exit status or signal, and what they wrote to their standard error.
#include "platform/program_starter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// Polls, as the window's timer does, until the program has ended.
ProgramEnd EndOf(SystemStarter& starter, int id) {
    ProgramEnd end;
    for (int i = 0; i < 2000 && !starter.Ended(id, end); ++i) usleep(5000);
    return end;
}

TEST(SystemStarter, TellsOnceHowAProgramEndedAndWhatItSaidOnItsStandardError) {
    TempFolder folder(false);
    struct Case {
        const char* script;
        int status, signal;
        std::string errors;
        const char* why;
    } cases[] = {
        {"echo out; echo 'it failed' >&2; exit 3", 3, 0, "it failed\n", "standard output is not kept"},
        {"exit 0", 0, 0, "", "nothing said"},
        {"printf 'before' >&2; kill -9 $$", 0, 9, "before", "ended by a signal"},
        // Far more than a pipe holds: it is read as it comes, so the program
        // never waits on it, and the last bytes are kept.
        {"i=0; while [ $i -lt 3000 ]; do echo 'a line of forty characters, for filling' >&2; i=$((i+1)); done; "
         "echo last >&2",
         0, 0, "last\n", "120,000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SystemStarter starter;
        StartOptions options;
        options.folder = folder.Path();
        options.keepErrors = true;
        const int id = starter.Start("/bin/sh", {"-c", c.script}, options);
        ASSERT_GT(id, 0);
        const ProgramEnd end = EndOf(starter, id);
        EXPECT_EQ(end.status, c.status);
        EXPECT_EQ(end.signal, c.signal);
        EXPECT_EQ(end.Failed(), c.status != 0 || c.signal != 0);
        if (end.errors.size() > c.errors.size()) {
            EXPECT_EQ(end.errors.size(), kErrorsKept);
            EXPECT_EQ(end.errors.substr(end.errors.size() - c.errors.size()), c.errors);
        } else {
            EXPECT_EQ(end.errors, c.errors);
        }
        // Reaped, and told once: afterwards it is a program no longer known.
        EXPECT_EQ(waitpid(id, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
        ProgramEnd again;
        EXPECT_TRUE(starter.Ended(id, again));
        EXPECT_EQ(again.status, 0);
        EXPECT_TRUE(again.errors.empty());
    }
}

TEST(SystemStarter, AProgramStartedWithoutKeepingItsErrorsIsForgottenOnceReaped) {
    SystemStarter starter;
    const int id = starter.Start("/bin/sh", {"-c", "exit 4"}, StartOptions{});
    ASSERT_GT(id, 0);
    const ProgramEnd end = EndOf(starter, id);
    EXPECT_EQ(waitpid(id, nullptr, WNOHANG), -1) << "reaped";
    EXPECT_EQ(end.status, 0) << "nobody asked how it ended";
    EXPECT_EQ(starter.Start("/no/such/program", {}, StartOptions{.folder = {}, .environment = {}, .keepErrors = true}),
              0);
}

}  // namespace
}  // namespace qv::test
