/*
 * Runs the Brisano link against a simulated drive in the same process and checks three things: the
 * frames the drive heard, the return values, and what the operator was shown. A test wires a
 * device behind MSComm2, connects, then issues speed, start or stop commands and looks at the
 * requests added since. The gear, the selection and the connected state are globals shared with
 * the link, so they are set before the call that reads them. Waits run on the fixture's test
 * clock, and answers to message boxes are queued before the call that raises the box.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/brisano_drive.h"
#include "app/machine/spindle_drives.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/end_signals.h"
#include "platform/keys.h"
#include "platform/program_folder.h"
#include "sim/brisano_drive.h"
#include "tests/machine/drive_fixture.h"
#include "tests/support/program_state.h"

namespace qv::test {
namespace {

class BrisanoLink : public DriveFixture {
protected:
    // Connects to `drive` with the setup's texts; the link's result.
    int32_t Connect(sim::BrisanoDrive& drive, std::string baud = "9600", std::string parity = "N,8,1") {
        // A new port for every connection, so a loop can connect to one drive after another
        // without an open port left from the row before.
        sim::DeviceSerialPort& port = Wire(drive);
        // The link corrects the two texts in place through references, so it is given the local
        // copies, which are then kept for the test to read.
        const int32_t r = brInitComm(port, 2, baud, parity);
        // The link's result is stored here by its caller, failure values included; a -1 therefore
        // ends up in BrisanoConnected too.
        gMachine.BrisanoConnected = static_cast<int16_t>(r);
        baudBack = baud;
        parityBack = parity;
        return r;
    }
    // The request lines the drive heard after the connection.
    std::vector<std::string> After(const sim::BrisanoDrive& drive, size_t from) const {
        // `from` is a count of requests taken earlier and must not exceed the present count. The
        // lines are copied, so the result stays as it was when the drive hears more.
        return {drive.Requests().begin() + static_cast<long>(from), drive.Requests().end()};
    }
    std::string baudBack, parityBack;
};

// Register 52 gets gear x maximum / 60, plus 1: 1725 x 90 / 60 = 2587.5 goes out as 2588.5. With
// 24001 and 400 Hz the result is 160007.67, too long for six characters, and is sent as 160008.
TEST_F(BrisanoLink, ConnectsReadsTheMaximumAndWritesRegister52) {
    gParams.BrisanoSelected = 1;
    const struct {
        int maxHz;
        int32_t gear;
        const char* reg52;
        const char* why;
    } cases[] = {
        {120, 1200, "::01?1FVW052  2401", "1200 RPM at 60 Hz, 120 Hz maximum"},
        {90, 1725, "::01?1FVW0522588.5", "a fraction is kept"},
        {400, 24000, "::01?1FVW052160001", "six characters exactly"},
        {400, 24001, "::01?1FVW052160008", "seven characters round to fit"},
    };
    for (const auto& c : cases) {
        // The gear must be in place before connecting, because register 52 is written as part of
        // the connection.
        gParams.GearRPM = c.gear;
        sim::BrisanoDrive drive({}, c.maxHz);
        ASSERT_EQ(Connect(drive), 1) << c.why;
        ASSERT_EQ(drive.Requests().size(), 3u) << c.why;
        EXPECT_EQ(drive.Requests()[0], "::01?1CLC01FC");
        EXPECT_EQ(drive.Requests()[1], "::01?1FVR006AB");
        // Only the first 18 characters are compared, which leaves out the check digits that follow
        // the value.
        EXPECT_EQ(drive.Requests()[2].substr(0, 18), c.reg52) << c.why;
        EXPECT_EQ(gDrives.DriveMaxFreq, c.maxHz);
    }
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(BrisanoLink, CorrectsTheSettingsTextsAndOpensAtThem) {
    const struct {
        const char* baud;
        const char* parity;
        const char* baudBack;
        const char* parityBack;
    } cases[] = {
        {"19200", "N,8,1", "19200", "N,8,1"},
        {"2400", "o", "9600", "O,7,1"},
        {"38400", "E,7,1", "38400", "E,7,1"},
        {"", "", "9600", "E,7,1"},
    };
    for (const auto& c : cases) {
        SerialSettings line;
        // The corrected texts are joined as the port's settings, for example "9600" and "O,7,1"
        // into "9600,O,7,1", and the simulated drive is set to that line. The connection is then
        // expected to work at the corrected settings, not at those passed in.
        ASSERT_EQ(ParseSerialSettings(std::string(c.baudBack) + "," + c.parityBack, line), 0);
        sim::BrisanoDrive drive(line);
        EXPECT_EQ(Connect(drive, c.baud, c.parity), 1) << c.baud << " " << c.parity;
        EXPECT_EQ(baudBack, c.baudBack);
        EXPECT_EQ(parityBack, c.parityBack);
    }
}

TEST_F(BrisanoLink, ASilentDriveAsksAndNoDropsTheDrive) {
    gParams.BrisanoSelected = 1;
    sim::BrisanoDrive drive;
    drive.Faults().silent = true;
    // Queued beforehand, since the question is raised and answered inside the connect call.
    screen.dialogs.Answer(vbNo);
    EXPECT_EQ(Connect(drive), -1);
    const auto boxes = screen.dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "System Message");
    EXPECT_EQ(boxes[0].style, vbYesNo + vbCritical);
    // rfind with position 0 matches at the very start only, so this is a prefix test. It stops at
    // the time, which differs from run to run.
    EXPECT_EQ(boxes[0].text.rfind("Spindle Communication Error. \r\n\r\n     Command = ::01?1CLC01FC\r\n"
                                  "     Response = \r\n     Check = CLC\r\n     Time = ",
                                  0),
              0u);
    EXPECT_NE(boxes[0].text.find("Continue Spindle communications?"), std::string::npos);
    EXPECT_EQ(gParams.BrisanoSelected, 0);
    EXPECT_GE(clock.Elapsed(), 5.0) << "the reply was awaited 5 s";
}

TEST_F(BrisanoLink, QuietErrorsDropTheDriveWithoutAQuestion) {
    gParams.BrisanoSelected = 1;
    // -1 is the program's true value. With it set, a silent drive has the same outcome as the
    // answer No, a result of -1 and the drive deselected, but no box appears.
    brSpindleQuietErrors(-1);
    EXPECT_EQ(brSpindleErrorsQuiet(), -1);
    sim::BrisanoDrive drive;
    drive.Faults().silent = true;
    EXPECT_EQ(Connect(drive), -1);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(gParams.BrisanoSelected, 0);
}

TEST_F(BrisanoLink, RepliesThatComeWrongCountAsNoAnswer) {
    const struct {
        // Plain function pointers: the lambdas capture nothing, so each row can carry its own way
        // of spoiling a new drive.
        void (*spoil)(sim::BrisanoDrive&);
        int32_t result;
        const char* why;
    } cases[] = {
        {[](sim::BrisanoDrive& d) { d.Faults().lateSeconds = 6; }, -1, "later than 5 s"},
        {[](sim::BrisanoDrive& d) { d.Faults().partialBytes = 8; }, -1, "cut short before the echo"},
        {[](sim::BrisanoDrive& d) { d.Faults().badCheck = true; }, 1, "the reply checksum is not checked"},
        {[](sim::BrisanoDrive& d) { d.Faults().lateSeconds = 1; }, 1, "one second late is in time"},
        {[](sim::BrisanoDrive& d) { d.Faults().echo = true; }, 1, "a loop-back echoes the connect code"},
    };
    for (const auto& c : cases) {
        sim::BrisanoDrive drive;
        c.spoil(drive);
        // Set before each connect, as no answer is queued for the rows that fail.
        brSpindleQuietErrors(-1);
        EXPECT_EQ(Connect(drive), c.result) << c.why;
    }
}

TEST_F(BrisanoLink, APortThatCannotOpenReportsItsNumber) {
    sim::BrisanoDrive drive;
    Wire(drive).FailOpen(8002);
    std::string baud = "9600", parity = "N";
    // Called directly and not through Connect, to pass port number 9. A port that will not open
    // gives 0, while an open port with a silent drive gives -1.
    EXPECT_EQ(brInitComm(MSComm2(), 9, baud, parity), 0);
    EXPECT_EQ(gDrives.SpindleErrorCode, 8002);
    const auto boxes = screen.dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.substr(0, 22), "brInitComm Error #8002");
    EXPECT_EQ(boxes[0].style, vbOKOnly);

    // The result is 0 here as well; the error code tells the two apart, 8002 after the failed open
    // and 0 when offline.
    gLink.CommErrorAnswer = 99;
    EXPECT_EQ(brInitComm(MSComm2(), 2, baud, parity), 0) << "offline: nothing tried";
    EXPECT_EQ(gDrives.SpindleErrorCode, 0);
}

// The value sent is RPM x 60 / gear, in hundredths of a hertz: 1234 x 60 / 1800 = 41.1333 Hz
// becomes 4113. The limits apply to the frequency: 10 RPM would be 0.5 Hz and is raised to 2 Hz,
// and 3000 RPM would be 150 Hz and is cut to 90 Hz.
TEST_F(BrisanoLink, SpeedsBecomeFrequencyValues) {
    const struct {
        int32_t rpm;
        int32_t gear;
        int maxHz;
        const char* frame;
        const char* why;
    } cases[] = {
        {1200, 1200, 120, "::01?1FVW025  6000", "1200 RPM at 1200 per 60 Hz"},
        {10, 1200, 120, "::01?1FVW025   200", "the 2 Hz minimum"},
        {-1200, 1200, 120, "::01?1FVW025  6000", "a negative speed is its magnitude"},
        {3000, 1200, 90, "::01?1FVW025  9000", "capped at the drive's 90 Hz"},
        {60, 0, 120, "::01?1FVW025  3000", "no gear: 120 RPM per 60 Hz"},
        {1234, 1800, 120, "::01?1FVW025  4113", "41.1333 Hz rounds to hundredths"},
    };
    for (const auto& c : cases) {
        // The connection is made with a usable gear and the row's own gear set afterwards, so the
        // row with gear 0 tests the speed command alone.
        gParams.GearRPM = 1200;
        sim::BrisanoDrive drive({}, c.maxHz);
        ASSERT_EQ(Connect(drive), 1);
        gParams.GearRPM = c.gear;
        const size_t from = drive.Requests().size();
        // The second argument asks for a wait only when it is 1. The program's true value, -1,
        // does not, so the call returns 0 after a single frame.
        EXPECT_EQ(brSetSpindleSpeed(c.rpm, -1), 0) << c.why << ": only 1 waits";
        const auto sent = After(drive, from);
        ASSERT_EQ(sent.size(), 1u) << c.why;
        EXPECT_EQ(sent[0].substr(0, 18), c.frame) << c.why;
    }
    // The speed is kept as it was asked for; the rounded 41.13 Hz would come to slightly less than
    // 1234 RPM.
    EXPECT_EQ(gDrives.LastSpindleRPM, 1234);
}

TEST_F(BrisanoLink, ADriveWithoutAMaximumIsCappedAt120Hz) {
    sim::BrisanoDrive drive({}, 20);  // 20 is not taken as a maximum
    ASSERT_EQ(Connect(drive), 1);
    EXPECT_EQ(gDrives.DriveMaxFreq, -1);
    // Index 6 here and 2 after a normal connection: five requests, not one, stand between the
    // connect and this write when no maximum is accepted. The value is 1200 x 120 / 60 + 1 = 2401.
    EXPECT_EQ(drive.Requests()[6].substr(0, 18), "::01?1FVW052  2401") << "register 52 assumes 120 Hz";
    // 6000 RPM would need 300 Hz at this gear, so the 120 Hz cap decides the value sent.
    brSetSpindleSpeed(6000, 0);
    EXPECT_EQ(drive.Requests().back().substr(0, 18), "::01?1FVW025 12000");
}

TEST_F(BrisanoLink, WaitingWatchesTheOutputFrequencyWhileAProgramRuns) {
    sim::BrisanoDrive drive;
    ASSERT_EQ(Connect(drive), 1);
    gMachine.BrisanoConnected = 1;
    // The simulated output moves by at most 25.00 Hz for each monitor read, which makes the number
    // of readings in a wait predictable.
    drive.SetRampPerRead(2500);
    gInterp.ProgramRunning = -1;
    EXPECT_EQ(brSpindleControl(1, 1), 1) << "200 RPM is set first, then the start is watched";
    // The first three requests belong to the connection: connect, maximum read and register 52.
    const auto sent = After(drive, 3);
    ASSERT_GE(sent.size(), 4u);
    // The order is part of the check: direction, then run, then the starting speed, then the first
    // monitor read. 200 RPM at 1200 per 60 Hz is 10.00 Hz, sent as 1000.
    EXPECT_EQ(sent[0], "::01?1CLC20FB");
    EXPECT_EQ(sent[1], "::01?1CLC10FC");
    EXPECT_EQ(sent[2].substr(0, 18), "::01?1FVW025  1000");
    EXPECT_EQ(sent[3], "::01?1SMR10C");
    EXPECT_TRUE(drive.Running());
    EXPECT_EQ(drive.OutputHundredths(), 1000);

    // Drops the captions shown during the start, so that the list compared below holds those of
    // the speed change only.
    screen.outputButtons.frameCaptions.clear();
    EXPECT_EQ(brSetSpindleSpeed(1500, 1), 1);
    EXPECT_EQ(drive.OutputHundredths(), 7500);
    // From 10.00 Hz the readings are 35.00, 60.00 and 75.00 Hz, which at gear 1200 are 700, 1200
    // and 1500 RPM. The last caption puts the frame's own title back once the wait is over.
    const std::vector<std::string> captions = {"Spindle Speed: 700 RPM -> 1500 RPM",
                                               "Spindle Speed: 1200 RPM -> 1500 RPM",
                                               "Spindle Speed: 1500 RPM -> 1500 RPM", "Outputs:"};
    EXPECT_EQ(screen.outputButtons.frameCaptions, captions) << "Int(GearRPM x reading / 60)";

    gInterp.ProgramRunning = 0;
    // The speed is still sent, 1000 RPM as 50.00 Hz; only the watching is given up, and -1 tells
    // this from the 1 of a speed reached.
    EXPECT_EQ(brSetSpindleSpeed(1000, 1), -1) << "no program: the wait ends at once";
    EXPECT_EQ(drive.Requests().back().substr(0, 18), "::01?1FVW025  5000");

    // The result is the value field of the echo read as a number, here the "11" of CLC11.
    EXPECT_EQ(brSpindleStop(), 11);
    EXPECT_EQ(drive.Requests().back(), "::01?1CLC11FB");
    EXPECT_FALSE(drive.Running());
}

TEST_F(BrisanoLink, TheSpeedCaptionFollowsTheGear) {
    gParams.GearRPM = 1800;
    sim::BrisanoDrive drive;
    ASSERT_EQ(Connect(drive), 1);
    // A ramp of 100.00 Hz per read lets the first reading reach the target, so the first caption
    // already shows the final speed.
    drive.SetRampPerRead(10000);
    drive.SetFault("");
    gInterp.ProgramRunning = -1;
    brSpindleControl(1, 0);
    screen.outputButtons.frameCaptions.clear();
    EXPECT_EQ(brSetSpindleSpeed(900, 1), 1);
    ASSERT_FALSE(screen.outputButtons.frameCaptions.empty());
    EXPECT_EQ(screen.outputButtons.frameCaptions[0], "Spindle Speed: 900 RPM -> 900 RPM") << "30 Hz at 1800 RPM per 60 Hz";
}

// The code decides which question is asked: 22 is an overload and offers a reset, 06 only asks
// whether to go on. Yes keeps the drive selected and No deselects it in both cases, and the reset
// command goes out for an overload answered with Yes.
TEST_F(BrisanoLink, FaultRepliesAskAndOverloadsOfferAReset) {
    gParams.BrisanoSelected = 1;
    sim::BrisanoDrive drive;
    ASSERT_EQ(Connect(drive), 1);
    const struct {
        const char* code;
        int answer;
        bool resetSent;
        int16_t selectedAfter;
        const char* tail;
    } cases[] = {
        {"22", vbYes, true, 1, "Try selecting a lower gear setting for more torque.     \r\n\r\nReset Spindle Controler?"},
        {"22", vbNo, false, 0, "Reset Spindle Controler?"},
        {"06", vbYes, false, 1, "Check power, cables and re-start software!     \r\n\r\nContinue Spindle communications?"},
        {"06", vbNo, false, 0, "Continue Spindle communications?"},
    };
    for (const auto& c : cases) {
        // A row answered with No leaves this at 0, so it is set again for each row.
        gParams.BrisanoSelected = 1;
        screen.dialogs.Clear();
        drive.SetFault(c.code);
        // The fault is cleared while the box is up, so the reset sent after a Yes gets an ordinary
        // reply and not the same fault again.
        screen.dialogs.onMessage = [&](const RecordedBox&) { drive.SetFault(""); };
        screen.dialogs.Answer(c.answer);
        const size_t from = drive.Requests().size();
        EXPECT_EQ(brSpindleStop(), 0) << c.code << ": a fault carries no value";
        const auto boxes = screen.dialogs.Messages();
        ASSERT_EQ(boxes.size(), 1u) << c.code;
        // In this box the response comes before the command; the box for a missing reply has them
        // the other way round.
        EXPECT_EQ(boxes[0].text.substr(0, 49), "Spindle Communication Error. \r\n\r\n     Response = ");
        EXPECT_NE(boxes[0].text.find("\r\n     Command = ::01?1CLC11FB\r\n"), std::string::npos);
        EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - std::string(c.tail).size()), c.tail);
        const auto sent = After(drive, from);
        // The stop itself is always among the requests, so there is a last one to look at; it is
        // the reset only if one was sent.
        EXPECT_EQ(sent.back() == "::01?1CLC30FA", c.resetSent) << c.code;
        EXPECT_EQ(gParams.BrisanoSelected, c.selectedAfter) << c.code;
    }
    // The hook refers to the local drive, while the screen belongs to the fixture and outlives it.
    // It would also clear the faults set below as soon as a box came up.
    screen.dialogs.onMessage = nullptr;
    drive.SetFault("00");
    screen.dialogs.Clear();
    EXPECT_EQ(brSpindleStop(), 0) << "fault 00 is no fault: an empty answer";
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    brSpindleQuietErrors(-1);
    drive.SetFault("23");
    screen.dialogs.Answer(vbNo);
    brSpindleStop();
    EXPECT_EQ(screen.dialogs.Messages().size(), 1u) << "the overload question comes even when quiet";
}

// Answers every request line with the same text.
class FixedReply : public sim::SerialDevice {
public:
    explicit FixedReply(std::string reply) : reply_(std::move(reply)) {}
    std::vector<sim::DeviceReply> Receive(const std::string& bytes, const SerialSettings&) override {
        // Answers once per request, at the CR that ends it. This relies on the CR arriving in a
        // call of its own; bytes before it get no reply.
        if (bytes != "\r") return {};
        return {{reply_, 0}};
    }

private:
    std::string reply_;
};

TEST_F(BrisanoLink, AnotherEchoThanAskedForIsMinusOne) {
    FixedReply registerValue("::01?1FVR006  9000XX\r");
    gParams.BrisanoSelected = 1;  // the port stays open after the failed connect
    std::string baud = "9600", parity = "N";
    EXPECT_EQ(brInitComm(Wire(registerValue), 2, baud, parity), -1) << "a register value for the connect command";
    EXPECT_TRUE(screen.dialogs.Messages().empty()) << "a known echo is no communication error";
    // The connect insists on its own echo, but the stop returns whatever value the reply holds: "
    // 9000" read as a number.
    EXPECT_EQ(brSpindleStop(), 9000) << "the stop takes any echo";
}

TEST_F(BrisanoLink, TrafficGoesToTheCommunicationLogWhileTheTraceIsOn) {
    sim::BrisanoDrive drive;
    gManual.CommLogSpindle = 1;
    ASSERT_EQ(Connect(drive), 1);
    // Index 2 is the log text that receives the spindle's traffic.
    const std::string both = gManual.CommLog.dbgtxt[2];
    EXPECT_TRUE(gManual.CommLog.Visible);
    EXPECT_NE(both.find("< ::01?1CLC01FC\r\n"), std::string::npos);
    EXPECT_NE(both.find("> ::01?1CLC01"), std::string::npos);
    EXPECT_EQ(both.find('\r'), both.find("\r\n")) << "the reply's CR is not part of the logged line";
    // Seventeen characters are the mark and its blank (2), the frame without its CR (13) and the
    // line end (2).
    EXPECT_EQ(folder.Read("CommLog.txt").substr(0, 17), "< ::01?1CLC01FC\r\n");
}

TEST_F(BrisanoLink, TheHiddenChordHeldWhileAPacketGoesOutSwitchesTheTraceOn) {
    sim::BrisanoDrive drive;
    ASSERT_EQ(Connect(drive), 1);
    EXPECT_FALSE(gManual.CommLog.Visible);
    // Ctrl, Alt and S are pressed only after the connection, so the log holds the stop's exchange
    // alone and can be compared as a whole.
    for (int key : {VK_CONTROL, VK_MENU, int('S')}) SetKeyState(key, kKeyDown);
    brSpindleStop();
    EXPECT_EQ(gManual.CommLogSpindle, 1);
    EXPECT_TRUE(gManual.CommLog.Visible);
    // From index 11 on, the last request holds just its two check digits.
    EXPECT_EQ(gManual.CommLog.dbgtxt[2], "> ::01?1CLC11" + drive.Requests().back().substr(11) + "\r\n< ::01?1CLC11FB\r\n");
}

TEST_F(BrisanoLink, ALogFileThatCannotBeWrittenDoesNotFailTheCommand) {
    sim::BrisanoDrive drive;
    gManual.CommLogSpindle = 1;
    SetProgramFolderOverride(folder.File("no such folder"));
    const int32_t r = Connect(drive);
    // The fixture's own folder is put back before the checks, so the missing folder is in force
    // for the connection only.
    SetProgramFolderOverride(folder.Path());
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_NE(gManual.CommLog.dbgtxt[2].find("< ::01?1CLC01FC"), std::string::npos) << "the line is still shown";
}

TEST_F(BrisanoLink, ALinkThatIsDownIsReportedWhenTheSpindleStarts) {
    gParams.BrisanoSelected = 1;
    sim::BrisanoDrive drive;
    drive.Faults().silent = true;
    brSpindleQuietErrors(-1);
    gParams.BrisanoSelected = 1;
    EXPECT_EQ(Connect(drive), -1);
    // The failed connect has just deselected the drive, so it is selected again; the report below
    // is about a chosen drive whose link is down.
    gParams.BrisanoSelected = 1;
    EXPECT_FALSE(BrisanoLinkUp()) << "a failed connect's -1 is not connected";
    // The box appears although quiet errors were asked for before the connect.
    EXPECT_EQ(brSpindleControl(1, 0), 0);
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_NE(screen.dialogs.Messages()[0].text.find("not connected"), std::string::npos);
}

// The drive's replies in two pieces: the first `first` bytes when they would
// come, the rest 0.2 s later.
class TwoPieceReplies : public sim::SerialDevice {
public:
    // Holds a reference to the wrapped drive, which must outlive it; requests go to that drive
    // unchanged and only the replies are cut.
    TwoPieceReplies(sim::SerialDevice& drive, size_t first) : drive_(drive), first_(first) {}
    std::vector<sim::DeviceReply> Receive(const std::string& bytes, const SerialSettings& line) override {
        std::vector<sim::DeviceReply> out;
        for (const sim::DeviceReply& r : drive_.Receive(bytes, line)) {
            // 0 turns the splitting off. A reply no longer than the first piece is passed on
            // whole, so no empty second piece is made.
            if (first_ == 0 || r.bytes.size() <= first_) {
                out.push_back(r);
                continue;
            }
            out.push_back({r.bytes.substr(0, first_), r.delay});
            out.push_back({r.bytes.substr(first_), r.delay + 0.2});
        }
        return out;
    }

private:
    sim::SerialDevice& drive_;
    size_t first_;
};

// What an end let in by a reply's wait does there, from the moment on: it
// stops the drive (the outputs off of EndOnSignal), with a read of its own.
struct StopInAWait {
    static inline double moment = 0;
    static inline bool done = false;
    static inline int32_t stopValue = 0;
    static void EndOnSignal() {
        if (done || GetClock().MonotonicSeconds() < moment) return;
        // Set before the stop, which waits for a reply itself: if the hook is entered again from
        // that wait, it returns at once and does not send another stop.
        done = true;
        gMainWin.SignalEndRequested = true;
        stopValue = brSpindleStop();
    }
};

// An end comes in while a reply is awaited, and its stop sends CLC 11 and
// reads the reply: the stop's read takes the stop's reply, the waiting read
// its own (the register write's), whether that one had not come yet, had
// come and not been taken, or was half taken. Nothing is asked, the link
// stays up, and the next exchange reads its own reply.
TEST_F(BrisanoLink, AStopFromInsideAReplyWaitLeavesThatReplyToItsRead) {
    const struct {
        const char* what;
        double late;   // each reply this late
        size_t first;  // replies in two pieces, this many bytes first
        double after;  // the stop, this long after the write went out
    } cases[] = {
        {"its reply not come yet", 0.2, 0, 0},
        {"its reply come, not yet taken", 0, 0, 0},
        {"half its reply taken", 0, 8, 0.1},
    };
    const int fd = WatchEndSignals();
    ASSERT_GE(fd, 0);
    const EndSignalHook installed(StopInAWait::EndOnSignal);
    // In the last row the first 8 bytes come at once, the rest at 0.2 s and the stop at 0.1 s, so
    // it falls between the two pieces.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen.dialogs.Clear();
        gParams.BrisanoSelected = 1;
        sim::BrisanoDrive drive;
        TwoPieceReplies line(drive, c.first);
        std::string baud = "9600", parity = "N";
        gMachine.BrisanoConnected = static_cast<int16_t>(brInitComm(Wire(line), 2, baud, parity));
        ASSERT_EQ(gMachine.BrisanoConnected, 1);
        // Set after the connection, so only the exchanges under test are late.
        drive.Faults().lateSeconds = c.late;

        // The moment and the flags must be ready before the signal is raised, as the hook reads
        // them during the next wait.
        StopInAWait::moment = GetClock().MonotonicSeconds() + c.after;
        StopInAWait::done = false;
        StopInAWait::stopValue = 0;
        ASSERT_EQ(std::raise(SIGTERM), 0);
        brSetSpindleSpeed(1200, 0);
        // The signal is taken and the request flag cleared, so that the next row starts without an
        // end pending.
        TakeEndSignal(fd);
        gMainWin.SignalEndRequested = false;

        EXPECT_TRUE(StopInAWait::done) << "the end came during the reply's wait";
        // Had the stop taken the register write's reply, this would be 25, the register number
        // echoed in it.
        EXPECT_EQ(StopInAWait::stopValue, 11) << "the stop's read took another reply";
        EXPECT_TRUE(MessageTexts().empty()) << ::testing::PrintToString(MessageTexts());
        EXPECT_EQ(gMachine.BrisanoConnected, 1);
        EXPECT_EQ(gParams.BrisanoSelected, 1);
        // 1200 RPM at 1200 per 60 Hz is 60.00 Hz, so the interrupted write did reach the drive.
        EXPECT_EQ(drive.Registers().at(25), "  6000");
        // A reply left over from the exchanges above would show up here as a wrong value or a
        // message.
        EXPECT_EQ(brSpindleStop(), 11) << "the next exchange";
        EXPECT_TRUE(MessageTexts().empty());
    }
}

}  // namespace
}  // namespace qv::test
