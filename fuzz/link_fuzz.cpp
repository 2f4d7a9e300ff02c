// Arbitrary bytes as what the controller sends back. The last input byte picks
// the road in; the front of the input is the byte stream and the end of it
// says how the stream arrives (chunk sizes, quiet gaps, USB read results):
//   0  serial: commands sent and their replies read, "E" fields split
//   1  serial: the baud probe and a rate switch, then a read
//   2  serial: a read with the probe's short limits
//   3  card device: one reply line read from the device file and split
//   4  USB: input reports (and failed reads, a vanished board) read as replies
//   5  USB: a report descriptor taken apart for the report lengths
// Sixteen bytes after the last one hold the road's own choices; on the roads
// that exchange commands with the board (0, 1 and 4) they also take a board
// being taken off line and a program that is ending (a termination signal)
// in and out, exchange by exchange.
// Every road ends with a status and a message or an empty reply, never a
// crash or a hang; time limits pass on a clock that moves when it is read.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/comm_log.h"
#include "app/link/command_channel.h"
#include "app/link/packet_link.h"
#include "app/link/state.h"
#include "app/link/usb_reconnect.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "app/mainwin/install_hooks.h"
#include "fuzz/fuzz_support.h"
#include "platform/device_channel.h"
#include "platform/hid_device.h"
#include "platform/serial_port.h"
#include "tests/support/program_state.h"

namespace {

using namespace qv;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// A serial line whose bytes come from the fuzz input in chunks: a chunk shows
// up when the port has nothing left unread, and a gap keeps the line quiet
// until the clock has moved on that far.
class ScriptedPort : public SerialPort {
public:
    ScriptedPort(FuzzedDataProvider& in, Clock& clock) : in_(in), clock_(clock) {}

    int Open(int portNumber) override {
        open_ = true;
        port_ = portNumber;
        return 0;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int PortNumber() const override { return open_ ? port_ : 0; }
    int SetSettings(const SerialSettings& settings) override {
        settings_ = settings;
        return 0;
    }
    SerialSettings Settings() const override { return settings_; }
    int SetRts(bool) override { return 0; }
    int SetDtr(bool) override { return 0; }
    int InBufferCount() override {
        Arrive();
        return open_ ? static_cast<int>(arrived_.size()) : 0;
    }
    int Input(std::string& bytes, int maxBytes) override {
        Arrive();
        const size_t n = maxBytes <= 0 ? arrived_.size() : std::min(arrived_.size(), static_cast<size_t>(maxBytes));
        bytes = arrived_.substr(0, n);
        arrived_.erase(0, n);
        return 0;
    }
    int Output(const std::string&) override { return 0; }
    // As a system port: the wait ends when the next chunk shows up, else
    // after its time, which the clock moves on by.
    bool WaitForInput(int timeoutMs) override {
        if (!open_) return false;
        Arrive();
        if (!arrived_.empty()) return true;
        double wait = timeoutMs > 0 ? timeoutMs / 1000.0 : 0.0;
        if (in_.remaining_bytes() > 0) wait = std::min(wait, std::max(quietUntil_ - clock_.MonotonicSeconds(), 0.0));
        clock_.SleepMs(static_cast<int>(std::ceil(wait * 1000.0)));
        Arrive();
        return !arrived_.empty();
    }
    std::string LastErrorText() const override { return ""; }

private:
    void Arrive() {
        if (!arrived_.empty() || in_.remaining_bytes() == 0) return;
        const double now = clock_.MonotonicSeconds();
        if (now < quietUntil_) return;
        const uint8_t how = in_.ConsumeIntegral<uint8_t>();
        if (how < 8) {
            quietUntil_ = now + 1 + 2 * how;  // 1 to 15 s: across every time limit
            return;
        }
        arrived_ = in_.ConsumeBytesAsString(how - 7u);
    }

    FuzzedDataProvider& in_;
    Clock& clock_;
    bool open_ = false;
    int port_ = 0;
    SerialSettings settings_;
    std::string arrived_;
    double quietUntil_ = 0;
};

// The board on USB: each read takes its result and its report from the input;
// a vanished board makes the transport reconnect.
class ScriptedHid : public HidDevice {
public:
    explicit ScriptedHid(FuzzedDataProvider& in) : in_(in) {}

