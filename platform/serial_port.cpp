#include "platform/serial_port.h"

// The kernel's termios2 interface carries any baud rate (BOTHER); it cannot be
// mixed with glibc's <termios.h>, so this file uses it alone.
#include <asm/termios.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace qv {

namespace {

bool ParseInt(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

std::string TrimBlanks(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

constexpr int kMaxBaud = 4000000;
// How long a write may wait for room in the output queue before it fails.
constexpr int kWriteStallMs = 2000;
// What one read takes in from the system at most (a pseudo-terminal holds 4 KiB).
constexpr size_t kReadChunk = 4096;

class SystemSerialPort : public SerialPort {
public:
    ~SystemSerialPort() override { Close(); }

    int Open(int portNumber) override {
        if (fd_ >= 0) return Fail(kCommPortAlreadyOpen, "Port already open");
        std::string path = SerialDevicePath(portNumber);
        if (path.empty()) return Fail(kCommInvalidPortNumber, "Invalid port number");
        int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return FailOpen(errno, path);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK) return Fail(kCommPortAlreadyOpen, "Port already open: " + path);
            return FailOpen(e, path);
        }
        struct termios2 tio {};
        if (::ioctl(fd, TCGETS2, &tio) != 0) {
            ::close(fd);
            return Fail(kCommInvalidPortNumber, "Not a serial device: " + path);
        }
        // Other programs (without privileges) cannot open the port behind our back.
        ::ioctl(fd, TIOCEXCL);
        fd_ = fd;
        port_ = portNumber;
        DropHeld();
        int rc = Apply();
        if (rc != 0) {
            CloseFd();
            return rc;
        }
        ApplyModemLine(TIOCM_RTS, rts_);
        ApplyModemLine(TIOCM_DTR, dtr_);
        lastError_.clear();
        return 0;
    }

    void Close() override { CloseFd(); }
    bool IsOpen() const override { return fd_ >= 0; }
    int PortNumber() const override { return port_; }

    int SetSettings(const SerialSettings& settings) override {
        SerialSettings previous = settings_;
        settings_ = settings;
        if (fd_ < 0) return 0;
        int rc = Apply();
        if (rc != 0) {
            settings_ = previous;
            Apply();
        }
        return rc;
    }
    SerialSettings Settings() const override { return settings_; }

    int SetRts(bool on) override {
        rts_ = on;
        return fd_ < 0 ? 0 : ApplyModemLine(TIOCM_RTS, on);
    }
    int SetDtr(bool on) override {
        dtr_ = on;
        return fd_ < 0 ? 0 : ApplyModemLine(TIOCM_DTR, on);
    }

    int InBufferCount() override {
        if (fd_ < 0) return 0;
        return static_cast<int>(Held()) + SystemCount();
    }

    bool HasInput() override { return fd_ >= 0 && Held() > 0; }

    int Input(std::string& bytes, int maxBytes) override {
        bytes.clear();
        if (fd_ < 0) return Fail(kCommPortNotOpen, "Port not open");
        if (maxBytes <= 0) {
            // Everything: what is held and all the system has.
            Give(bytes, Held());
            const int waiting = SystemCount();
            if (waiting <= 0) return 0;
            const size_t before = bytes.size();
            bytes.resize(before + static_cast<size_t>(waiting));
            const ssize_t got = ReadSome(bytes.data() + before, static_cast<size_t>(waiting));
            bytes.resize(before + static_cast<size_t>(got > 0 ? got : 0));
            return got < 0 && errno != EAGAIN ? Fail(kCommReadError, std::strerror(errno)) : 0;
        }
        if (Held() == 0)
            if (int rc = TakeIn(); rc != 0) return rc;
        Give(bytes, std::min(Held(), static_cast<size_t>(maxBytes)));
        return 0;
    }

    int Output(const std::string& bytes) override {
        if (fd_ < 0) return Fail(kCommPortNotOpen, "Port not open");
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != EAGAIN) return Fail(kCommReadError, std::strerror(errno));
            pollfd p{fd_, POLLOUT, 0};
            int r = ::poll(&p, 1, kWriteStallMs);
            if (r == 0) return Fail(kCommReadError, "Output queue full");
            if (r < 0 && errno != EINTR) return Fail(kCommReadError, std::strerror(errno));
        }
        return 0;
    }

    bool WaitForInput(int timeoutMs) override {
        if (fd_ < 0) return false;
        if (Held() > 0) return true;
        const int limit = timeoutMs < 0 ? 0 : timeoutMs;
        const auto start = std::chrono::steady_clock::now();
        pollfd p{fd_, POLLIN, 0};
        int r = ::poll(&p, 1, limit);
        // One read takes in whatever has arrived; the receive loop then works
        // from what is held until it has used it up.
        if (r > 0 && (p.revents & POLLIN) && TakeIn() == 0 && Held() > 0) return true;
        // A hung-up adapter reports its hang-up at once and for ever: wait out
        // the time anyway so that callers polling in a loop do not spin.
        if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            const auto end = start + std::chrono::milliseconds(limit);
            std::this_thread::sleep_until(end);
        }
        return false;
    }

    std::string LastErrorText() const override { return lastError_; }

    int NativeHandle() const override { return fd_; }

