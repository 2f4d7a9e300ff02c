/*
 * Takes a non-blocking lock on a file and, in the process that gets it, listens on a Unix-domain
 * socket beside it; a process that finds the lock held can send one message there and read back a
 * number. Claim has to return First before ServeOne has a socket to accept on, and nothing is
 * answered unless the owner keeps calling ServeOne. A connection carries one request and one
 * reply, then closes. Both sides move their bytes through Transfer, which works against a fixed
 * point in time.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

using Clock = std::chrono::steady_clock;


bool SocketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The terminating NUL must fit too, so a path exactly as long as sun_path is refused rather
    // than cut short.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Never negative: poll takes a negative timeout as "wait for ever".
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads or writes exactly `size` bytes before the deadline.
bool Transfer(int fd, char* data, size_t size, bool write, Clock::time_point deadline) {
    size_t done = 0;
    while (done < size) {
        pollfd p{fd, static_cast<short>(write ? POLLOUT : POLLIN), 0};
        // The time left is worked out anew each round, so interruptions and partial transfers do
        // not extend the deadline.
        const int ready = ::poll(&p, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE would by
        // default end the program.
        const ssize_t n = write ? ::send(fd, data + done, size - done, MSG_NOSIGNAL) : ::recv(fd, data + done, size - done, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // A recv of 0 means the peer closed before sending all the bytes.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void Encode(uint32_t value, char* out) {
    // 300 (0x12C) becomes the bytes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t Decode(const char* in) {
    uint32_t value = 0;
    // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended and
    // set all the higher bits.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

bool Reply(int fd, int32_t value, Clock::time_point deadline) {
    char out[4];
    Encode(static_cast<uint32_t>(value), out);
    return Transfer(fd, out, 4, true, deadline);
}

bool PrivateFolder(const std::string& folder) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link to a folder fails S_ISDIR. Mode 0700
    // passes; 0750 leaves 050 under the mask and fails.
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

}  // namespace

std::string InstanceFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/qvkwn-" + std::to_string(::geteuid());
    ::mkdir(folder.c_str(), 0700);
    // The result of mkdir is not needed: the folder may exist from an earlier start, and this
    // check decides either way.
    return PrivateFolder(folder) ? folder : "";
}

std::string InstanceName(const std::string& programFolder) {
    std::string path = programFolder;
    // realpath fails for a folder that does not exist; the text as given is hashed then.
    if (char* real = ::realpath(programFolder.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    // FNV-1a: the name only tells one user's installations apart.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(kDefaultInstanceName) + "-" + digits;
}

// listenFd_ is set only in the instance that holds the lock, so a Second never removes the First's
// socket. The lock goes last: released earlier, a new start could bind its socket just before the
// unlink here deletes it.
InstanceServer::~InstanceServer() {
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0) ::close(lockFd_);
}

InstanceServer::Role InstanceServer::Claim(const std::string& folder, std::string* error) {
    const auto fail = [error](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return Role::Failed;
    };
    if (folder.empty()) {
        errno = ENOENT;
        return fail("no private folder for the instance lock");
    }
    const std::string lockPath = folder + "/" + name_ + ".lock";
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) return fail(lockPath);
    // The kernel drops the lock when its holder ends, even by a crash, so a leftover lock file
    // blocks nobody.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(lockFd_);
        lockFd_ = -1;
        return taken ? Role::Second : fail(lockPath);
    }
    // Without a socket to serve, the lock is given back: a later start must
    // not take this instance for one that answers.
    const auto failServing = [this, &fail](const std::string& what) {
        // Runs before the closes, which could change the errno it reports.
        const Role role = fail(what);
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
        ::close(lockFd_);
        lockFd_ = -1;
        return role;
    };
    socketPath_ = folder + "/" + name_ + ".sock";
    sockaddr_un address{};
    if (!SocketAddress(socketPath_, address)) {
        errno = ENAMETOOLONG;
        return failServing(socketPath_);
    }
    ::unlink(socketPath_.c_str());
    // Non-blocking, so ServeOne returns at once when no request waits.
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) return failServing("socket");
    // bind creates the socket file under the umask, so it is closed to others from the start. The
    // umask belongs to the whole process and is put back straight away.
    const mode_t mask = ::umask(077);
    const int bound = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::umask(mask);
    if (bound != 0 || ::chmod(socketPath_.c_str(), 0600) != 0 || ::listen(listenFd_, 4) != 0)
        return failServing(socketPath_);
    if (allowedUid_ == static_cast<uid_t>(-1)) allowedUid_ = ::geteuid();
    return Role::First;
}

bool InstanceServer::ServeOne(const std::function<int32_t(const std::string& message)>& handler, int deadlineMs) {
    if (listenFd_ < 0) return false;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    bool served = false;
    ucred peer{};
    socklen_t length = sizeof peer;
    char header[4];
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == allowedUid_ &&
        Transfer(fd, header, 4, false, deadline)) {
        const uint32_t size = Decode(header);
        // An oversized length allocates nothing; the header alone could claim almost 4 GiB.
        std::string message(size <= kInstanceMessageLimit ? size : 0, '\0');
        if (size <= kInstanceMessageLimit && Transfer(fd, message.data(), size, false, deadline)) {
            // The peer waits for the reply while the request is carried out
            // (a save question may stand in between).
            const int32_t result = handler(message);
            // A fresh deadline, since the handler may have outlasted the first.
            Reply(fd, result, Clock::now() + std::chrono::milliseconds(deadlineMs));
            served = true;
        }
    }
    // Even with the deadline past, poll with a timeout of 0 still finds a writable socket, so the
    // refusal goes out.
    if (!served) Reply(fd, 0, deadline);
    ::close(fd);
    return served;
}

std::optional<int32_t> SendToRunningInstance(const std::string& folder, const std::string& message, int deadlineMs,
                                             const std::string& name) {
    if (message.size() > kInstanceMessageLimit) return std::nullopt;
    sockaddr_un address{};
    if (!SocketAddress(folder + "/" + name + ".sock", address)) return std::nullopt;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::optional<int32_t> reply;
    const auto deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    std::string framed(4, '\0');
    Encode(static_cast<uint32_t>(message.size()), framed.data());
    framed += message;
    char in[4];
    // The one deadline also covers the handler's run at the other end: nullopt does not prove that
    // the request was not carried out.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        Transfer(fd, framed.data(), framed.size(), true, deadline) && Transfer(fd, in, 4, false, deadline))
        reply = static_cast<int32_t>(Decode(in));
    ::close(fd);
    return reply;
}

}  // namespace qv
