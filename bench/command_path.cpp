// The program's own work on one command and its answer (SendAndGet), with a
// peer that answers at once: the command's way through the channel's rules
// (the table, the gate of an ending program, the note of what the board
// holds, the reply letter), the framing and the read. On the QB710's packet
// link and on a card's line device, with the end signals watched as the
// program watches them. What each command of a run costs beside the wire's
// time, which bench_link_roundtrip sets it against.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/packet_link.h"
#include "app/link/state.h"
#include "platform/device_channel.h"
#include "platform/devices.h"
#include "platform/end_signals.h"
#include "platform/serial_port.h"

namespace {

using namespace qv;

// A QB710 that answers each frame at once: its acknowledge, then its
// response, both with the command's letter upper-cased.
class AnsweringPort : public SerialPort {
public:
    int Open(int portNumber) override {
        port_ = portNumber;
        return 0;
    }
    void Close() override { port_ = 0; }
    bool IsOpen() const override { return port_ != 0; }
    int PortNumber() const override { return port_; }
    int SetSettings(const SerialSettings& settings) override {
        settings_ = settings;
        return 0;
    }
    SerialSettings Settings() const override { return settings_; }
    int SetRts(bool) override { return 0; }
    int SetDtr(bool) override { return 0; }
    int InBufferCount() override { return static_cast<int>(waiting_.size()); }
    int Input(std::string& bytes, int maxBytes) override {
        const size_t n = maxBytes <= 0 ? waiting_.size() : std::min(waiting_.size(), static_cast<size_t>(maxBytes));
        bytes.assign(waiting_, 0, n);
        waiting_.erase(0, n);
        return 0;
    }
    int Output(const std::string& bytes) override {
        // The frame: address byte, the command, address byte, checksum.
        const char letter = bytes.size() > 1 ? bytes[1] : '?';
        waiting_ += FramePacket(std::string{letter, '\x03'}, 1);
        waiting_ += FramePacket(std::string{letter, '0'}, 1);
        return 0;
    }
    std::string LastErrorText() const override { return ""; }

private:
    int port_ = 0;
    SerialSettings settings_;
    std::string waiting_;
};

// A card that answers each line at once: its letter upper-cased, "1", and
// the move's result 0.
class AnsweringCard : public DeviceChannel {
public:
    int WriteLine(const std::string& line) override {
        letter_ = line.empty() ? '?' : line[0];
        if (letter_ >= 'a' && letter_ <= 'z') letter_ = static_cast<char>(letter_ - 'a' + 'A');
        return 0;
    }
    int ReadLine(std::string& line) override {
        line = std::string{letter_} + "1,0";
        return 0;
    }

private:
    char letter_ = '?';
};

void EndSignalsAsTheyWere() {
    for (const int caught : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) std::signal(caught, SIG_DFL);
}

void BM_BoardCommand(benchmark::State& state, const char* command) {
    AnsweringPort port;
    port.Open(1);
    gLink = LinkState{};
    gParams.ControllerType = "QB710";
    gDisplay.MachineMode = 1;
    gLink.CommPortControl = &port;
    gLink.qbport = 1;
    gLink.QB710InUse = 1;
    WatchEndSignals();
    const std::string text = command;
    for (auto _ : state) {
        SendAndGet(text);
        benchmark::DoNotOptimize(gLink.CommandResponse);
    }
    state.SetItemsProcessed(state.iterations());
    EndSignalsAsTheyWere();
    gLink = LinkState{};
}

void BM_CardCommand(benchmark::State& state, const char* command) {
    AnsweringCard card;
    DeviceChannel* const previous = gDevices.deviceChannel;
    gDevices.deviceChannel = &card;
    gLink = LinkState{};
    gParams.ControllerType = "MARIVO PLUS";
    gDisplay.MachineMode = 1;
    WatchEndSignals();
    const std::string text = command;
    for (auto _ : state) {
        SendAndGet(text);
        benchmark::DoNotOptimize(gLink.ISParam[2]);
    }
    state.SetItemsProcessed(state.iterations());
    EndSignalsAsTheyWere();
    gDevices.deviceChannel = previous;
    gLink = LinkState{};
}

BENCHMARK_CAPTURE(BM_BoardCommand, move, "m100,0,0,0")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BoardCommand, rate, "v100")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BoardCommand, counter_read, "E")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CardCommand, move, "m100,0,0,0")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CardCommand, counter_read, "e")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
