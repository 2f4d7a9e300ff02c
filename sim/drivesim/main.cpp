// drivesim: a spindle drive on a pseudo-terminal. Prints the slave path as the
// first line of standard output and serves it until ended.
//   drivesim brisano|teco [--line 9600,N,8,1]
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "sim/brisano_drive.h"
#include "sim/device_pty.h"
#include "sim/teco_drive.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage() {
    std::fprintf(stderr,
                 "usage: drivesim brisano|teco [--line SETTINGS]\n"
                 "  --line SETTINGS  the line the drive answers on (default 9600,N,8,1)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string kind = argv[1];
    qv::SerialSettings line;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--line" && i + 1 < argc) {
            if (qv::ParseSerialSettings(argv[++i], line) != 0) return Usage();
        } else {
            return Usage();
        }
    }
    std::unique_ptr<qv::sim::SerialDevice> drive;
    if (kind == "brisano") drive = std::make_unique<qv::sim::BrisanoDrive>(line);
    else if (kind == "teco") drive = std::make_unique<qv::sim::TecoDrive>(line);
    else return Usage();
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
    std::fflush(stdout);
    while (!g_stop)
        if (!pty.Poll(10)) break;
    return 0;
}
