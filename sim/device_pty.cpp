/*
 * Serves a serial device on a pseudo-terminal. Poll reads what the host wrote, passes it to the
 * device with the host's current line settings, and keeps each reply until its delay has run out.
 * Open must succeed before Poll can serve; Start opens and then polls from a thread. Poll takes
 * the mutex only after its wait for input, so others can reach the device while the line is quiet.
 */
#include "sim/device_pty.h"

#include <asm/termios.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "sim/pty_server.h"

// The types in <asm/termios.h>, needed for termios2, clash with those of the C library's terminal
// headers, so ioctl is declared by hand.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace qv::sim {

DevicePty::~DevicePty() {
    stop_ = true;
    // The thread uses both descriptors, so it must end before they are closed.
    if (thread_.joinable()) thread_.join();
    if (slaveKeep_ >= 0) ::close(slaveKeep_);
    if (master_ >= 0) ::close(master_);
}

bool DevicePty::Open(std::string* error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    slavePath_ = name;
    // Held open so that the master sees no hangup while the host has its port closed.
    slaveKeep_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeep_ < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    termios2 t{};
    if (::ioctl(slaveKeep_, TCGETS2, &t) == 0) {
        // With these flags cleared the terminal neither echoes nor translates, so a CR arrives as
        // a CR.
        t.c_iflag = 0;
        t.c_oflag = 0;
        t.c_lflag = 0;
        t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB | CBAUD)) | CS8 | CREAD | CLOCAL | B9600;
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        ::ioctl(slaveKeep_, TCSETS2, &t);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

bool DevicePty::Start(std::string* error) {
    if (!Open(error)) return false;
    thread_ = std::thread([this] {
        // The short wait lets the loop notice stop_ soon even when the host is silent.
        while (!stop_)
            if (!Poll(5)) break;
    });
    return true;
}

SerialSettings DevicePty::HostLine() const {
    SerialSettings s;
    termios2 t{};
    // On Linux the master reports the settings made on the slave side, which are the host's.
    if (::ioctl(master_, TCGETS2, &t) != 0) return s;
    const tcflag_t code = t.c_cflag & CBAUD;
    static const struct {
        tcflag_t code;
        int baud;
    } table[] = {{B1200, 1200}, {B2400, 2400}, {B4800, 4800}, {B9600, 9600}, {B19200, 19200}, {B38400, 38400},
                 {B57600, 57600}, {B115200, 115200}};
    // BOTHER means the rate stands as a number in c_ospeed; a code missing from the table leaves
    // 0.
    s.baud = code == BOTHER ? static_cast<int>(t.c_ospeed) : 0;
    for (const auto& row : table)
        if (row.code == code) s.baud = row.baud;
    s.dataBits = (t.c_cflag & CSIZE) == CS7 ? 7 : 8;
    s.parity = (t.c_cflag & PARENB) == 0 ? 'N' : (t.c_cflag & PARODD) ? 'O' : 'E';
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    return s;
}

void DevicePty::Send(const std::string& bytes) {
    size_t done = 0;
    int stalls = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // The master does not block, so a full buffer ends up here. After 1000 waits of up to 10
        // ms, about 10 seconds, the rest is dropped.
        if (++stalls > 1000) return;  // the host does not read
        pollfd p{master_, POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
}

bool DevicePty::Poll(int timeoutMs) {
    if (master_ < 0) return false;
    pollfd p{master_, POLLIN, 0};
    const int r = ::poll(&p, 1, timeoutMs);
    if (r < 0 && errno != EINTR) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    const double now = SteadySeconds();
    if (r > 0 && (p.revents & POLLIN)) {
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            for (auto& reply : device_.Receive(std::string(buf, static_cast<size_t>(n)), HostLine()))
                due_.push_back({reply.bytes, now + reply.delay});
        } else if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
            // EAGAIN, EINTR and EIO count as nothing to read; another error ends the serving.
            return false;
        }
    }
    // A reply still waiting does not hold back a later one that is due, and one without delay goes
    // out in this same call.
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->at <= now) {
            Send(it->bytes);
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

}  // namespace qv::sim
