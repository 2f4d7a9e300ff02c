// The display-loss watcher on a real X server that goes away. The watcher
// ends the process, so it runs in a program of its own
// (display_loss_child.cpp) on a private Xvfb, which the test kills; what the
// program says on its output and how it ends show whether the watcher saw
// the broken connection through the window system's own report.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace qv::test {
namespace {

using Clock = std::chrono::steady_clock;

// Generous: the sanitizers and a loaded machine slow a start many times.
constexpr auto kPatience = std::chrono::seconds(60);

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// A started program whose standard output comes through a pipe, read as it
// comes; its standard error goes to `errors`.
class Child {
public:
    // `outputFd`: which of the program's descriptors the pipe becomes (1,
    // its standard output, or one it is told to write to). `environment`'s
    // words take the place of the same names in the test's own.
    bool Start(const std::vector<std::string>& words, const std::vector<std::string>& environment, int outputFd,
               const std::string& errors) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        read_ = fds[0];
        std::vector<std::string> env = environment;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string word = *e;
            bool replaced = false;
            for (const std::string& mine : environment)
                replaced = replaced || word.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
            if (!replaced) env.push_back(word);
        }
        std::vector<std::string> argvWords = words;
        std::vector<char*> argv, envp;
        for (std::string& w : argvWords) argv.push_back(w.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], outputFd);
        if (outputFd != STDOUT_FILENO) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) pid_ = -1;
        return rc == 0;
    }

    // What the program wrote up to and including the first line `line`, or
    // everything it wrote when that line did not come in time.
    std::string ReadUntil(const std::string& line) {
        const auto deadline = Clock::now() + kPatience;
        while (output_.find(line + "\n") == std::string::npos && Clock::now() < deadline) {
            if (!ReadSome(100)) break;
        }
        return output_;
    }

    // The program's end: its exit status, or -1 when it did not end in time
    // (it is killed then) or was ended by a signal. Everything it wrote is
    // in Output() afterwards.
    int Wait() {
        const auto deadline = Clock::now() + kPatience;
        int status = 0;
        while (Clock::now() < deadline) {
            // Once the output has ended, only the end itself is waited for.
            if (!ReadSome(50)) ::usleep(20000);
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                while (ReadSome(0)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        Kill();
        return -1;
    }

    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    const std::string& Output() const { return output_; }

    ~Child() {
        Kill();
        if (read_ >= 0) ::close(read_);
    }

private:
    // False at the pipe's end.
    bool ReadSome(int waitMs) {
        pollfd p{read_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return waitMs > 0;
        char buffer[4096];
        const ssize_t n = ::read(read_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int read_ = -1;
    std::string output_;
};

// The lines of `text`.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct WatchCase {
    const char* mode;
    bool killDisplay;
    bool ended;  // `ended` ran, once, as the last thing the program said
    int status;
};

// One case a test of its own: a start of Xvfb and of a sanitized Qt program
// each takes seconds on a loaded machine.
class DisplayLossWatcher : public ::testing::TestWithParam<WatchCase> {};

const WatchCase kWatchCases[] = {
    // The window system reports the broken connection (through the handler
    // that was there before) and would end the process; the program's end
    // runs first.
    {"watch", true, true, 1},
    // The program ends its own way: the window system's end is its own.
    {"stopped", true, false, 1},
    // A report while the connection holds is only a report.
    {"report", false, false, 0},
};

TEST_P(DisplayLossWatcher, TheBrokenConnectionIsSeenThroughTheWindowSystemsReport) {
    const WatchCase& c = GetParam();
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) { GTEST_SKIP() << "Xvfb is not installed (scripts/install_packages.sh installs it)"; }
    TempFolder folder(false);
    Child server;
    ASSERT_TRUE(server.Start({xvfb, "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "320x240x24"}, {}, 3,
                             folder.File("xvfb.err")));
    const std::vector<std::string> number = Lines(server.ReadUntil(""));
    ASSERT_FALSE(number.empty()) << "Xvfb gave no display: " << folder.Read("xvfb.err");

    // The X platform's D-Bus library keeps a buffer to the end of any
    // process that starts it; the leak check looks at everything else.
    folder.Write("leaks.supp", "leak:libdbus-1.so\n");
    Child program;
    ASSERT_TRUE(program.Start({QV_DISPLAY_LOSS_CHILD, c.mode},
                              {"DISPLAY=:" + number[0], "QT_QPA_PLATFORM=xcb", "XAUTHORITY=/dev/null",
                               "LSAN_OPTIONS=suppressions=" + folder.File("leaks.supp")},
                              1, folder.File("program.err")));
    ASSERT_NE(program.ReadUntil("watching").find("watching\n"), std::string::npos)
        << program.Output() << folder.Read("program.err");
    if (c.killDisplay) server.Kill();
    const int status = program.Wait();
    const std::string errors = folder.Read("program.err");
    const std::vector<std::string> said = Lines(program.Output());

    EXPECT_EQ(status, c.status) << program.Output() << errors;
    const size_t ends = static_cast<size_t>(std::count(said.begin(), said.end(), "ended"));
    EXPECT_EQ(ends, c.ended ? 1u : 0u) << program.Output() << errors;
    if (c.ended) {
        ASSERT_GE(said.size(), 2u);
        EXPECT_EQ(said.back(), "ended") << "nothing after the end: " << program.Output();
        EXPECT_EQ(said[said.size() - 2].rfind("report: ", 0), 0u)
            << "the window system's report reached the handler before the end: " << program.Output();
    }
    if (!c.killDisplay) {
        EXPECT_NE(program.Output().find("report: a report of the program's own\n"), std::string::npos)
            << program.Output();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayLossWatcher, ::testing::ValuesIn(kWatchCases),
                         [](const ::testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace qv::test
