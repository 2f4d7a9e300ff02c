// drivesim: a spindle drive on a pseudo-terminal. Prints the slave path as the
// first line of standard output and serves it until ended.
//   drivesim brisano|teco [--line 9600,N,8,1] [--ramp 3000]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "sim/brisano_drive.h"
#include "sim/device_pty.h"
#include "sim/teco_drive.h"

namespace {

// A signal handler may portably write only a volatile sig_atomic_t or a lock-free atomic, so
// OnSignal just sets this flag and main acts on it between polls.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage() {
    std::fprintf(stderr,
                 "usage: drivesim brisano|teco [--line SETTINGS] [--ramp HUNDREDTHS]\n"
                 "  --line SETTINGS   the line the drive answers on (default 9600,N,8,1)\n"
                 "  --ramp HUNDREDTHS how far the output frequency moves per speed read, in 0.01 Hz\n"
                 "                    (default 3000; 1 holds the drive at a low speed for minutes)\n");
    // Status 2 marks a bad command line; main returns 1 when the pseudo-terminal cannot be made.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string kind = argv[1];
    qv::SerialSettings line;
    // 0 means no --ramp was given, and the drive then keeps its own ramp.
    int ramp = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last without its value fails this test and ends in Usage.
        if (arg == "--line" && i + 1 < argc) {
            if (qv::ParseSerialSettings(argv[++i], line) != 0) return Usage();
        } else if (arg == "--ramp" && i + 1 < argc) {
            char* end = nullptr;
            const long step = std::strtol(argv[++i], &end, 10);
            // Trailing characters such as "30x" leave *end non-zero, an empty value gives 0, and
            // an overflowing one is clamped by strtol far above 100000, so each is refused.
            if (*end != '\0' || step < 1 || step > 100000) return Usage();
            ramp = static_cast<int>(step);
        } else {
            return Usage();
        }
    }
    // Declared before pty, which refers to it, so that it is destroyed after pty.
    std::unique_ptr<qv::sim::SerialDevice> drive;
    if (kind == "brisano") {
        auto brisano = std::make_unique<qv::sim::BrisanoDrive>(line);
        if (ramp > 0) brisano->SetRampPerRead(ramp);
        drive = std::move(brisano);
    } else if (kind == "teco") {
        auto teco = std::make_unique<qv::sim::TecoDrive>(line);
        if (ramp > 0) teco->SetRampPerRead(ramp);
        drive = std::move(teco);
    } else {
        return Usage();
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);
    qv::sim::DevicePty pty(*drive);
    std::string error;
    if (!pty.Open(&error)) {
        std::fprintf(stderr, "drivesim: cannot create a pseudo-terminal: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", pty.SlavePath().c_str());
    // Standard output to a pipe is block buffered, so without the flush a program waiting for the
    // path would not get it.
    std::fflush(stdout);
    while (!g_stop)
        if (!pty.Poll(10)) break;
    return 0;
}
