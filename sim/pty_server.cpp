/*
 * Carries bytes between a host on a pseudo-terminal and the board object, and drives the board's
 * clock. After Open, repeated calls to Poll do the work: each hands waiting bytes to the board
 * with the host's current rate, advances the machine, sends the output and writes the log. Board
 * time is the steady clock plus the seconds added by SkipAhead. The mutex covers the board, so
 * other threads can touch it between rounds.
 */
#include "sim/pty_server.h"

// termios2 (any rate) comes from the kernel headers; glibc's <termios.h> is
// kept out of this file.
#include <asm/termios.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

// Declared by hand because <sys/ioctl.h> brings in terminal structures that clash with those of
// <asm/termios.h>.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace qv::sim {

namespace {

int DecodeBaud(const termios2& t) {
    const tcflag_t code = t.c_cflag & CBAUD;
    // With BOTHER the rate is a plain number in c_ospeed rather than a code. A code missing from
    // the table gives 0, which is none of the rates BaudOfIndex lists.
    if (code == BOTHER) return static_cast<int>(t.c_ospeed);
    static const struct {
        tcflag_t code;
        int baud;
    } table[] = {{B1200, 1200},   {B2400, 2400},   {B4800, 4800},     {B9600, 9600},
                 {B19200, 19200}, {B38400, 38400}, {B57600, 57600},   {B115200, 115200},
                 {B230400, 230400}, {B460800, 460800}, {B921600, 921600}};
    for (const auto& row : table)
        if (row.code == code) return row.baud;
    return 0;
}

void MakeRaw(int fd) {
    termios2 t{};
    if (::ioctl(fd, TCGETS2, &t) != 0) return;
    // Clearing these flags turns off echo, line buffering and newline translation. With echo on,
    // the board's replies would come back to it as if the host had sent them.
    t.c_iflag = 0;
    t.c_oflag = 0;
    t.c_lflag = 0;
    t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8 | CREAD | CLOCAL;
    // With both at 0, a read on the slave returns at once even when nothing is waiting.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::ioctl(fd, TCSETS2, &t);
}

}  // namespace

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

PtyServer::~PtyServer() {
    // The sink set by SetLog captures `this`, and the board outlives the server, so it must be
    // removed here.
    board_.SetCommandSink(nullptr);
    Close();
}

void PtyServer::Close() {
    // The mutex is not recursive: a thread that holds Mutex() must not call Close or SkipAhead.
    std::lock_guard<std::mutex> lock(mutex_);
    if (slaveKeep_ >= 0) ::close(slaveKeep_);
    if (master_ >= 0) ::close(master_);
    slaveKeep_ = master_ = -1;
}

bool PtyServer::Open(std::string* error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    slavePath_ = name;
    // Holding the slave open keeps the master readable while no host is connected.
    slaveKeep_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeep_ < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    MakeRaw(slaveKeep_);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

int PtyServer::SlaveBaud() const {
    termios2 t{};
    // On a master, the terminal settings asked for are the slave's.
    if (::ioctl(master_, TCGETS2, &t) != 0) return 0;
    return DecodeBaud(t);
}

void PtyServer::Send(const std::string& bytes) {
    // With splitBytes 4, ten bytes go out as 4, 4 and 2 with a 2 ms pause after each; otherwise
    // they go in one write if the terminal takes them.
    size_t piece = board_.Faults().splitBytes > 0 ? static_cast<size_t>(board_.Faults().splitBytes) : bytes.size();
    size_t done = 0;
    // Counts over the whole call and is not reset by progress. At up to 10 ms a wait, a host that
    // never reads is given up after about 10 seconds.
    int stalls = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(master_, bytes.data() + done, std::min(piece, bytes.size() - done));
        if (n > 0) {
            done += static_cast<size_t>(n);
            if (piece < bytes.size()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // The host does not read: drop the rest rather than block forever.
        if (++stalls > 1000) return;
        pollfd p{master_, POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
}

void PtyServer::SetLog(const std::string& path) {
    logPath_ = path;
    if (path.empty()) {
        board_.SetCommandSink(nullptr);
        return;
    }
    // The sink only collects text, so the file is opened at most once per round, in WriteLog.
    board_.SetCommandSink([this](const std::string& command) {
        unlogged_ += command;
        unlogged_ += '\n';
    });
}

// The round's lines go to the file at once; a file that cannot be written
// loses them rather than holding them in memory.
void PtyServer::WriteLog() {
    if (unlogged_.empty()) return;
    // Opening it anew each time means a log file removed between rounds is simply created again.
    int fd = ::open(logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        size_t done = 0;
        while (done < unlogged_.size()) {
            ssize_t n = ::write(fd, unlogged_.data() + done, unlogged_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::close(fd);
    }
    unlogged_.clear();
}

void PtyServer::SkipAhead(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (seconds > 0) skipped_ += seconds;
    // Advances even when nothing was added. Any output this causes goes out at the next Poll.
    board_.Advance(Now());
}

bool PtyServer::Poll(int timeoutMs) {
    if (master_ < 0) return false;
    pollfd p{master_, POLLIN, 0};
    int r = ::poll(&p, 1, timeoutMs);
    if (r < 0 && errno != EINTR) return false;
    // Locked only after the wait, so that other threads can reach the board while the line is
    // quiet.
    std::lock_guard<std::mutex> lock(mutex_);
    if (r > 0 && (p.revents & POLLIN)) {
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) board_.Receive(std::string(buf, static_cast<size_t>(n)), SlaveBaud(), Now());
        else if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) return false;
    }
    // Runs on a timeout too, so the machine keeps moving without traffic.
    board_.Advance(Now());
    for (auto& chunk : board_.TakeOutput()) Send(chunk.bytes);
    WriteLog();
    return true;
}

}  // namespace qv::sim