    bool Open(uint16_t, uint16_t) override {
        open_ = in_.remaining_bytes() > 0 && in_.ConsumeBool();
        lastError_ = 0;
        if (open_) {
            input_ = in_.ConsumeIntegralInRange<int>(0, 80);
            output_ = in_.ConsumeIntegralInRange<int>(0, 80);
        }
        return open_;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int InputReportLength() const override { return open_ ? input_ : 0; }
    int OutputReportLength() const override { return open_ ? output_ : 0; }
    bool WriteReport(const std::string& report) override {
        Check(static_cast<int>(report.size()) == std::max(output_, 0) || !open_, "output report length");
        lastError_ = ErrorOf(in_.ConsumeIntegral<uint8_t>());
        return lastError_ == 0;
    }
    int ReadReport(std::string& report, int) override {
        if (in_.remaining_bytes() == 0) return kHidWaitTimeout;
        const uint8_t how = in_.ConsumeIntegral<uint8_t>();
        if (how < 16) {
            lastError_ = ErrorOf(how);
            return lastError_ == 0 ? kHidWaitTimeout : lastError_;
        }
        lastError_ = 0;
        report = in_.ConsumeBytesAsString(how - 16u);
        return 0;
    }
    int LastError() const override { return lastError_; }

private:
    static int ErrorOf(uint8_t how) {
        switch (how) {
            case 1: return kHidErrInvalidHandle;
            case 2: return kHidErrGeneralFailure;
            case 3: return kHidErrDeviceNotConnected;
            default: return 0;
        }
    }
    FuzzedDataProvider& in_;
    bool open_ = false;
    int input_ = 0, output_ = 0;
    int lastError_ = 0;
};

void CheckLink() {
    Check(gLink.RxCount >= 0 && gLink.RxCount <= kRxBufSize, "receive count within the buffer");
}

// The choices a road makes, taken from the input before any byte arrives, so
// that what follows is all line.
class Choices {
public:
    explicit Choices(FuzzedDataProvider& in) {
        for (uint8_t& b : bytes_) b = in.ConsumeIntegral<uint8_t>();
    }
    uint8_t Next() { return bytes_[next_++ % std::size(bytes_)]; }
    bool Flag() { return Next() & 1; }

private:
    uint8_t bytes_[16] = {};
    size_t next_ = 0;
};

const char* const kCommands[] = {"E", "L0,0,0,0", "S", "?", "Q", "M100,0,0,0", "~4", "/"};

// One command and its reply. Before it the board may be being taken off
// line (its stop goes out and is not waited for), and the program may be
// ending from here on, as a termination signal ends it: either way the read
// asks nothing and waits for the board only briefly, and once the program is
// ending no box opens at all.
void Exchange(Choices& choose, const fuzz::CountingDialogs& dialogs, const std::string& command,
              const std::string& waitFlag, const std::string& expect, bool showErrors) {
    const uint8_t how = choose.Next();
    gLink.GoingOffLine = (how & 1) != 0 ? -1 : 0;
    if ((how & 2) != 0) gMainWin.SignalEndRequested = gMainWin.QuitRequested = true;
    const int boxes = dialogs.boxes;
    DriverSend(command);
    DriverGet(waitFlag, expect, false, showErrors);
    CheckLink();
    Check(!gMainWin.QuitRequested || dialogs.boxes == boxes, "nothing is asked once the program is ending");
}

void SerialExchanges(Choices& choose, int rounds, const fuzz::CountingDialogs& dialogs) {
    for (int i = 0; i < rounds && gLink.QB710InUse; ++i) {
        const std::string command = kCommands[choose.Next() % std::size(kCommands)];
        const bool showErrors = choose.Flag();
        const bool wait = choose.Flag();
        Exchange(choose, dialogs, command, wait ? "Y" : "", i == 0 ? "E" : command.substr(0, 1), showErrors);
    }
}

struct Harness {
    std::string folder = fuzz::MakeProgramFolder("/tmp/qvlinkfuzz");
    fuzz::CountingDialogs dialogs;
    fuzz::TickingClock clock{0.005};

    Harness() {
        // The upward calls the program makes (outputs off at a stop, the
        // pause window, the save before a run) go where they go in the program.
        InstallHooks();
        gScreen.dialogs = &dialogs;
        gDevices.clock = &clock;
    }

