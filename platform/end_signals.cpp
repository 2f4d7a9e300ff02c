#include "platform/end_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace qv {

namespace {

int gReadEnd = -1;
int gWriteEnd = -1;

// Set by the handler once its byte is in the pipe. EndSignalWaiting is asked
// before every move a program sends: with no signal come, it reads this and
// makes no system call. Lock-free, so the handler may set it, on whichever
// thread the signal lands.
std::atomic<bool> gSignalCame{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};

void OnEndSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    // A full pipe already holds a request: this one adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(gWriteEnd, &byte, 1);
    gSignalCame.store(true);
    errno = saved;
}

}  // namespace

int WatchEndSignals() {
    if (gReadEnd < 0) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
        gReadEnd = fds[0];
        gWriteEnd = fds[1];
    }
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
    return gReadEnd;
}

int TakeEndSignal(int fd) {
    // Cleared before the pipe is read: a signal that comes while it is read
    // sets it again, and at worst costs one look into an empty pipe.
    gSignalCame.store(false);
    int last = 0;
    char bytes[16];
    for (;;) {
        const ssize_t n = ::read(fd, bytes, sizeof bytes);
        if (n > 0) {
            last = static_cast<unsigned char>(bytes[n - 1]);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return last;
    }
}

bool EndSignalWaiting() {
    if (gReadEnd < 0 || !gSignalCame.load()) return false;
    // Cleared before the look, so that a signal coming after it sets it
    // again; set once more when a byte still waits, since nothing is taken.
    gSignalCame.store(false);
    pollfd p{gReadEnd, POLLIN, 0};
    const bool waiting = ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
    if (waiting) gSignalCame.store(true);
    return waiting;
}

void IgnoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace qv
