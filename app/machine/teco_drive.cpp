// The TECO 7300CV link: a Modbus RTU master on the spindle port, slave 1.
// Writes wait a fixed 50 ms and are not awaited further; reads wait for the
// port to go quiet.
#include "app/machine/teco_drive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/view.h"
#include "app/link/state.h"
#include "app/machine/drive_state.h"
#include "app/machine/outputs.h"
#include "app/machine/reply_reads.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/spindle_link.h"
#include "app/machine/state.h"
#include "app/machine/teco_frames.h"
#include "app/machine/teco_parameter_file.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/serial_port.h"
#include "platform/text_file.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

constexpr uint16_t kRegBaseFreq = 0x0005;
constexpr uint16_t kRegCommand = 0x0009;     // parameter 1-00
constexpr uint16_t kRegControl = 0x000F;     // parameter 1-06
constexpr uint16_t kRegHzLimit = 0x0018;
constexpr uint16_t kRegMotorRPM = 0x0033;
constexpr uint16_t kRegRun = 0x0101;
constexpr uint16_t kRegFrequency = 0x0102;
constexpr uint16_t kRegStatus = 0x0120;
constexpr uint16_t kRegOutputHz = 0x0124;
constexpr uint16_t kRunStop = 8, kRunForward = 9, kRunReverse = 11;
// A limit read whose value is the request's own register bytes is the
// request echoed back, not the drive's answer.
constexpr uint16_t kEchoedLimitRequest = 0x1800;
constexpr int32_t kFallbackGearRPM = 120;
constexpr int32_t kFallbackBaseFreq = 60;
constexpr int32_t kFallbackHzLimit = 120;
constexpr int kEmptyReadsToGiveUp = 3;

double Now() { return GetClock().MonotonicSeconds(); }
bool Quiet() { return brSpindleErrorsQuiet() != 0; }
int32_t GearRPM() { return gParams.GearRPM > 0 ? gParams.GearRPM : kFallbackGearRPM; }
int32_t BaseFreq() { return gDrives.TecoBaseFreq > 0 ? gDrives.TecoBaseFreq : kFallbackBaseFreq; }

std::string TakeInput() {
    std::string bytes;
    SpindlePort().Input(bytes);
    if (!bytes.empty()) TapReceived(kSpindleTap, HexBytes(bytes));
    return bytes;
}

void Teco7300_ShowReplyError(const std::string& reply) {
    const std::string text = TecoExceptionText(reply);
    if (!text.empty()) MsgBox(text, vbExclamation + vbOKOnly, "Teco 7300CV Error");
}

// Replies are read through one book, so that a stop sent from inside a
// read's wait (an end let in) leaves that read its reply.
ReplyReads gReads(TecoReplyLength, std::string::npos);

void Teco7300_FlushInput(bool report) {
    std::string bytes;
    if (SpindlePort().InBufferCount() > 0) bytes = TakeInput();
    ReplyReads::Read flush(gReads);
    flush.Receive(bytes);
    bytes = flush.Reply();
    if (report && !Quiet()) Teco7300_ShowReplyError(bytes);
}

void DL_SendCommand(uint8_t function, const std::string& data) {
    const std::string frame = TecoFrame(function, data);
    SerialPort& port = SpindlePort();
    const int error = port.Output(frame);
    if (error != 0) {
        MsgBox("DL_SendCommand Error:\r\n\r\n" + vb::ErrorDescription(error), vbOKOnly, kAppTitle);
        return;
    }
    TapSent(kSpindleTap, HexBytes(frame));
    SleepMs(50);
    if (function == kTecoWrite) Teco7300_FlushInput(true);
}

void WriteRegister(uint16_t reg, uint16_t value) { DL_SendCommand(kTecoWrite, TecoRegisterData(reg, value)); }

std::string Teco7300_ReadReply(int timeoutMs) {
    SerialPort& port = SpindlePort();
    ReplyReads::Read read(gReads);
    // What the reads an end made took from the port and left counts as come.
    const auto come = [&] { return port.InBufferCount() + static_cast<int>(read.Waiting()); };
    const double start = Now();
    int n = 0, stable = 0;
    for (;;) {
        LetEndSignalIn();
        // The end's reads took this read's reply from the port and kept it.
        if (read.HasReply()) break;
        if (stable >= 3 && n != 0) break;
        if (come() == n) ++stable;
        SleepMs(10);
        n = come();
        if (Now() - start > timeoutMs / 1000.0) break;
    }
    read.Receive(TakeInput());
    return read.Reply();
}