private:
    int Fail(int number, const std::string& text) {
        lastError_ = text;
        return number;
    }

    int FailOpen(int e, const std::string& path) {
        switch (e) {
            case EBUSY:
            case EWOULDBLOCK:
                return Fail(kCommPortAlreadyOpen, "Port already open: " + path);
            case EACCES:
            case EPERM:
                return Fail(kCommHardwareNotAvailable, "Port not available: " + path);
            default:
                return Fail(kCommInvalidPortNumber, "Invalid port number: " + path + " (" + std::strerror(e) + ")");
        }
    }

    void CloseFd() {
        if (fd_ < 0) return;
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);  // also releases the flock
        fd_ = -1;
        port_ = 0;
        DropHeld();
    }

    // Bytes taken in from the system and not yet given to the caller.
    size_t Held() const { return heldEnd_ - heldStart_; }
    void DropHeld() { heldStart_ = heldEnd_ = 0; }

    // Bytes the system has received and not yet handed over.
    int SystemCount() {
        int n = 0;
        if (::ioctl(fd_, FIONREAD, &n) != 0) return 0;
        return n;
    }

    // One read, never waiting: the bytes or -1 with errno.
    ssize_t ReadSome(char* into, size_t most) {
        ssize_t got;
        do {
            got = ::read(fd_, into, most);
        } while (got < 0 && errno == EINTR);
        return got;
    }

    // Takes in what has arrived, with one read, once the held bytes are used
    // up: 0 (also when nothing had arrived) or an error number.
    int TakeIn() {
        DropHeld();
        const ssize_t got = ReadSome(held_, sizeof held_);
        if (got > 0) heldEnd_ = static_cast<size_t>(got);
        return got < 0 && errno != EAGAIN ? Fail(kCommReadError, std::strerror(errno)) : 0;
    }

    // Hands the first n held bytes to the caller (in place of its bytes).
    void Give(std::string& bytes, size_t n) {
        bytes.assign(held_ + heldStart_, n);
        heldStart_ += n;
        if (heldStart_ == heldEnd_) DropHeld();
    }

    int Apply() {
        const SerialSettings& s = settings_;
        if (s.baud <= 0 || s.baud > kMaxBaud) return Fail(kCommBaudUnsupported, "Unsupported baud rate");
        tcflag_t size;
        switch (s.dataBits) {
            case 5: size = CS5; break;
            case 6: size = CS6; break;
            case 7: size = CS7; break;
            case 8: size = CS8; break;
            default: return Fail(kCommByteSizeInvalid, "Invalid byte size");
        }
        struct termios2 tio {};
        if (::ioctl(fd_, TCGETS2, &tio) != 0) return Fail(kCommCannotSetState, std::strerror(errno));
        // Raw bytes in both directions, no flow control (Handshaking none).
        // Start from whatever the last user of the port left: every input
        // translation (IUCLC folds case) and mark/space parity (CMSPAR would
        // turn E and O into space and mark) must go.
        tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                              IUCLC | IXON | IXOFF | IXANY | INPCK);
        tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD |
                                              (CBAUD << IBSHIFT));
        tio.c_cflag |= size | CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
        if (s.parity == 'E' || s.parity == 'O') {
            tio.c_cflag |= PARENB;
            if (s.parity == 'O') tio.c_cflag |= PARODD;
        } else if (s.parity != 'N') {
            return Fail(kCommInvalidPropertyValue, "Invalid parity");
        }
        if (s.stopBits == 2) tio.c_cflag |= CSTOPB;
        else if (s.stopBits != 1) return Fail(kCommInvalidPropertyValue, "Invalid stop bits");
        tio.c_ispeed = static_cast<speed_t>(s.baud);
        tio.c_ospeed = static_cast<speed_t>(s.baud);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        // TCSETS2 applies at once without discarding queued bytes.
        if (::ioctl(fd_, TCSETS2, &tio) != 0) return Fail(kCommCannotSetState, std::strerror(errno));
        return 0;
    }

    int ApplyModemLine(int line, bool on) {
        int bits = line;
        if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) return 0;
        // Pseudo-terminals and some adapters have no modem lines; that is no fault.
        if (errno == ENOTTY || errno == EINVAL) return 0;
        return Fail(kCommCannotSetState, std::strerror(errno));
    }

    int fd_ = -1;
    int port_ = 0;
    SerialSettings settings_;
    bool rts_ = false;
    bool dtr_ = true;
    std::string lastError_;
    char held_[kReadChunk];
    size_t heldStart_ = 0, heldEnd_ = 0;
};

}  // namespace