    void OpenSerial(ScriptedPort& port) {
        port.Open(1);
        gParams.ControllerType = "QB710";
        gLink.CommPortControl = &port;
        gLink.qbport = 1;
        gLink.QB710InUse = 1;
    }

    void Run(const uint8_t* data, size_t size) {
        test::ResetProgramState();
        // A vanished board reconnects, as after the controller start-up.
        ArmUsbReconnect();
        clock.Reset();
        dialogs.boxes = 0;
        std::remove((folder + "/CommLog.txt").c_str());
        FuzzedDataProvider in(data, size);
        const uint8_t road = in.ConsumeIntegral<uint8_t>();
        Choices choose(in);
        gManual.CommLogBoard = gManual.CommLogDriver = (road & 0x80) ? 1 : 0;
        switch (road % 6) {
            case 0: {
                ScriptedPort port(in, clock);
                OpenSerial(port);
                SerialExchanges(choose, 4, dialogs);
                break;
            }
            case 1: {
                ScriptedPort port(in, clock);
                gParams.ControllerType = "QB710";
                const int32_t code = 4 + choose.Next() % 7;  // one beyond each end of 5..9
                gLink.QB710InUse = qbInitComm(port, 1, code, 2048);
                CheckLink();
                gLink.qbport = 1;
                if (gLink.QB710InUse) qbSetBaud(1, 4 + choose.Next() % 7);
                CheckLink();
                SerialExchanges(choose, 2, dialogs);
                break;
            }
            case 2: {
                ScriptedPort port(in, clock);
                OpenSerial(port);
                qbXmitPacket("q", 1, 1);
                std::string text(1024, '\0'), message(1024, '\0');
                const int32_t status = qbProcessChar(text, 1, 1, message, 1);
                Check(status == kLinkResponse || status == kLinkBadPacket || status == kLinkTimeout,
                      "a read ends with 6, -6 or -100");
                CheckLink();
                break;
            }
            case 3: {
                const std::string path = folder + "/vxken";
                std::ofstream(path, std::ios::binary | std::ios::trunc) << in.ConsumeRemainingBytesAsString();
                auto channel = CreateSystemDeviceChannel(path, 0);
                gDevices.deviceChannel = channel.get();
                gParams.ControllerType = "MARIVO";
                DriverGet("", "", false, true);
                gDevices.deviceChannel = &SystemDeviceChannel();
                break;
            }
            case 4: {
                ScriptedHid device(in);
                gDevices.hidDevice = &device;
                gParams.ControllerType = "QB710";
                device.Open(0x0461, 0x0020);
                gLink.qbport = 0;
                gLink.QB710InUse = 1;
                for (int i = 0; i < 4 && gLink.QB710InUse && in.remaining_bytes() > 0; ++i) {
                    Exchange(choose, dialogs, i == 0 ? "E" : "?", "", i == 0 ? "E" : "", true);
                }
                gDevices.hidDevice = &SystemHidDevice();
                break;
            }
            case 5: {
                const std::string bytes = in.ConsumeRemainingBytesAsString();
                const HidReportLengths lengths = ParseReportDescriptor(std::vector<uint8_t>(bytes.begin(), bytes.end()));
                Check(lengths.input >= 0 && lengths.input <= 65536 && lengths.output >= 0 && lengths.output <= 65536,
                      "report lengths within a report");
                break;
            }
        }
        gLink.CommPortControl = nullptr;
        if (std::getenv("QV_FUZZ_VERBOSE"))
            std::fprintf(stderr,
                         "road %d: response \"%s\" fields %d %d %d %d %d %d, in use %d, boxes %d, "
                         "going off line %d, ending %d, board silent %d\n",
                         road % 6, gLink.CommandResponse.c_str(), gLink.ISParam[1], gLink.ISParam[2],
                         gLink.ISParam[3], gLink.ISParam[4], gLink.ISParam[5], gLink.ISParam[6],
                         gLink.QB710InUse, dialogs.boxes, gLink.GoingOffLine, gMainWin.QuitRequested ? 1 : 0,
                         gLink.BoardSilent);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    harness.Run(data, size);
    return 0;
}
