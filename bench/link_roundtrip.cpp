// Commands per second through DriverSend/DriverGet against qb710sim over a
// real pseudo-terminal, and the CPU time each command costs. The counters
// set that CPU time beside the time the same bytes take on a real line at
// 115200 baud (10 bits a byte): the program's share of the wire time.
#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/link/command_channel.h"
#include "app/link/packet_link.h"
#include "app/link/state.h"
#include "platform/serial_port.h"

extern char** environ;

namespace {

// Starts qb710sim and reads the slave path from its first line of output.
class Simulator {
public:
    bool Start(std::string& slave) {
        int out[2];
        if (::pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(QV_QB710SIM), const_cast<char*>("--baud"), const_cast<char*>("115200"),
                        nullptr};
        int rc = posix_spawn(&pid_, QV_QB710SIM, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            return false;
        }
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') slave.push_back(c);
        ::close(out[0]);
        return !slave.empty();
    }
    ~Simulator() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

double ThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_CounterReadRoundTrip(benchmark::State& state) {
    Simulator sim;
    std::string slave;
    if (!sim.Start(slave)) {
        state.SkipWithError("qb710sim did not start");
        return;
    }
    ::setenv("QVKWN_COM4", slave.c_str(), 1);
    auto port = qv::CreateSystemSerialPort();
    qv::gLink = qv::LinkState{};
    qv::gParams.ControllerType = "QB710";
    qv::gDisplay.MachineMode = 1;
    if (qv::qbInitComm(*port, 4, qv::kBaudCode115200, 2048) != 1) {
        state.SkipWithError("no answer from qb710sim");
        return;
    }
    qv::gLink.QB710InUse = 1;
    qv::gLink.qbport = 4;
    const double cpuStart = ThreadCpuSeconds();
    for (auto _ : state) {
        qv::DriverSend("E");
        qv::DriverGet("", "E", false, false);
        benchmark::DoNotOptimize(qv::gLink.ISParam[1]);
    }
    const double cpuPerRead = (ThreadCpuSeconds() - cpuStart) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    // The command frame, the acknowledge ("E", 0x03) and the response frame.
    const size_t bytes = qv::FramePacket("E", 1).size() + qv::FramePacket("E\x03", 1).size() +
                         qv::FramePacket(qv::gLink.CommandResponse, 1).size();
    const double wire = static_cast<double>(bytes) * 10 / 115200;
    state.counters["wire_us"] = wire * 1e6;
    state.counters["cpu_of_wire_%"] = 100 * cpuPerRead / wire;
    qv::qbCloseComm(4);
    qv::gLink = qv::LinkState{};
}
BENCHMARK(BM_CounterReadRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
