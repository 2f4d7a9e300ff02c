// A part program's S word and spindle codes drive the serial spindle drive
// on the spindle port while the board runs the moves.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/hooks.h"
#include "app/machine/drive_state.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/mainwin/keys_and_mouse.h"
#include "app/mainwin/shell.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "platform/end_signals.h"
#include "sim/brisano_drive.h"
#include "sim/teco_drive.h"
#include "tests/interp/machine_run_fixture.h"
#include "tests/support/program_state.h"
#include "tests/support/spindle_port_drive.h"
#include "tests/support/temp_registry.h"
#include "tests/support/wire_checks.h"

namespace qv::test {
namespace {

class SerialSpindleRun : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        spindlePort.emplace();
        gParams.GearRPM = 1200;
        gInterp.ProgramTested = 1;
    }
    void TearDown() override {
        spindlePort.reset();
        MachineRun::TearDown();
    }
    void Wire(sim::SerialDevice& drive) { spindlePort->Wire(drive); }

    std::optional<SpindlePortDrive> spindlePort;
};

// Where the first request holding `text` stands in the drive's requests.
size_t First(const std::vector<std::string>& requests, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < requests.size(); ++i)
        if (requests[i].find(text) != std::string::npos) return i;
    return requests.size();
}

TEST_F(SerialSpindleRun, TheBrisanoDriveStartsAtTheProgramsSpeedAndStopsAtM05) {
    gParams.BrisanoSelected = 1;
    sim::BrisanoDrive drive;
    Wire(drive);
    ASSERT_EQ(gMachine.BrisanoConnected, 1);
    Program({"S1500 M03", "G00 X1", "M05", "G00 X0"});
    Run();
    EXPECT_EQ(drive.Registers().at(25), "  7500") << "75 Hz for 1500 RPM";
    const std::vector<std::string>& requests = drive.Requests();
    const size_t run = First(requests, "CLC10");
    ASSERT_LT(run, requests.size()) << "M03 ran the drive";
    EXPECT_LT(First(requests, "CLC11", run), requests.size()) << "M05 stopped it";
    EXPECT_FALSE(drive.Running());
}

TEST_F(SerialSpindleRun, TheTecoDriveStartsAtTheProgramsSpeedAndStopsAtM05) {
    gParams.TecoSelected = -1;
    sim::TecoDrive drive;
    Wire(drive);
    ASSERT_EQ(gMachine.TecoConnected, -1);
    const size_t connectWrites = drive.Writes().size();
    Program({"S1500 M03", "G00 X1", "M05", "G00 X0"});
    Run();
    std::vector<uint16_t> runCommands;
    for (size_t i = connectWrites; i < drive.Writes().size(); ++i)
        if (drive.Writes()[i].first == 0x0101) runCommands.push_back(drive.Writes()[i].second);
    // The run starts with the spindle stopped; then M03 runs it forward and M05 stops it.
    const auto forward = std::find(runCommands.begin(), runCommands.end(), 9);
    ASSERT_NE(forward, runCommands.end()) << "M03 ran the drive forward";
    EXPECT_NE(std::find(forward, runCommands.end(), 8), runCommands.end()) << "M05 stopped it";
    EXPECT_EQ(drive.Register(0x0102), 7502) << "75.02 Hz for 1500 RPM";
    EXPECT_FALSE(drive.Running());
}

// The drive chosen for the spindle is not on the line: the program's M03
// ends the run there with the reason, before the spindle's output and any
// move.
TEST_F(SerialSpindleRun, M03WithTheSelectedDriveDownEndsTheRunBeforeCutting) {
    const struct {
        const char* drive;
        int16_t brisano, teco;
    } drives[] = {{"Brisano", 1, 0}, {"TECO", 0, -1}};
    for (const auto& d : drives) {
        SCOPED_TRACE(d.drive);
        gParams.BrisanoSelected = d.brisano;
        gParams.TecoSelected = d.teco;
        gMachine.BrisanoConnected = 0;
        gMachine.TecoConnected = 0;
        dialogs.Clear();
        Program({"S1500 M03", "G01 X1 F10", "M05", "G00 X0"});
        Run();
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        const std::vector<std::string> texts = Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].rfind("The serial spindle drive is not connected: the spindle was not started.", 0), 0u)
            << texts[0];
        EXPECT_EQ(std::count(wire.begin(), wire.end(), "C1,0"), 0) << "output 1 never on";
        for (const std::string& c : wire) EXPECT_FALSE(!c.empty() && c[0] == 'M') << "moved: " << c;
        EXPECT_TRUE(Contains(AllOff()));
        EXPECT_EQ(texts.back().rfind("Program stopped.", 0), 0u) << "the run did not reach its end: " << texts.back();
    }
}