std::optional<uint16_t> ReadRegister(uint16_t reg) {
    Teco7300_FlushInput(false);
    DL_SendCommand(kTecoRead, TecoRegisterData(reg, 1));
    return TecoReadValue(Teco7300_ReadReply(1000));
}

bool Teco7300_IsRunning() {
    const auto v = ReadRegister(kRegStatus);
    return v && (*v & 1) != 0;
}

int32_t Teco7300_GetHzLimit() {
    const auto v = ReadRegister(kRegHzLimit);
    if (!v || *v == kEchoedLimitRequest) return -1;
    const auto hz = static_cast<int32_t>(vb::RoundHalfEven(*v / 100.0));
    return hz >= 1 && hz <= 999 ? hz : kFallbackHzLimit;
}

int32_t Teco7300_GetBaseFrequency() {
    const auto v = ReadRegister(kRegBaseFreq);
    if (!v) return kFallbackBaseFreq;
    const auto hz = static_cast<int32_t>(vb::RoundHalfEven(*v / 10.0));
    return hz >= 1 && hz <= 999 ? hz : kFallbackBaseFreq;
}

// The RPM an output frequency (0.01 Hz) reads as.
int32_t RPMOfFrequency(double hundredthsHz) {
    return static_cast<int32_t>(vb::RoundHalfEven(GearRPM() * hundredthsHz / BaseFreq() / 100.0));
}

// The frequency command (0.01 Hz, as the 16-bit register takes it) for an
// RPM's magnitude, half an RPM added before it is rounded down, at least
// 0.02 Hz; capped at the drive's limit, the RPM then being the limit's.
struct FrequencyCommand {
    uint16_t frequency;
    int32_t rpm;
};
FrequencyCommand CommandFor(int32_t rpm) {
    auto r = static_cast<int32_t>(std::min<int64_t>(std::llabs(rpm), INT32_MAX));
    const float f = (static_cast<float>(r) + 0.5f) * static_cast<float>(BaseFreq()) / static_cast<float>(GearRPM()) * 100.0f;
    double command = std::max(std::floor(static_cast<double>(f)), 2.0);
    const int32_t limit = gDrives.TecoHzLimit;
    if (limit > 0 && command > limit * 100.0) {
        command = limit * 100.0;
        r = static_cast<int32_t>(vb::RoundHalfEven(static_cast<double>(limit) / BaseFreq() * GearRPM()));
    }
    return {static_cast<uint16_t>(std::min(command, 65535.0)), r};
}

// The spindle's RPM from the output frequency; nothing when the drive gave
// no data. Shown in lblRpmStat, painted at once: the start and stop watches
// let no window events run.
std::optional<int32_t> ReadActualRPM() {
    const auto v = ReadRegister(kRegOutputHz);
    const int32_t rpm = RPMOfFrequency(v ? *v : 0);
    gDisplay.lblRpmStat = std::to_string(rpm);
    gMachine.SpindleSpeed = rpm;
    gScreen.display->DisplayChanged();
    gScreen.display->PaintNow();
    if (!v) return std::nullopt;
    return rpm;
}

int32_t Teco7300_GetActualRPM() { return ReadActualRPM().value_or(0); }

void Teco7300_SetMotorRPM(int32_t rpm) {
    if (rpm >= 1 && rpm <= 31999) WriteRegister(kRegMotorRPM, static_cast<uint16_t>(rpm));
}

void ClosePort() {
    SerialPort& port = SpindlePort();
    if (port.IsOpen()) port.Close();
}

// RTU needs eight data bits: 7-bit framings keep their parity with 8 bits.
std::string WireSettings(const std::string& baud, const std::string& framing) {
    return baud + "," + framing.substr(0, 1) + ",8,1";
}

}  // namespace