int ParseSerialSettings(const std::string& text, SerialSettings& out) {
    std::string parts[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',', start);
        if ((i < 3) != (comma != std::string::npos)) return kCommInvalidPropertyValue;
        parts[i] = TrimBlanks(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma + 1;
    }
    SerialSettings s;
    if (!ParseInt(parts[0], s.baud) || s.baud <= 0) return kCommInvalidPropertyValue;
    if (s.baud > kMaxBaud) return kCommBaudUnsupported;
    if (parts[1].size() != 1) return kCommInvalidPropertyValue;
    char p = parts[1][0];
    if (p >= 'a' && p <= 'z') p = static_cast<char>(p - 'a' + 'A');
    if (p != 'N' && p != 'E' && p != 'O') return kCommInvalidPropertyValue;
    s.parity = p;
    if (!ParseInt(parts[2], s.dataBits)) return kCommInvalidPropertyValue;
    if (s.dataBits < 5 || s.dataBits > 8) return kCommByteSizeInvalid;
    if (!ParseInt(parts[3], s.stopBits) || (s.stopBits != 1 && s.stopBits != 2)) return kCommInvalidPropertyValue;
    out = s;
    return 0;
}

std::string SerialSettingsText(const SerialSettings& s) {
    return std::to_string(s.baud) + "," + std::string(1, s.parity) + "," + std::to_string(s.dataBits) + "," +
           std::to_string(s.stopBits);
}

std::string SerialDevicePath(int portNumber) {
    if (portNumber < 1 || portNumber > 255) return "";
    std::string key = "QVKWN_COM" + std::to_string(portNumber);
    if (const char* v = std::getenv(key.c_str()); v && *v) return v;
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}

int SerialPort::SetSettingsText(const std::string& text) {
    SerialSettings s;
    int rc = ParseSerialSettings(text, s);
    if (rc != 0) return rc;
    return SetSettings(s);
}

std::unique_ptr<SerialPort> CreateSystemSerialPort() { return std::make_unique<SystemSerialPort>(); }

}  // namespace qv
