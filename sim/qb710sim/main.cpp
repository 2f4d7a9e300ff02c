// qb710sim: a QB710 board on a pseudo-terminal. Prints the slave path as the
// first line of standard output and serves it until ended.
//   --baud N       the rate the board answers at (default 115200)
//   --log FILE     appends every command executed
//   --limits LIST  the machine's limit switches (default: the sensors of the
//                  example setup, sim/limit_switches.h; "none" for none)
//   --part TEXT    a part on the table for the touch probe to find
//                  (sim/probe_part.h); the environment variable QB710SIM_PART
//                  gives one when the option does not
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim/limit_switches.h"
#include "sim/probe_part.h"
#include "sim/pty_server.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage() {
    std::fprintf(stderr,
                 "usage: qb710sim [--baud N] [--log FILE] [--limits LIST] [--part TEXT]\n"
                 "  --baud N       the rate the board answers at (default 115200)\n"
                 "  --log FILE     appends every command the board executes\n"
                 "  --limits LIST  where the machine's limit switches stand: comma-separated entries of a motor\n"
                 "                 letter (X, Y, Z, A), a side (+ or -) and the distance in steps from where\n"
                 "                 the board powers up; \"none\" for no switches. The default, %s, puts\n"
                 "                 the sensors of examples/QB710-COM1.qvs where that setup has them.\n"
                 "  --part TEXT    a part for the touch probe, entries separated by \";\" (default: the\n"
                 "                 environment variable QB710SIM_PART, else none):\n"
                 "                   input=N (probe input 1..8); scale=S or SX,SY,SZ (steps per unit);\n"
                 "                   tip=D (tip diameter); wall=X>2.5 or Y<-1 or Z<0\n"
                 "                   [,TOP]; pocket=X0,Y0,X1,Y1[,TOP]; boss=X0,Y0,X1,Y1[,TOP];\n"
                 "                   roundpocket=CX,CY,R[,TOP]; roundboss=CX,CY,R[,TOP].\n"
                 "                 Positions are machine units from where the board powers up. Input and\n"
                 "                 scale default to the example setup's: %s.\n",
                 qv::sim::kExampleSetupSwitches, qv::sim::kExampleSetupProbe);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int baud = 115200;
    std::string log;
    std::vector<qv::sim::SwitchPlace> switches;
    std::string error;
    const char* partEnv = std::getenv("QB710SIM_PART");
    std::string partText = partEnv ? partEnv : "";
    if (!qv::sim::ParseSwitchPlaces(qv::sim::kExampleSetupSwitches, switches, error)) return 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--baud" && i + 1 < argc) {
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            if (!end || *end || v <= 0 || v > 4000000) return Usage();
            baud = static_cast<int>(v);
        } else if (arg == "--log" && i + 1 < argc) {
            log = argv[++i];
        } else if (arg == "--limits" && i + 1 < argc) {
            if (!qv::sim::ParseSwitchPlaces(argv[++i], switches, error)) {
                std::fprintf(stderr, "qb710sim: --limits: %s\n", error.c_str());
                return Usage();
            }
        } else if (arg == "--part" && i + 1 < argc) {
            partText = argv[++i];
        } else {
            return Usage();
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    qv::sim::Qb710Board board(baud);
    qv::sim::PlaceSwitches(board.Machine(), switches);
    if (!partText.empty()) {
        qv::sim::ProbePart part;
        if (!qv::sim::ParseProbePart(std::string(qv::sim::kExampleSetupProbe) + ";" + partText, part, error)) {
            std::fprintf(stderr, "qb710sim: --part: %s\n", error.c_str());
            return Usage();
        }
        board.Machine().SetProbePart(part);
    }
    qv::sim::PtyServer server(board);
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