// A stop while M03 starts a serial drive: a termination signal (a real one,
// which the program takes between events, and which a wait that lets no
// events in lets in itself), or a key whose pause window's "Stop Program"
// ends the run. Once the stop has switched every output off, the start
// switches none on again, and the drive is not run again.
class StopDuringSpindleStart : public SerialSpindleRun {
protected:
    enum class Drive { Brisano, Teco };
    enum class Stop {
        SignalWhileComingUpToSpeed,  // the drive reports a low speed
        KeyWhileComingUpToSpeed,
        SignalWhileAwaitingAReply,   // the drive answers 3 s late
    };

    void SetUp() override {
        SerialSpindleRun::SetUp();
        board.SetCommandSink([this](const std::string& c) {
            wire.push_back(c);
            driveRequestsAt.push_back(driveRequests ? driveRequests() : 0);
        });
    }
    void TearDown() override {
        clock.OnPump({});
        clock.OnSleep({});
        if (signalPipe >= 0) TakeEndSignal(signalPipe);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        ForgetTheSignal();
        SerialSpindleRun::TearDown();
    }

    // The system's request to end, as the program's own loop takes it
    // between events; a drive's wait that lets no events run must let it in
    // itself.
    void Signal() {
        NoteTheStop();
        ASSERT_EQ(std::raise(SIGTERM), 0);
    }
    void NoteTheStop() {
        stopAt = wire.size();
        requestsAtStop = driveRequests();
        runsAtStop = driveRuns();
    }
    void TakeSignalBetweenEvents() {
        if (!EndSignalWaiting()) return;
        TakeEndSignal(signalPipe);
        EndOnSignal();
    }

    int signalPipe = -1;
    std::function<size_t()> driveRequests;
    // How often the drive has been told to run forward.
    std::function<size_t()> driveRuns;
    // How many requests the drive had had when the board executed each
    // command of `wire`.
    std::vector<size_t> driveRequestsAt;
    size_t stopAt = 0, requestsAtStop = 0, runsAtStop = 0;
    // The TECO's requests when its run command had gone out.
    size_t requestsAtRunWrite = SIZE_MAX;
};

