#pragma once
// One instance of the program per user and program folder: a lock file and a
// Unix-domain socket in a private folder, named for the program folder. The first start holds the lock and serves the socket;
// a later start finds the lock taken and sends its request over the socket.
// Messages are a 4-byte length (least significant byte first) and at most
// kInstanceMessageLimit bytes; the reply is a 4-byte number. Only a peer of
// the allowed user id is heard, and a message is read against a deadline so
// a silent peer cannot hold the program.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace qv {

inline constexpr size_t kInstanceMessageLimit = 4096;

// $XDG_RUNTIME_DIR; without it a folder "qvkwn-<uid>" in the temporary
// folder, created with mode 0700 and used only when it is ours, a real
// folder and closed to others. "" when neither can be had.
std::string InstanceFolder();

// The lock's and the socket's name for the program in `programFolder`:
// "qvkwn-" and 16 hex digits of a hash of the folder's canonical path, so
// two installations (two QVKWN_HOME) of one user are two instances, and any
// path gives a short name that is safe in a file name.
std::string InstanceName(const std::string& programFolder);
inline constexpr const char* kDefaultInstanceName = "qvkwn";

class InstanceServer {
public:
    enum class Role { First, Second, Failed };

    // `name`: the lock is <folder>/<name>.lock, the socket <folder>/<name>.sock.
    explicit InstanceServer(std::string name = kDefaultInstanceName) : name_(std::move(name)) {}
    ~InstanceServer();
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

    // Takes the lock in `folder` and, when it is free, listens on the socket
    // there (mode 0600; a socket left by an instance that ended is removed,
    // since holding the lock proves it stale). Second: another instance holds
    // the lock. Failed: the folder cannot be used (the error in `error`).
    Role Claim(const std::string& folder, std::string* error = nullptr);
    // The listening socket, readable when a request waits; -1 before Claim.
    int ListenFd() const { return listenFd_; }
    // Serves one waiting request: the message goes to `handler`, whose
    // result is the reply. A peer of another user, a message over the limit,
    // a short or late one is answered 0 and never reaches the handler.
    // False when no request waited or it was refused.
    bool ServeOne(const std::function<int32_t(const std::string& message)>& handler, int deadlineMs = 1000);
    // The user whose requests are heard (this process's own by default).
    void SetAllowedUser(uid_t uid) { allowedUid_ = uid; }

private:
    std::string name_;
    int lockFd_ = -1, listenFd_ = -1;
    std::string socketPath_;
    uid_t allowedUid_ = static_cast<uid_t>(-1);
};

// Sends `message` to the instance of that name serving `folder` and waits
// for its reply; nullopt when none answers in time or the message is over
// the limit.
std::optional<int32_t> SendToRunningInstance(const std::string& folder, const std::string& message,
                                             int deadlineMs = 5000,
                                             const std::string& name = kDefaultInstanceName);

}  // namespace qv
