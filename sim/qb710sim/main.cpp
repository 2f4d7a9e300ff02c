// qb710sim: a QB710 board on a pseudo-terminal. Prints the slave path as the
// first line of standard output and serves it until ended.
//   --baud N     the rate the board answers at (default 115200)
//   --log FILE   appends every command executed
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/pty_server.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage() {
    std::fprintf(stderr, "usage: qb710sim [--baud N] [--log FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int baud = 115200;
    std::string log;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--baud" && i + 1 < argc) {
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            if (!end || *end || v <= 0 || v > 4000000) return Usage();
            baud = static_cast<int>(v);
        } else if (arg == "--log" && i + 1 < argc) {
            log = argv[++i];
        } else {
            return Usage();
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    qv::sim::Qb710Board board(baud);
    qv::sim::PtyServer server(board);
    std::string error;
    if (!server.Open(&error)) {
        std::fprintf(stderr, "qb710sim: cannot create a pseudo-terminal: %s\n", error.c_str());
        return 1;
    }
    server.SetLog(log);
    std::printf("%s\n", server.SlavePath().c_str());
    std::fflush(stdout);
    while (!g_stop)
        if (!server.Poll(10)) break;
    return 0;
}