TEST_F(StopDuringSpindleStart, NothingIsSwitchedOnOrRunAfterTheStop) {
    using Act = RecordingKeyPauseView::Act;
    struct Case {
        const char* what;
        Drive drive;
        Stop stop;
    };
    const Case cases[] = {
        {"Brisano, a signal while it comes up to speed", Drive::Brisano, Stop::SignalWhileComingUpToSpeed},
        {"Brisano, a key and Stop Program while it comes up to speed", Drive::Brisano,
         Stop::KeyWhileComingUpToSpeed},
        {"Brisano, a signal while its reply is awaited", Drive::Brisano, Stop::SignalWhileAwaitingAReply},
        {"TECO, a signal while it comes up to speed", Drive::Teco, Stop::SignalWhileComingUpToSpeed},
        {"TECO, a key and Stop Program while it comes up to speed", Drive::Teco, Stop::KeyWhileComingUpToSpeed},
        {"TECO, a signal while its reply is awaited", Drive::Teco, Stop::SignalWhileAwaitingAReply},
    };
    const std::pair<uint16_t, uint16_t> kRunForward{0x0101, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetTheSignal();
        // A new cable for each drive: no link holds the last one's port.
        gDrives.SpindleCommCtl = nullptr;
        gDrives.TecoPortHeld = 0;
        gMachine.BrisanoConnected = gMachine.TecoConnected = 0;
        signalPipe = WatchEndSignals();
        ASSERT_GE(signalPipe, 0);
        dialogs.Clear();
        screen.keyPause.shown.clear();
        gMachine.SpindleStarted = 0;
        gMachine.SpindleButtonCaption = "OFF";
        gDrives.LastSpindleRPM = 0;

        const bool brisano = c.drive == Drive::Brisano;
        gParams.BrisanoSelected = brisano ? 1 : 0;
        gParams.TecoSelected = brisano ? 0 : -1;
        sim::BrisanoDrive brisanoDrive;
        sim::TecoDrive tecoDrive;
        // Coming up so slowly that it is still far from its speed when the
        // stop comes (on the TECO each reading differs from the one before).
        brisanoDrive.SetRampPerRead(1);
        tecoDrive.SetRampPerRead(5);
        Wire(brisano ? static_cast<sim::SerialDevice&>(brisanoDrive) : tecoDrive);
        ASSERT_TRUE(brisano ? gMachine.BrisanoConnected == 1 : gMachine.TecoConnected != 0);
        driveRequests = [&] {
            return brisano ? brisanoDrive.Requests().size() : static_cast<size_t>(tecoDrive.Requests());
        };
        driveRuns = [&] {
            if (!brisano) {
                const auto& w = tecoDrive.Writes();
                return static_cast<size_t>(std::count(w.begin(), w.end(), kRunForward));
            }
            const auto& r = brisanoDrive.Requests();
            return static_cast<size_t>(std::count_if(
                r.begin(), r.end(), [](const std::string& q) { return q.find("CLC10") != std::string::npos; }));
        };
        const auto running = [&] { return brisano ? brisanoDrive.Running() : tecoDrive.Running(); };
        const auto upToSpeedAWhile = [&] {
            return running() &&
                   (brisano ? brisanoDrive.OutputHundredths() >= 3 : tecoDrive.Register(0x0124) >= 15);
        };
        // The M03 start: the Brisano's direction, the TECO's status read
        // after its run command.
        const auto awaitingStartReply = [&] {
            if (brisano)
                return !brisanoDrive.Requests().empty() &&
                       brisanoDrive.Requests().back().find("CLC20") != std::string::npos;
            return requestsAtRunWrite != SIZE_MAX && static_cast<size_t>(tecoDrive.Requests()) > requestsAtRunWrite;
        };
        requestsAtRunWrite = SIZE_MAX;
        if (c.stop == Stop::SignalWhileAwaitingAReply) {
            (brisano ? brisanoDrive.Faults() : tecoDrive.Faults()).lateSeconds = 3;
        }

        bool stopped = false, keyPending = false, keyDelivered = false;
        clock.OnSleep([&] {
            if (!brisano && requestsAtRunWrite == SIZE_MAX && !tecoDrive.Writes().empty() &&
                tecoDrive.Writes().back() == kRunForward)
                requestsAtRunWrite = static_cast<size_t>(tecoDrive.Requests());
            if (stopped) return;
            const bool now = c.stop == Stop::SignalWhileAwaitingAReply ? awaitingStartReply() : upToSpeedAWhile();
            if (!now) return;
            stopped = true;
            if (c.stop == Stop::KeyWhileComingUpToSpeed) keyPending = true;
            else Signal();
        });
        clock.OnPump([&] {
            TakeSignalBetweenEvents();
            if (!keyPending || keyDelivered) return;
            keyDelivered = true;
            screen.keyPause.onAct = [&](Act act, KeyPauseDialog&) {
                if (act == Act::Stop) NoteTheStop();
            };
            screen.keyPause.Script({Act::Stop});
            int16_t key = 'q';
            Form_KeyPress(key);
        });
        driveRequestsAt.clear();
        Program({"S1500 M03", "G01 X1 F10", "M05", "G00 X0"});
        Run();
        clock.OnPump({});
        clock.OnSleep({});
        screen.keyPause.onAct = nullptr;

        ASSERT_TRUE(stopped) << "the stop came";
        ASSERT_LE(stopAt, wire.size());
        const std::vector<std::string> after(wire.begin() + static_cast<std::ptrdiff_t>(stopAt), wire.end());
        const std::vector<std::string> off = AllOff();
        EXPECT_NE(std::search(after.begin(), after.end(), off.begin(), off.end()), after.end())
            << "every output off: " << ::testing::PrintToString(after);
        ExpectNoMoveAndNothingSwitchedOn(wire, stopAt);
        if (c.stop != Stop::KeyWhileComingUpToSpeed) {
            // The board's stop first, before the drive is sent anything but
            // the request whose answer was awaited.
            const auto q = std::find(wire.begin() + static_cast<std::ptrdiff_t>(stopAt), wire.end(), "Q");
            ASSERT_NE(q, wire.end()) << "the board was stopped";
            EXPECT_EQ(*std::find_if(wire.begin() + static_cast<std::ptrdiff_t>(stopAt), wire.end(),
                                    [](const std::string& cmd) { return !cmd.empty() && cmd[0] != 'E'; }),
                      "Q")
                << ::testing::PrintToString(after);
            EXPECT_LE(driveRequestsAt[static_cast<size_t>(q - wire.begin())], requestsAtStop + 1)
                << "the drive was sent more before the board's stop";
        }
        EXPECT_EQ(driveRuns(), runsAtStop) << "the drive was run again";
        EXPECT_EQ(gMachine.SpindleButtonCaption, "OFF");
        // The board, left to run on, has every output off and holds no move.
        ExpectBoardStaysPut();
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // 1 is off
        EXPECT_FALSE(running()) << "the drive runs";
        TakeEndSignal(signalPipe);
    }
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// How the program is told to end while M03 waits for a serial drive: a
// signal of the system's (raised for real, caught and piped as the program
// catches it), or its display going away.
enum class End { Term, Int, Hup, Usr1, DisplayLost };

struct DriveEnd {
    const char* name;
    bool brisano;
    End end;
    // The drive stops answering as the run starts: the end comes 0.3 s into
    // the first reply the run waits for, not while the drive comes up to
    // speed.
    bool silent;
    // The drive is sent its disconnect as the last thing (a drive that went
    // silent is not).
    bool disconnected;
    // The end comes as the drive hears the request whose reply M03's start
    // awaits next (the TECO's status read after its run command, the
    // Brisano's direction), which it answers at once.
    bool inReplyWait = false;
};

void PrintTo(const DriveEnd& c, std::ostream* os) { *os << c.name; }

// The drive, and what the test does as bytes reach it.
class HeardDevice : public sim::SerialDevice {
public:
    HeardDevice(sim::SerialDevice& drive, std::function<void(const std::string&)>& heard)
        : drive_(drive), heard_(heard) {}
    std::vector<sim::DeviceReply> Receive(const std::string& bytes, const SerialSettings& line) override {
        std::vector<sim::DeviceReply> replies = drive_.Receive(bytes, line);
        if (heard_) heard_(bytes);
        return replies;
    }

private:
    sim::SerialDevice& drive_;
    std::function<void(const std::string&)>& heard_;
};

class EndDuringSpindleStart : public SerialSpindleRun, public ::testing::WithParamInterface<DriveEnd> {
protected:
    void SetUp() override {
        SerialSpindleRun::SetUp();
        board.SetCommandSink([this](const std::string& c) {
            wire.push_back(c);
            wireAt.push_back(clock.Elapsed());
        });
        current_ = this;
        gHooks.seeDisplayLoss = [] { current_->LookAtTheDisplay(); };
    }
    void TearDown() override {
        clock.OnPump({});
        clock.OnSleep({});
        gHooks.seeDisplayLoss = Hooks{}.seeDisplayLoss;
        current_ = nullptr;
        heard = nullptr;
        if (signalPipe >= 0) TakeEndSignal(signalPipe);
        for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1}) std::signal(s, SIG_DFL);
        ForgetTheSignal();
        SerialSpindleRun::TearDown();
    }

    // The display is gone from `displayGoneAt` on. The window system finds
    // that out as it runs events (the program's pumps), the drive's waits
    // through their look at it; either runs the end of a lost display, after
    // which the real program's process ends: what was sent by then is kept.
    void LookAtTheDisplay() {
        if (displayGoneAt < 0 || clock.Elapsed() < displayGoneAt || endTaken) return;
        endTaken = true;
        EndOnDisplayLost();
        KeepWhatWasSent();
    }
    void KeepWhatWasSent() {
        sent = wire;
        requestsSent = requests();
    }

    static EndDuringSpindleStart* current_;
    TempRegistry registry;
    int signalPipe = -1;
    std::vector<double> wireAt;
    double displayGoneAt = -1;
    bool endTaken = false;
    std::function<std::vector<std::string>()> requests;
    std::function<void(const std::string&)> heard;
    // The board's commands and the drive's requests when the process ended.
    std::vector<std::string> sent, requestsSent;
};

