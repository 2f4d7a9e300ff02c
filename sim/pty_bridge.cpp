/*
 * Copies bytes both ways between two pseudo-terminals so that programs opening the two slave paths
 * can talk to each other. Start creates both ends and then a thread that owns the copying; the
 * destructor stops it.
 */
#include "sim/pty_bridge.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace qv::sim {

PtyBridge::~PtyBridge() {
    stop_ = true;
    // The thread must have ended before the descriptors it polls are closed.
    if (thread_.joinable()) thread_.join();
    for (int i = 0; i < 2; ++i) {
        if (keep_[i] >= 0) ::close(keep_[i]);
        if (master_[i] >= 0) ::close(master_[i]);
    }
}

// Call once per object: assigning to a thread that is still joinable terminates the program. After
// a failure the destructor closes what was opened.
bool PtyBridge::Start(std::string* error) {
    for (int i = 0; i < 2; ++i) {
        master_[i] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128];
        if (master_[i] < 0 || ::grantpt(master_[i]) != 0 || ::unlockpt(master_[i]) != 0 ||
            ::ptsname_r(master_[i], name, sizeof name) != 0) {
            if (error) *error = std::strerror(errno);
            return false;
        }
        path_[i] = name;
        // Keeping the slave open stops the master from reporting a hang-up while no program has
        // the path open.
        keep_[i] = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (keep_[i] < 0) {
            if (error) *error = std::strerror(errno);
            return false;
        }
        termios t{};
        if (::tcgetattr(keep_[i], &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(keep_[i], TCSANOW, &t);
        }
        ::fcntl(master_[i], F_SETFL, ::fcntl(master_[i], F_GETFL) | O_NONBLOCK);
    }
    thread_ = std::thread([this] {
        pollfd p[2] = {{master_[0], POLLIN, 0}, {master_[1], POLLIN, 0}};
        while (!stop_) {
            // The 5 ms limit lets the loop notice stop_ on a quiet line.
            if (::poll(p, 2, 5) < 0 && errno != EINTR) return;
            for (int i = 0; i < 2; ++i) {
                if (!(p[i].revents & POLLIN)) continue;
                char buf[4096];
                const ssize_t n = ::read(master_[i], buf, sizeof buf);
                // A write may take only part of the buffer, so it goes on from `done`.
                for (ssize_t done = 0; n > 0 && done < n;) {
                    const ssize_t w = ::write(master_[1 - i], buf + done, static_cast<size_t>(n - done));
                    if (w > 0) done += w;
                    else if (errno != EAGAIN && errno != EINTR) break;
                }
            }
        }
    });
    return true;
}

}  // namespace qv::sim
