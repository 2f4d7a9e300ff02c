#include "platform/program_starter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "platform/paths.h"

extern char** environ;

namespace qv {

bool SystemStarter::Start(const std::string& path, const std::vector<std::string>& arguments) {
    ReapEnded();
    const std::string program = ResolvePath(path);
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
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
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) return false;
    children_.push_back(pid);
    return true;
}

SystemStarter::~SystemStarter() { ReapEnded(); }

void SystemStarter::ReapEnded() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

}  // namespace qv