int16_t Teco7300_InitComm(SerialPort& rcommDL, int16_t portNumber, std::string& baud, std::string& commSettings) {
    if (gLink.CommErrorAnswer == 99) return 0;
    gDrives.SpindleErrorCode = 0;
    if (gDrives.TecoPortHeld == 0) {
        HoldSpindlePort(rcommDL);
        gDrives.TecoPortHeld = 1;
    }
    SerialPort& port = SpindlePort();
    if (port.IsOpen()) port.Close();
    const char first = commSettings.empty() ? ' ' : vb::UCaseChar(commSettings[0]);
    commSettings = first == 'E' ? "E,7,1" : first == 'O' ? "O,7,1" : "N,8,1";
    baud = SpindleBaudText(baud);
    int error = port.SetSettingsText(WireSettings(baud, commSettings));
    if (error == 0) error = port.SetRts(true);
    if (error == 0 && !port.IsOpen()) error = port.Open(portNumber);
    if (error == 0) error = port.SetRts(true);
    if (error != 0) {
        gDrives.SpindleErrorCode = error;
        MsgBox("Teco7300_InitComm Error #" + std::to_string(error) + "\r\n\r\n" + vb::ErrorDescription(error), vbOKOnly,
               kAppTitle);
        return 0;
    }
    SleepMs(100);
    Teco7300_FlushInput(false);
    SleepMs(100);
    int32_t l0 = Teco7300_GetHzLimit();
    if (baud + "," + commSettings == "9600,N,8,1") {
        for (int again = 0; again < 2 && l0 == -1; ++again) {
            SleepMs(100);
            l0 = Teco7300_GetHzLimit();
        }
    }
    gDrives.TecoHzLimit = -1;
    if (l0 > 0) {
        SleepMs(100);
        const int32_t l1 = Teco7300_GetHzLimit();
        if (l0 == l1) gDrives.TecoHzLimit = l0;
    }
    if (gDrives.TecoHzLimit >= 1) {
        WriteRegister(kRegCommand, 2);
        WriteRegister(kRegControl, 4);
        Teco7300_StopSpindle(0);
        Teco7300_SetMotorRPM(gParams.GearRPM);
        gDrives.TecoBaseFreq = Teco7300_GetBaseFrequency();
        return -1;
    }
    if (Quiet()) {
        ClosePort();
        return 0;
    }
    const int answer = MsgBox(
        "Teco7300_InitComm Error:\r\n\r\nCannot communicate with the Teco 7300 VFD controller. \r\n\r\n"
        "If you have a VFD, verify that it is turned on or check the \"Options | Machine Parameters\" screen, "
        "\"Serial Spindle\" tab to adjust settings.\r\n\r\n"
        "Do you want to keep checking for a spindle controller connection for this session ?  ",
        vbYesNo + vbQuestion, kAppTitle);
    ClosePort();
    gMachine.TecoInitResult = answer == vbNo ? -1 : 0;
    return 0;
}

int16_t Teco7300_InitComm(int16_t port, const char* baud, const char* settings) {
    std::string b = baud ? baud : "", s = settings ? settings : "";
    return Teco7300_InitComm(MSComm2(), port, b, s);
}

void Teco7300_SetSpeed(int32_t rpm, int16_t wait) {
    const FrequencyCommand c = CommandFor(rpm);
    const int32_t r = c.rpm;
    WriteRegister(kRegFrequency, c.frequency);
    if (wait == 0 || !Teco7300_IsRunning()) {
        gDrives.LastSpindleRPM = r;
        return;
    }
    const double start = Now();
    for (;;) {
        const int32_t a = Teco7300_GetActualRPM();
        if (a > 0)
            SetOutputsFrameCaption("Spindle Speed: " + std::to_string(a) + " RPM -> " + std::to_string(r) + " RPM");
        SleepMs(100);
        PumpEvents();
        if (std::abs(a - r) < 2 || Now() - start > 10.0 || gMainWin.QuitRequested || !Teco7300_IsRunning()) break;
    }
    SetOutputsFrameCaption("Outputs:");
    gDrives.LastSpindleRPM = r;
}

