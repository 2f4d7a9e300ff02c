/*
 * Runs the Teco spindle drive code end to end against a simulated drive on the second serial port.
 * Tests connect first, which reads the drive's limits and then writes its setup registers, and go
 * on to set speeds, start, stop or send a parameter file. Outcomes are checked in the drive's list
 * of register writes, in the globals gMachine, gDrives and gDisplay, and in the messages and
 * captions the screen recorded. Faults such as silence, late replies and refused registers are
 * switched on in the simulated drive. The last connection test lets an end signal break into a
 * read to check that replies stay matched to their requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "app/display/state.h"
#include "app/hooks.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/teco_drive.h"
#include "app/machine/teco_frames.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/end_signals.h"
#include "sim/teco_drive.h"
#include "tests/machine/drive_fixture.h"
#include "tests/support/program_state.h"

namespace qv::test {
namespace {

using Writes = std::vector<std::pair<uint16_t, uint16_t>>;

class TecoLink : public DriveFixture {
protected:
    // Wires the device to the port and connects, storing the result in TecoConnected, since the
    // later calls work from that global. Baud and settings are taken by value because
    // Teco7300_InitComm may rewrite them; the rewritten texts are kept in baudBack and
    // settingsBack.
    int16_t Connect(sim::SerialDevice& drive, std::string baud = "9600", std::string settings = "N,8,1") {
        gParams.TecoSelected = -1;
        const int16_t r = Teco7300_InitComm(Wire(drive), 2, baud, settings);
        gMachine.TecoConnected = r;
        baudBack = baud;
        settingsBack = settings;
        return r;
    }
    // Copies the writes from index `from` on. Take the size of Writes() before the action under
    // test; `from` must not exceed the present size.
    Writes WritesAfter(const sim::TecoDrive& drive, size_t from) const {
        return {drive.Writes().begin() + static_cast<long>(from), drive.Writes().end()};
    }
    std::string baudBack, settingsBack;
};

TEST_F(TecoLink, ConnectSetsTheDriveUpAndCloseRestoresIt) {
    gParams.GearRPM = 1800;
    // The limit is in hundredths of a hertz and the base frequency in tenths, so 9000 reads as 90
    // Hz and 500 as 50 Hz.
    sim::TecoDrive drive({}, 9000, 500);
    ASSERT_EQ(Connect(drive), -1);
    // The list is compared in order: two setup registers, the stop command (8 to 0x0101), then the
    // gear RPM. Closing writes the first two registers again and leaves the gear RPM alone.
    const Writes connect = {{0x0009, 2}, {0x000F, 4}, {0x0101, 8}, {0x0033, 1800}};
    EXPECT_EQ(drive.Writes(), connect);
    EXPECT_EQ(gDrives.TecoHzLimit, 90);
    EXPECT_EQ(gDrives.TecoBaseFreq, 50);
    EXPECT_TRUE(MessageTexts().empty());

    EXPECT_EQ(Teco7300_CloseComm(), 0);
    const Writes close = {{0x0009, 0}, {0x000F, 1}};
    EXPECT_EQ(WritesAfter(drive, connect.size()), close);
    EXPECT_EQ(gMachine.TecoConnected, 0);
    EXPECT_FALSE(MSComm2().IsOpen());
}

TEST_F(TecoLink, OnlyTheRecommendedSettingsGetThreeChances) {
    const struct {
        const char* line;
        int ignored;
        int16_t result;
        const char* why;
    } cases[] = {
        {"9600,N,8,1", 2, -1, "two lost reads, the third answers"},
        {"9600,N,8,1", 3, 0, "three lost reads"},
        {"19200,N,8,1", 1, 0, "one chance at other settings"},
        {"19200,N,8,1", 0, -1, "answers at once"},
    };
    // Without quiet errors a failed connect would ask whether to keep checking, and the check for
    // no messages at the end would fail.
    brSpindleQuietErrors(-1);
    for (const auto& c : cases) {
        SerialSettings line;
        ASSERT_EQ(ParseSerialSettings(c.line, line), 0);
        sim::TecoDrive drive(line);
        drive.IgnoreRequests(c.ignored);
        const std::string text = c.line;
        // Splits the line at its first comma: "9600,N,8,1" becomes baud "9600" and settings
        // "N,8,1".
        EXPECT_EQ(Connect(drive, text.substr(0, text.find(',')), text.substr(text.find(',') + 1)), c.result) << c.why;
    }
    EXPECT_TRUE(MessageTexts().empty()) << "quiet";
}

TEST_F(TecoLink, SevenBitFramingsGoOutWithEightBitsAndKeepTheirText) {
    const struct {
        const char* settings;
        char parity;
        const char* back;
    } cases[] = {{"E,7,1", 'E', "E,7,1"}, {"o", 'O', "O,7,1"}, {"x", 'N', "N,8,1"}};
    for (const auto& c : cases) {
        // The drive is set for 9600 baud and eight data bits although 1200 and perhaps seven are
        // asked for. Frames hold full bytes such as 0xF0, which seven data bits could not carry,
        // so only the returned text keeps the 7.
        sim::TecoDrive drive(SerialSettings{9600, c.parity, 8, 1});
        EXPECT_EQ(Connect(drive, "1200", c.settings), -1) << c.settings;
        EXPECT_EQ(baudBack, "9600");
        EXPECT_EQ(settingsBack, c.back);
        EXPECT_EQ(MSComm2().Settings().dataBits, 8);
    }
}

TEST_F(TecoLink, ADriveThatDoesNotAnswerAloneIsNotConnected) {
    // A limit of 0x1800 puts the bytes 18 00 fourth and fifth in the reply, exactly where the
    // request 01 03 00 18 00 01 has them, so it cannot be told from an echo there and counts as no
    // answer.
    const struct {
        void (*spoil)(sim::TecoDrive&);
        const char* why;
    } cases[] = {
        {[](sim::TecoDrive& d) { d.Faults().silent = true; }, "silent"},
        {[](sim::TecoDrive& d) { d.Faults().echo = true; }, "the request echoed back"},
        {[](sim::TecoDrive& d) { d.Faults().badCheck = true; }, "bad CRC"},
        {[](sim::TecoDrive& d) { d.Faults().partialBytes = 5; }, "cut short"},
        {[](sim::TecoDrive& d) { d.Faults().lateSeconds = 5; }, "later than the reads' seconds"},
        {[](sim::TecoDrive& d) { d.SetRegister(0x0018, 0x1800); }, "a limit reading as the request's register"},
    };
    for (const auto& c : cases) {
        sim::TecoDrive drive;
        c.spoil(drive);
        screen.dialogs.Clear();
        screen.dialogs.Answer(vbYes);
        EXPECT_EQ(Connect(drive), 0) << c.why;
        EXPECT_EQ(MessageTexts().size(), 1u) << c.why;
        // Nothing may be written before the reads have succeeded, so a device that fails them
        // keeps its registers unchanged.
        EXPECT_TRUE(drive.Writes().empty()) << c.why;
        EXPECT_FALSE(MSComm2().IsOpen()) << c.why;
    }
}

TEST_F(TecoLink, TheKeepCheckingQuestionSetsTecoInitResult) {
    sim::TecoDrive drive;
    drive.Faults().silent = true;
    screen.dialogs.Answer(vbNo);
    EXPECT_EQ(Connect(drive), 0);
    const auto boxes = screen.dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(boxes[0].text,
              "Teco7300_InitComm Error:\r\n\r\nCannot communicate with the Teco 7300 VFD controller. \r\n\r\n"
              "If you have a VFD, verify that it is turned on or check the \"Options | Machine Parameters\" screen, "
              "\"Serial Spindle\" tab to adjust settings.\r\n\r\nDo you want to keep checking for a spindle "
              "controller connection for this session ?  ");
    // Answering No stores -1, answering Yes stores 0. The drive stays silent for both connects, so
    // the answer alone makes the difference.
    EXPECT_EQ(gMachine.TecoInitResult, -1);
    screen.dialogs.Answer(vbYes);
    Connect(drive);
    EXPECT_EQ(gMachine.TecoInitResult, 0);
}

TEST_F(TecoLink, APortErrorIsShownWithItsNumber) {
    sim::TecoDrive drive;
    // The failure is armed on the wired port, which is the one MSComm2() returns below. The port's
    // error number must reach both SpindleErrorCode and the message.
    Wire(drive).FailOpen(8002);
    std::string baud = "9600", settings = "N,8,1";
    EXPECT_EQ(Teco7300_InitComm(MSComm2(), 9, baud, settings), 0);
    EXPECT_EQ(gDrives.SpindleErrorCode, 8002);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0].substr(0, 30), "Teco7300_InitComm Error #8002\r");
}

TEST_F(TecoLink, SpeedsBecomeFrequencyCommands) {
    // The command in hundredths of a hertz is (rpm + 0.5) * base / gear, rounded down. For 1200
    // RPM, gear 1200 and 60 Hz that is 1200.5 * 6000 / 1200 = 6002.5, so 6002. When the limit caps
    // the command, the remembered speed is the one really reached: 90 / 60 * 1800 = 2700.
    const struct {
        int32_t rpm, gear;
        uint16_t limit, base;
        uint16_t sent;
        int32_t last;
        const char* why;
    } cases[] = {
        {1200, 1200, 12000, 600, 6002, 1200, "half an RPM is added before rounding down"},
        {4000, 1800, 9000, 600, 9000, 2700, "capped at the 90 Hz limit"},
        {0, 1200, 12000, 600, 2, 0, "at least 0.02 Hz"},
        {-600, 1200, 12000, 600, 3002, 600, "a negative speed is its magnitude"},
        {60, 0, 12000, 600, 3025, 60, "no gear: 120 RPM per base frequency"},
        {32767, 10, 12000, 9990, 65535, 32767, "no limit known: the register holds 16 bits"},
    };
    for (const auto& c : cases) {
        gParams.GearRPM = c.gear;
        sim::TecoDrive drive({}, c.limit, c.base);
        ASSERT_EQ(Connect(drive), -1) << c.why;
        // Connect has just read a limit from the drive, so it is made unknown only afterwards.
        // Without a cap the command would be far above 65535, and it must stop there instead of
        // wrapping to a low speed.
        if (c.sent == 65535) gDrives.TecoHzLimit = -1;
        Teco7300_SetSpeed(c.rpm, 0);
        EXPECT_EQ(drive.Register(0x0102), c.sent) << c.why;
        EXPECT_EQ(gDrives.LastSpindleRPM, c.last) << c.why;
    }
}

TEST_F(TecoLink, StartWatchesUntilTwoEqualReadings) {
    sim::TecoDrive drive;
    ASSERT_EQ(Connect(drive), -1);
    Teco7300_SetSpeed(1200, 0);
    // Each reading moves the drive by 20 Hz, which is 400 RPM here. Towards 6002 the readings are
    // 2000, 4000, 6000 and 6002, shown as 400, 800, 1200 and 1200; the last two are equal, so the
    // watch ends and the frame gets its "Outputs:" caption back.
    drive.SetRampPerRead(2000);
    screen.outputButtons.frameCaptions.clear();
    EXPECT_EQ(Teco7300_StartSpindle(1, -1), 1);
    EXPECT_TRUE(drive.Running());
    EXPECT_EQ(drive.Register(0x0101), 9);
    const std::vector<std::string> captions = {"Spindle Speed: 400 RPM", "Spindle Speed: 800 RPM",
                                               "Spindle Speed: 1200 RPM", "Spindle Speed: 1200 RPM", "Outputs:"};
    EXPECT_EQ(screen.outputButtons.frameCaptions, captions);
    EXPECT_EQ(gDisplay.lblRpmStat, "1200");
    EXPECT_EQ(gMachine.SpindleSpeed, 1200);

    Teco7300_StopSpindle(-1);
    EXPECT_EQ(drive.Register(0x0101), 8);
    EXPECT_EQ(screen.outputButtons.frameCaptions.back(), "Outputs:");
    EXPECT_EQ(gDisplay.lblRpmStat, "0") << "watched down to a standstill";

    // The second argument 0 starts the drive without watching it; direction 2 writes 11, the
    // reverse command.
    EXPECT_EQ(Teco7300_StartSpindle(2, 0), 1);
    EXPECT_EQ(drive.Register(0x0101), 11);
}

// A commanded speed of 0 reads 0 all along: the start watch ends at its
// first reading instead of waiting out its minute, and lets no window events
// run meanwhile.
TEST_F(TecoLink, ACommandedZeroEndsTheStartWatchAtItsFirstReading) {
    const struct {
        const char* why;
        void (*command)(sim::TecoDrive&);
        const char* shown;
    } cases[] = {
        {"S0: 0.02 Hz, which reads as 0 RPM", [](sim::TecoDrive&) { Teco7300_SetSpeed(0, 0); },
         "Spindle Speed: 0 RPM"},
        {"no speed commanded since the connect: the drive runs at what it holds",
         [](sim::TecoDrive& drive) { drive.SetRegister(0x0102, 6000); }, "Spindle Speed: 400 RPM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Clears what the previous case remembered, above all LastSpindleRPM, which decides how
        // the watch ends.
        gDrives = SpindleDriveState{};
        sim::TecoDrive drive;
        ASSERT_EQ(Connect(drive), -1);
        drive.SetRampPerRead(2000);
        c.command(drive);
        ASSERT_EQ(gDrives.LastSpindleRPM, 0);
        screen.outputButtons.frameCaptions.clear();
        const double before = clock.Elapsed();
        // An unchanged pump count shows that no window events were let in during the watch.
        const int pumps = clock.PumpCount();
        EXPECT_EQ(Teco7300_StartSpindle(1, -1), 1);
        EXPECT_LT(clock.Elapsed() - before, 1.0);
        EXPECT_EQ(clock.PumpCount(), pumps);
        EXPECT_EQ(screen.outputButtons.frameCaptions, (std::vector<std::string>{c.shown, "Outputs:"}));
        EXPECT_TRUE(drive.Running());
    }
}

// The start and stop watches let no window events run: every reading of the
// spindle's RPM is painted at once.
TEST_F(TecoLink, TheStartAndStopWatchesPaintEachReading) {
    sim::TecoDrive drive;
    ASSERT_EQ(Connect(drive), -1);
    Teco7300_SetSpeed(1200, 0);
    drive.SetRampPerRead(2000);
    // Returns the RPM texts painted since the previous call, taking what follows the last "| " in
    // each paint record, and clears the record. The first call below therefore throws away what
    // connecting and setting the speed painted.
    const auto painted = [this] {
        std::vector<std::string> rpm;
        for (const std::string& call : screen.display.calls)
            if (call.rfind("Painted ", 0) == 0) rpm.push_back(call.substr(call.rfind("| ") + 2));
        screen.display.calls.clear();
        return rpm;
    };
    painted();
    ASSERT_EQ(Teco7300_StartSpindle(1, -1), 1);
    EXPECT_EQ(painted(), (std::vector<std::string>{"400", "800", "1200", "1200"}));
    Teco7300_StopSpindle(-1);
    // Stopping ends at the first reading of 0, with no second equal reading: 6002 falls to 4002,
    // 2002 and 2, shown as 800, 400 and 0.
    EXPECT_EQ(painted(), (std::vector<std::string>{"800", "400", "0"}));
}

TEST_F(TecoLink, AStartThatNeverReadsGivesUp) {
    sim::TecoDrive drive;
    ASSERT_EQ(Connect(drive), -1);
    // Refusing this register makes the drive answer with an exception, so the replies arrive but
    // carry no speed. The watch must give up after three of them, returning -1.
    drive.RefuseRegister(0x0124, 0x52);
    brSpindleQuietErrors(-1);
    const double before = clock.Elapsed();
    EXPECT_EQ(Teco7300_StartSpindle(1, -1), -1) << "three reads without data";
    EXPECT_LT(clock.Elapsed() - before, 10.0);
}

TEST_F(TecoLink, ADriveThatDoesNotRunIsReconnectedOnce) {
    sim::TecoDrive drive;
    ASSERT_EQ(Connect(drive), -1);
    // The reconnect happens inside Teco7300_StartSpindle, not through Connect, so the stored
    // settings must match the simulated drive's line.
    gParams.SpindleBaud = "9600";
    gParams.SpindleSettings = "N,8,1";
    drive.RefuseToRun(true);
    Teco7300_SetSpeed(900, 0);
    auto& port = static_cast<sim::DeviceSerialPort&>(MSComm2());
    const int opens = port.Opens();
    // The result is still 1 although the drive refuses both run commands; what limits the
    // repetition is the single reconnect. The speed is 900.5 * 5 = 4502.5, sent as 4502.
    EXPECT_EQ(Teco7300_StartSpindle(1, -1), 1);
    EXPECT_EQ(port.Opens(), opens + 1) << "one reconnect";
    EXPECT_EQ(drive.Register(0x0102), 4502) << "the speed is sent again";
    // Counts forward run commands (9 to 0x0101): one from the first attempt and one after the
    // reconnect.
    int runs = 0;
    for (const auto& w : drive.Writes()) runs += w.first == 0x0101 && w.second == 9;
    EXPECT_EQ(runs, 2);
}

TEST_F(TecoLink, ExceptionRepliesToWritesAreShownUnlessQuiet) {
    sim::TecoDrive drive;
    ASSERT_EQ(Connect(drive), -1);
    drive.RefuseRegister(0x0102, 0x54);
    Teco7300_SetSpeed(1200, 0);
    auto boxes = screen.dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Teco 7300CV Error");
    EXPECT_EQ(boxes[0].text, "Function: Write\r\n\r\nData Setting Error");
    EXPECT_EQ(boxes[0].style, vbExclamation);
    brSpindleQuietErrors(-1);
    Teco7300_SetSpeed(1200, 0);
    // The count stays at the one earlier box, so the second refusal added none.
    EXPECT_EQ(screen.dialogs.Messages().size(), 1u);
}

TEST_F(TecoLink, TheParameterFileIsWrittenRegisterByRegister) {
    sim::TecoDrive drive;
    ASSERT_EQ(Connect(drive), -1);
    // Leaves out the writes made by connecting. Of the four entries two arrive: 03-23 goes to
    // register 144, and 00-05 sends 60.0 as 600 because the decimal point is dropped. The blanks
    // around the file name must not matter.
    const size_t from = drive.Writes().size();
    folder.Write("QZ Mill.CV7",
                 "; defaults\r\n[PARAMETERS 7300CV]\r\n03-23 5 ;comment\r\n13-01 7 ;not written\r\n"
                 "01-00 2 no semicolon\r\n00-05 60.0 ;base\r\n");
    Teco7300_WriteDefaultSettings(" QZ Mill.CV7 ");
    EXPECT_EQ(WritesAfter(drive, from), (Writes{{144, 5}, {5, 600}}));
    EXPECT_TRUE(MessageTexts().empty());

    // Entries ahead of the faulty one are still sent and those after it are not: 01-06 reaches
    // register 15, then 70000 overflows 16 bits. A null content leaves the file uncreated.
    const struct {
        const char* file;
        const char* content;
        Writes writes;
        const char* box;
    } cases[] = {
        {"big.CV7", "[PARAMETERS 7300CV]\n01-06 4 ;ok\n03-00 70000 ;too big\n01-00 2 ;after\n", {{15, 4}},
         "Error: 6\r\nOverflow"},
        {"missing.CV7", nullptr, {}, "Error: 53\r\n"},
    };
    for (const auto& c : cases) {
        if (c.content) folder.Write(c.file, c.content);
        screen.dialogs.Clear();
        const size_t before = drive.Writes().size();
        Teco7300_WriteDefaultSettings(c.file);
        EXPECT_EQ(WritesAfter(drive, before), c.writes) << c.file;
        const auto boxes = screen.dialogs.Messages();
        ASSERT_EQ(boxes.size(), 1u) << c.file;
        EXPECT_EQ(boxes[0].title, "Write Default Teco 7300 Settings");
        EXPECT_EQ(boxes[0].text.substr(0, std::string(c.box).size()), c.box);
    }
}

TEST_F(TecoLink, TrafficGoesToTheCommunicationLogAsHex) {
    sim::TecoDrive drive;
    // Switched on before connecting, so the log catches the first request. Index 0 holds what was
    // sent and index 1 what was received; 2E E0 in the reply is 12000, a limit of 120 Hz.
    gManual.CommLogSpindle = 1;
    ASSERT_EQ(Connect(drive), -1);
    EXPECT_NE(gManual.CommLog.dbgtxt[0].find("01 03 00 18 00 01 04 0D\r\n"), std::string::npos);
    EXPECT_NE(gManual.CommLog.dbgtxt[1].find("01 03 02 2E E0"), std::string::npos);
}

// The drive takes `late` seconds over each read, and answers in order: no
// reply comes before the reply to a request sent ahead of it.
class SlowReads : public sim::SerialDevice {
public:
    // Keeps a reference to the drive, which must outlive this wrapper.
    SlowReads(sim::SerialDevice& drive, double late) : drive_(drive), late_(late) {}
    std::vector<sim::DeviceReply> Receive(const std::string& bytes, const SerialSettings& line) override {
        const double now = GetClock().MonotonicSeconds();
        // The second byte of a request is its function, so each call must bring a whole request
        // for a read to be recognised.
        const bool read = bytes.size() > 1 && static_cast<uint8_t>(bytes[1]) == kTecoRead;
        std::vector<sim::DeviceReply> replies = drive_.Receive(bytes, line);
        for (sim::DeviceReply& r : replies) {
            // lastDue_ is a clock time, while a reply's delay counts from now. With reads 0.2
            // late, a read sent at 0 is due at 0.2, and a write sent at 0.05 with no delay of its
            // own also waits until 0.2.
            lastDue_ = std::max(lastDue_, now + r.delay + (read ? late_ : 0));
            r.delay = lastDue_ - now;
        }
        return replies;
    }

private:
    sim::SerialDevice& drive_;
    double late_;
    double lastDue_ = 0;
};

// What an end let in by a read's wait does there: the program is to end
// (EndProgram), and the outputs off stop the drive, watching it down with
// reads of their own.
struct StopInARead {
    static inline bool done = false;
    static void EndOnSignal() {
        // The stop below waits for reads of its own, and the hook may run again in those waits.
        // Setting the flag before stopping keeps it from stopping a second time.
        if (done) return;
        done = true;
        gMainWin.SignalEndRequested = true;
        gMainWin.QuitRequested = true;
        Teco7300_StopSpindle(-1);
    }
};

// An end comes in while the start awaits the reply to its status read, and
// its stop writes the run register and reads the speed down to a
// standstill: the status read still gets its own reply (running), whether
// that had come and not been taken or was still to come, so the start ends
// there, without waiting out the read's second and without taking the
// drive for one that did not run (a reconnect, its settings sent again);
// nothing is asked, and the next start reads its own replies.
TEST_F(TecoLink, AStopFromInsideAReadsWaitLeavesThatReadItsReply) {
    const struct {
        const char* what;
        double late;  // each read's reply this late
    } cases[] = {
        {"its reply come, not yet taken", 0},
        {"its reply not come yet", 0.2},
    };
    // Must come before the signal is raised, since SIGTERM would otherwise end the test process by
    // its default action.
    const int fd = WatchEndSignals();
    ASSERT_GE(fd, 0);
    const EndSignalHook installed(StopInARead::EndOnSignal);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen.dialogs.Clear();
        sim::TecoDrive drive;
        SlowReads line(drive, c.late);
        ASSERT_EQ(Connect(line), -1);
        Teco7300_SetSpeed(1200, 0);

        StopInARead::done = false;
        // Raised after connecting and setting the speed, so the signal is still pending when the
        // start first waits for a reply.
        ASSERT_EQ(std::raise(SIGTERM), 0);
        size_t before = drive.Writes().size();
        const double start = GetClock().MonotonicSeconds();
        EXPECT_EQ(Teco7300_StartSpindle(1, -1), 1);
        const double took = GetClock().MonotonicSeconds() - start;
        // The signal and both end flags are cleared, so that the next start and the next case run
        // as if no end had been asked for.
        TakeEndSignal(fd);
        gMainWin.SignalEndRequested = false;
        gMainWin.QuitRequested = false;

        EXPECT_TRUE(StopInARead::done) << "the end came during the read's wait";
        // One run and one stop command, nothing more: a reconnect would add its setup writes and a
        // second run command.
        EXPECT_EQ(WritesAfter(drive, before), (Writes{{0x0101, 9}, {0x0101, 8}}));
        EXPECT_FALSE(drive.Running());
        // The stop's own watch takes its time; the read waits out none of
        // its second on top of it.
        EXPECT_LT(took, 1.0);
        EXPECT_TRUE(MessageTexts().empty()) << ::testing::PrintToString(MessageTexts());
        EXPECT_EQ(gMachine.TecoConnected, -1);

        before = drive.Writes().size();
        // A reply left over from the interrupted start would be taken for one of these reads and
        // upset the result or the speed shown.
        EXPECT_EQ(Teco7300_StartSpindle(1, -1), 1) << "the next start";
        EXPECT_EQ(WritesAfter(drive, before), (Writes{{0x0101, 9}}));
        EXPECT_EQ(gDisplay.lblRpmStat, "1200");
        EXPECT_TRUE(MessageTexts().empty());
    }
}

}  // namespace
}  // namespace qv::test
