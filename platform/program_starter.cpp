/*
 * Starts programs with posix_spawn and follows each one through a record in children_. Nothing
 * runs in the background: Start, Ended and the destructor call ReapEnded, which empties the error
 * pipes and collects finished children without blocking. A record that nobody is to be told about
 * goes as soon as its child is reaped; one started with keepErrors stays until Ended hands over
 * its end.
 */
#include "platform/program_starter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/paths.h"

extern char** environ;

namespace qv {

namespace {

// Setting the variable to -1 makes a second call harmless; otherwise it could close a number the
// system has since given to another file.
void CloseIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

bool SystemStarter::Start(const std::string& path, const std::vector<std::string>& arguments) {
    return Start(path, arguments, StartOptions{}) > 0;
}

int SystemStarter::Start(const std::string& path, const std::vector<std::string>& arguments,
                         const StartOptions& options) {
    ReapEnded();
    const std::string program = ResolvePath(path);
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, so words must not change between here and the
    // spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // The child starts with the default signal dispositions and mask, not
    // the program's (the ignored SIGPIPE among them).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // The environment: the program's own, with the options' words in place
    // of any of the same name.
    std::vector<std::string> environment = options.environment;
    for (char** e = environ; *e; ++e) {
        const std::string word = *e;
        // The name keeps its "=", so an added "PATH=/x" replaces "PATH=/bin" but leaves
        // "PATHEXT=1" alone.
        const std::string name = word.substr(0, word.find('=') + 1);
        bool replaced = false;
        for (const std::string& added : options.environment) replaced = replaced || added.rfind(name, 0) == 0;
        if (!replaced) environment.push_back(word);
    }
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, ResolvePath(options.folder).c_str());
    // Its standard error into a pipe whose other end only we hold: read
    // without waiting, it never keeps the window from its events.
    int errors[2] = {-1, -1};
    if (options.keepErrors) {
        if (::pipe2(errors, O_CLOEXEC) != 0 || ::fcntl(errors[0], F_SETFL, O_NONBLOCK) != 0) {
            CloseIfOpen(errors[0]);
            CloseIfOpen(errors[1]);
            posix_spawn_file_actions_destroy(&actions);
            posix_spawnattr_destroy(&attributes);
            return 0;
        }
        // The copy at descriptor 2 does not inherit O_CLOEXEC, so it survives the exec while both
        // original ends close in the child.
        posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    }
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent must give up the write end, or read would never report the end of the pipe.
    CloseIfOpen(errors[1]);
    if (rc != 0) {
        CloseIfOpen(errors[0]);
        return 0;
    }
    Child child;
    child.pid = pid;
    child.errors = errors[0];
    child.tell = options.keepErrors;
    children_.push_back(std::move(child));
    return pid;
}

bool SystemStarter::Ended(int id, ProgramEnd& end) {
    ReapEnded();
    const auto child = std::find_if(children_.begin(), children_.end(), [id](const Child& c) { return c.pid == id; });
    end = {};
    // A program started without keepErrors also ends up here once reaped, so its caller sees
    // status 0 whatever it returned.
    if (child == children_.end()) return true;
    if (!child->ended) return false;
    end = child->end;
    children_.erase(child);
    return true;
}

// Children still running are neither killed nor waited for; only our ends of their pipes are
// closed.
SystemStarter::~SystemStarter() {
    ReapEnded();
    for (Child& c : children_) CloseIfOpen(c.errors);
}

void SystemStarter::ReapEnded() {
    for (Child& c : children_) {
        if (c.ended) continue;
        Drain(c);
        int status = 0;
        const pid_t reaped = ::waitpid(c.pid, &status, WNOHANG);
        // 0 means still running. An error (-1) falls through and counts as ended, with status and
        // signal left at 0.
        if (reaped == 0) continue;
        c.ended = true;
        if (reaped == c.pid && WIFEXITED(status)) c.end.status = WEXITSTATUS(status);
        if (reaped == c.pid && WIFSIGNALED(status)) c.end.signal = WTERMSIG(status);
        // What it wrote just before it ended; a program it started itself
        // may hold the pipe on, and is not waited for.
        Drain(c);
        CloseIfOpen(c.errors);
    }
    children_.erase(
        std::remove_if(children_.begin(), children_.end(), [](const Child& c) { return c.ended && !c.tell; }),
        children_.end());
}

void SystemStarter::Drain(Child& child) {
    char buffer[4096];
    while (child.errors >= 0) {
        const ssize_t n = ::read(child.errors, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Usually EAGAIN: the pipe is empty for now and stays open for the next call.
        if (n < 0) return;
        if (n == 0) {
            CloseIfOpen(child.errors);
            return;
        }
        std::string& kept = child.end.errors;
        kept.append(buffer, static_cast<size_t>(n));
        // Drops the oldest bytes: 65536 kept plus 4096 new makes 69632, so the first 4096 go.
        if (kept.size() > kErrorsKept) kept.erase(0, kept.size() - kErrorsKept);
    }
}

}  // namespace qv
