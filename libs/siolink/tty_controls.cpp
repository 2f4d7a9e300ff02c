/*
 * Controls an open serial line by ioctl calls on a descriptor that the caller owns and keeps open.
 * Settings are read from the kernel, changed and written back, while modem lines and error
 * counters are translated from kernel structures into the library's own masks and fields. Nothing
 * is stored between calls, and a negative descriptor is turned down before any ioctl.
 */
#include "libs/siolink/tty_controls.h"

// termios2 and the kernel's serial structures; glibc's <termios.h> cannot be
// mixed with them, so this file uses the kernel headers alone.
#include <asm/termios.h>
#include <linux/serial.h>

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace siolink {

namespace {
constexpr cc_t kXon = 0x11;
constexpr cc_t kXoff = 0x13;
}  // namespace

bool ApplyTtyExtras(int fd, Flow flow, int markSpace) {
    struct termios2 tio {};
    if (fd < 0 || ::ioctl(fd, TCGETS2, &tio) != 0) return false;
    // Every flow flag is cleared first, so a change of mode leaves nothing of the old one;
    // Flow::None needs no more than this.
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (flow == Flow::Hardware) tio.c_cflag |= CRTSCTS;
    if (flow == Flow::XonXoff) {
        tio.c_iflag |= IXON | IXOFF;
        tio.c_cc[VSTART] = kXon;
        tio.c_cc[VSTOP] = kXoff;
    }
    if (markSpace == 3 || markSpace == 4) {
        // Stick parity: the parity bit is always 1 (mark) or always 0 (space).
        tio.c_cflag &= ~static_cast<tcflag_t>(PARODD);
        // Under CMSPAR, PARODD selects mark and its absence space, which is why it was cleared
        // above: going from 3 to 4 would otherwise stay at mark.
        tio.c_cflag |= PARENB | CMSPAR | (markSpace == 3 ? PARODD : 0);
    }
    return ::ioctl(fd, TCSETS2, &tio) == 0;
}

int32_t ModemInputs(int fd) {
    int bits = 0;
    if (fd < 0 || ::ioctl(fd, TIOCMGET, &bits) != 0) return 0;
    int32_t out = 0;
    if (bits & TIOCM_CTS) out |= kCtsOn;
    if (bits & TIOCM_DSR) out |= kDsrOn;
    if (bits & TIOCM_RI) out |= kRingOn;
    if (bits & TIOCM_CD) out |= kCarrierOn;
    return out;
}

bool SetBreak(int fd, bool on) { return fd >= 0 && ::ioctl(fd, on ? TIOCSBRK : TIOCCBRK) == 0; }

bool DiscardOutput(int fd) { return fd >= 0 && ::ioctl(fd, TCFLSH, TCOFLUSH) == 0; }

bool OutputQueued(int fd, int& count) {
    // Set before the call, so the caller has a defined count even on failure.
    count = 0;
    return fd >= 0 && ::ioctl(fd, TIOCOUTQ, &count) == 0;
}

bool ReadLineErrors(int fd, LineErrorCounts& counts) {
    struct serial_icounter_struct ic {};
    if (fd < 0 || ::ioctl(fd, TIOCGICOUNT, &ic) != 0) return false;
    counts.bufferOverrun = static_cast<uint32_t>(ic.buf_overrun);
    counts.overrun = static_cast<uint32_t>(ic.overrun);
    counts.parity = static_cast<uint32_t>(ic.parity);
    counts.frame = static_cast<uint32_t>(ic.frame);
    counts.brk = static_cast<uint32_t>(ic.brk);
    return true;
}

}  // namespace siolink