int16_t Teco7300_StartSpindle(int16_t direction, int16_t wait) {
    if (direction <= 0) {
        Teco7300_StopSpindle(0);
        return 1;
    }
    if (!TecoLinkUp()) {
        ReportSpindleDriveDown();
        return 1;
    }
    // A stop that comes meanwhile (a signal let in by a reply's wait) has
    // stopped the drive: it is neither run again nor watched.
    const StopCheck stop;
    for (int retry = 0;; ++retry) {
        if (stop.Came()) return 1;
        WriteRegister(kRegRun, direction == 1 ? kRunForward : kRunReverse);
        if (wait == 0) {
            SleepMs(100);
            return 1;
        }
        if (Teco7300_IsRunning()) {
            // Settled: two equal readings in a row that are not zero (a
            // first 0 would match the start value); no data three times
            // running gives up. A commanded speed that reads as 0 settles
            // at once: its readings never leave 0.
            const bool commandedZero =
                gDrives.LastSpindleRPM == 0 || RPMOfFrequency(CommandFor(gDrives.LastSpindleRPM).frequency) == 0;
            int16_t result = 1;
            const double start = Now();
            int32_t previous = 0;
            int empty = 0;
            for (;;) {
                if (stop.Came()) break;
                SleepMs(100);
                // Each reading's reply wait lets an end in (the reply book
                // keeps the reading its reply from the end's own reads).
                const auto a = ReadActualRPM();
                const int32_t shown = a.value_or(0);
                SetOutputsFrameCaption("Spindle Speed: " + std::to_string(shown) + " RPM");
                empty = a ? 0 : empty + 1;
                if (empty >= kEmptyReadsToGiveUp) {
                    result = -1;
                    break;
                }
                if (a && (commandedZero || (*a != 0 && *a == previous))) break;
                if (a) previous = *a;
                if (Now() - start > 60.0) {
                    result = -1;
                    break;
                }
            }
            SetOutputsFrameCaption("Outputs:");
            return result;
        }
        if (retry > 0) return 1;
        gMachine.TecoConnected = Teco7300_InitComm(MSComm2(), gParams.SpindleComPort, gParams.SpindleBaud,
                                                   gParams.SpindleSettings);
        if (gMachine.TecoConnected == 0) return 1;
        Teco7300_SetSpeed(gDrives.LastSpindleRPM, 0);
    }
}

void Teco7300_StopSpindle(int16_t wait) {
    WriteRegister(kRegRun, kRunStop);
    if (wait == 0) return;
    const double start = Now();
    int32_t previous = 0;
    for (;;) {
        SleepMs(100);
        const int32_t a = Teco7300_GetActualRPM();
        SetOutputsFrameCaption("Spindle Speed: " + std::to_string(a) + " RPM -> 0 RPM");
        if (a < 1 || a == previous) break;
        previous = a;
        if (Now() - start > 60.0) break;
    }
    SetOutputsFrameCaption("Outputs:");
}

void Teco7300_WriteDefaultSettings(const std::string& fileName) {
    const std::string name = vb::Trim(fileName);
    if (name.empty()) return;
    std::string text;
    FileError error;
    const auto fail = [](int number, const std::string& description) {
        MsgBox("Error: " + std::to_string(number) + "\r\n" + description, vbExclamation,
               "Write Default Teco 7300 Settings");
    };
    if (!ReadTextFile(JoinPath(ProgramFolder(), name), text, &error)) {
        fail(error.number, error.description);
        return;
    }
    const TecoParameterList list = ReadTecoParameterText(text);
    for (const TecoParameterWrite& w : list.writes) {
        WriteRegister(static_cast<uint16_t>(w.reg), w.value);
        if (gMachine.TecoConnected == 0 || gParams.TecoSelected == 0) return;
    }
    if (list.error != 0) fail(list.error, list.errorText);
}

int16_t Teco7300_CloseComm() {
    // Closing ignores every error: a port that is gone gets no words.
    if (gParams.TecoSelected != 0 && gMachine.TecoConnected != 0 && SpindlePort().IsOpen()) {
        SleepMs(500);
        WriteRegister(kRegCommand, 0);
        SleepMs(50);
        WriteRegister(kRegControl, 1);
        SleepMs(50);
    }
    ClosePort();
    gDrives.TecoPortHeld = 0;
    gMachine.TecoConnected = 0;
    return 0;
}

}  // namespace qv