EndDuringSpindleStart* EndDuringSpindleStart::current_ = nullptr;

// The end comes while M03 waits for the drive: the board's stop is the first
// thing sent, at once; every output goes off, nothing moves or is switched
// on or run after it; the drive is stopped and then, as at every end, sent
// its disconnect (the TECO its settings back, the Brisano CLC00), with
// nothing else in between and no wait for a reply that has come.
TEST_P(EndDuringSpindleStart, TheBoardStopsAtOnceAndTheDriveIsStoppedThenDisconnected) {
    const DriveEnd& c = GetParam();
    signalPipe = WatchEndSignals();
    ASSERT_GE(signalPipe, 0);
    gParams.BrisanoSelected = c.brisano ? 1 : 0;
    gParams.TecoSelected = c.brisano ? 0 : -1;
    sim::BrisanoDrive brisano;
    sim::TecoDrive teco;
    // So slow to come up that it is far from its speed when the end comes:
    // each reading differs from the one before.
    brisano.SetRampPerRead(1);
    teco.SetRampPerRead(5);
    HeardDevice drive(c.brisano ? static_cast<sim::SerialDevice&>(brisano) : teco, heard);
    Wire(drive);
    ASSERT_TRUE(c.brisano ? gMachine.BrisanoConnected == 1 : gMachine.TecoConnected != 0);
    // The TECO's requests as the Brisano's read: its register writes.
    requests = [&] {
        if (c.brisano) return brisano.Requests();
        std::vector<std::string> out;
        for (const auto& [reg, value] : teco.Writes()) out.push_back(std::to_string(reg) + "=" + std::to_string(value));
        return out;
    };
    const auto runs = [&](const std::vector<std::string>& r) {
        return std::count_if(r.begin(), r.end(), [&](const std::string& q) {
            return c.brisano ? q.find("CLC10") != std::string::npos : q == "257=9";
        });
    };
    const auto upToSpeedAWhile = [&] {
        return c.brisano ? brisano.Running() && brisano.OutputHundredths() >= 3
                         : teco.Running() && teco.Register(0x0124) >= 15;
    };
    if (c.silent) brisano.Faults().silent = true;
    const size_t connectRequests = requests().size();

    double endAt = -1;
    size_t stopAt = 0;
    std::vector<std::string> requestsAtEnd;
    const auto endNow = [&] {
        endAt = clock.Elapsed();
        stopAt = wire.size();
        requestsAtEnd = requests();
        switch (c.end) {
            case End::Term: ASSERT_EQ(std::raise(SIGTERM), 0); break;
            case End::Int: ASSERT_EQ(std::raise(SIGINT), 0); break;
            case End::Hup: ASSERT_EQ(std::raise(SIGHUP), 0); break;
            case End::Usr1: ASSERT_EQ(std::raise(SIGUSR1), 0); break;
            case End::DisplayLost: displayGoneAt = endAt; break;
        }
    };
    // The moment: as the drive comes up to speed (its watch sleeps between
    // readings), or 0.3 s after the run's first request to the silent
    // drive, well inside the wait for its reply (which polls the port and
    // neither sleeps nor pumps).
    const auto watch = [&] {
        if (endAt < 0 && !c.silent && !c.inReplyWait && upToSpeedAWhile()) endNow();
    };
    // When the drive heard each request from the end on.
    std::vector<double> heardAt;
    heard = [&](const std::string& bytes) {
        if (endAt >= 0) heardAt.push_back(clock.Elapsed());
        if (endAt < 0 && c.inReplyWait) {
            const bool awaited = c.brisano ? !brisano.Requests().empty() &&
                                                 brisano.Requests().back().find("CLC20") != std::string::npos
                                           : teco.Running() && bytes.size() > 1 && bytes[1] == 3;
            if (awaited) endNow();
            return;
        }
        if (endAt >= 0 || !c.silent || requests().size() <= connectRequests) return;
        endAt = displayGoneAt = clock.Elapsed() + 0.3;
        stopAt = wire.size();
        requestsAtEnd = requests();
    };
    clock.OnSleep(watch);
    clock.OnPump([&] {
        watch();
        // Between events the program takes a signal from its pipe, and the
        // window system sees a display that went away.
        if (EndSignalWaiting()) {
            TakeEndSignal(signalPipe);
            EndOnSignal();
        }
        LookAtTheDisplay();
    });
    Program({"S1500 M03", "G01 X1 F10", "M05", "G00 X0", "M02"});
    wireAt.clear();
    Run();
    clock.OnPump({});
    clock.OnSleep({});
    ASSERT_GE(endAt, 0) << "the end came";
    if (c.end != End::DisplayLost) {
        // The loops have returned: the program finishes its end.
        if (EndSignalWaiting()) TakeEndSignal(signalPipe);
        CarryOutShutDown();
        KeepWhatWasSent();
    }
    ASSERT_TRUE(gMainWin.QuitRequested);

    ASSERT_LE(stopAt, sent.size());
    const auto q = std::find_if(sent.begin() + static_cast<std::ptrdiff_t>(stopAt), sent.end(),
                                [](const std::string& cmd) { return !cmd.empty() && cmd[0] != 'E'; });
    ASSERT_NE(q, sent.end()) << "the board was stopped";
    EXPECT_EQ(*q, "Q") << "the stop first: " << ::testing::PrintToString(sent);
    EXPECT_LT(wireAt[static_cast<size_t>(q - sent.begin())] - endAt, 0.5) << "the board's stop waited";
    const std::vector<std::string> after(sent.begin() + static_cast<std::ptrdiff_t>(stopAt), sent.end());
    const std::vector<std::string> off = AllOff();
    EXPECT_NE(std::search(after.begin(), after.end(), off.begin(), off.end()), after.end())
        << "every output off: " << ::testing::PrintToString(after);
    ExpectNoMoveAndNothingSwitchedOn(sent, stopAt);

    // The drive: stopped, not run again, and disconnected last.
    EXPECT_EQ(runs(requestsSent), runs(requestsAtEnd)) << "the drive was run again";
    const std::vector<std::string> toDrive(requestsSent.begin() + static_cast<std::ptrdiff_t>(requestsAtEnd.size()),
                                           requestsSent.end());
    const std::string stop = c.brisano ? "::01?1CLC11FB" : "257=8";
    const auto stopped = std::find(toDrive.begin(), toDrive.end(), stop);
    EXPECT_NE(stopped, toDrive.end()) << "the drive was stopped: " << ::testing::PrintToString(toDrive);
    const std::vector<std::string> disconnect =
        c.brisano ? std::vector<std::string>{"::01?1CLC00FD"} : std::vector<std::string>{"9=0", "15=1"};
    if (c.disconnected) {
        ASSERT_GE(toDrive.size(), disconnect.size());
        EXPECT_EQ(std::vector<std::string>(toDrive.end() - static_cast<std::ptrdiff_t>(disconnect.size()),
                                           toDrive.end()),
                  disconnect)
            << ::testing::PrintToString(toDrive);
        EXPECT_LT(stopped - toDrive.begin(), static_cast<std::ptrdiff_t>(toDrive.size() - disconnect.size()));
    }
    EXPECT_FALSE(c.brisano ? brisano.Running() : teco.Running()) << "the drive runs";
    // Nothing but the stop until the disconnect: no start afresh (the
    // TECO's settings sent again after a read that found its reply gone).
    const size_t beforeDisconnect = toDrive.size() - (c.disconnected ? disconnect.size() : 0);
    for (size_t i = 0; i < beforeDisconnect && i < toDrive.size(); ++i)
        EXPECT_EQ(toDrive[i], stop) << ::testing::PrintToString(toDrive);
    // The end goes on at once: the longest the drive hears nothing is the
    // close's half second before its disconnect, never a read that waits
    // out its time for a reply the end's own reads took.
    double silence = 0;
    for (size_t i = 1; i < heardAt.size(); ++i) silence = std::max(silence, heardAt[i] - heardAt[i - 1]);
    EXPECT_LT(silence, 0.75);
    // The board, left to run on, has every output off and holds no move.
    ExpectBoardStaysPut();
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // 1 is off
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndDuringSpindleStart,
    ::testing::Values(DriveEnd{"BrisanoTerm", true, End::Term, false, true},
                      DriveEnd{"BrisanoInt", true, End::Int, false, true},
                      DriveEnd{"BrisanoHup", true, End::Hup, false, true},
                      DriveEnd{"BrisanoUsr1", true, End::Usr1, false, true},
                      DriveEnd{"BrisanoDisplayLost", true, End::DisplayLost, false, true},
                      // Each reply waited for up to 5 s.
                      DriveEnd{"SilentBrisanoDisplayLost", true, End::DisplayLost, true, false},
                      DriveEnd{"TecoTerm", false, End::Term, false, true},
                      DriveEnd{"TecoInt", false, End::Int, false, true},
                      DriveEnd{"TecoHup", false, End::Hup, false, true},
                      DriveEnd{"TecoUsr1", false, End::Usr1, false, true},
                      DriveEnd{"TecoDisplayLost", false, End::DisplayLost, false, true},
                      DriveEnd{"BrisanoTermInAReplyWait", true, End::Term, false, true, true},
                      DriveEnd{"TecoTermInAReplyWait", false, End::Term, false, true, true}),
    [](const ::testing::TestParamInfo<DriveEnd>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
