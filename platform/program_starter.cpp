#include "platform/program_starter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "platform/paths.h"

extern char** environ;

namespace qv {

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
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) return 0;
    children_.push_back(pid);
    return pid;
}

bool SystemStarter::Running(int id) {
    ReapEnded();
    return std::find(children_.begin(), children_.end(), id) != children_.end();
}

SystemStarter::~SystemStarter() { ReapEnded(); }

void SystemStarter::ReapEnded() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

}  // namespace qv
