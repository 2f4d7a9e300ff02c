// The Brisano 100 link: one request line at a time, each followed by a
// polled reply, on the UI thread.
#include "app/link/stopping_keys.h"
#include "app/machine/brisano_drive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/brisano_frames.h"
#include "app/machine/drive_state.h"
#include "app/machine/outputs.h"
#include "app/machine/reply_reads.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/spindle_link.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/serial_port.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

constexpr size_t kRxBufferSize = 1025;  // SpindleRxBuf, indices 0 to 1024
constexpr double kReplySeconds = 5.0;
// Once the program is ending a drive is not waited for as long: the stop
// that is sent to it must not wait on it.
constexpr double kEndingReplySeconds = 0.5;
constexpr double kSpeedWaitSeconds = 60.0;
// Counted from the start of the watch, not from the last good reading: a zero reading later than
// this ends the watch at once.
constexpr double kNoReadingSeconds = 0.5;
// The gear when the setup gives none: 120 RPM at 60 Hz would divide by zero.
constexpr int32_t kFallbackGearRPM = 120;
// The speed command's ceiling when the drive gave no maximum frequency.
constexpr int32_t kFallbackMaxHz = 120;

// The characters sent since the last CR, without the CR itself.
std::string gTxLine;  // SpindleTxLine

double Now() { return GetClock().MonotonicSeconds(); }

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & kKeyDown) != 0; }

int32_t GearRPM() { return gParams.GearRPM > 0 ? gParams.GearRPM : kFallbackGearRPM; }

// Gives up the drive by clearing both the connection and the selection; the port stays open.
void ClearDrive() {
    gMachine.BrisanoConnected = 0;
    gParams.BrisanoSelected = 0;
}

// Returns true when the byte went out.
bool Send_Out(char byte) {
    SerialPort& port = SpindlePort();
    const int error = port.Output(std::string(1, byte));
    // The byte is gathered even when the port refused it, so the error boxes that quote
    // SpindleLastTxLine still show the whole command. The CR completes the line.
    if (byte != '\r') {
        gTxLine += byte;
    } else {
        TapSent(kSpindleTap, gTxLine);
        gDrives.SpindleLastTxLine = gTxLine;
        gTxLine.clear();
    }
    return error == 0;
}

void SendSpindlePacket(const BrisanoPacket& packet) {
    // The hidden chord (Ctrl+Alt+S) held while a packet goes out switches
    // the spindle trace on.
    if (Held(VK_CONTROL) && Held(VK_MENU) && Held('S')) gManual.CommLogSpindle = 1;
    bool reported = false;
    for (char byte : BrisanoFrame(packet)) {
        // Send_Out stands first in the test so that it still runs for the bytes after the box was
        // shown.
        if (Send_Out(byte) || reported) continue;
        // One box per packet: the remaining bytes are still tried, but a
        // port that is gone would otherwise ask once per byte.
        reported = true;
        const SerialPort& port = SpindlePort();
        const std::string text = port.LastErrorText();
        MsgBox(text.empty() ? vb::ErrorDescription(kCommPortNotOpen) : text, vbExclamation, "Brisano Send_Out ( )");
    }
}

// A reply is whole at a CR at index 5 or later.
size_t ReplyLength(const std::string& bytes) {
    // A CR before index 5 is passed over. One at index 5 gives a length of 6, and 0 means that the
    // reply is not whole yet.
    const size_t cr = bytes.find('\r', 5);
    return cr == std::string::npos ? 0 : cr + 1;
}

ReplyReads gReads(ReplyLength, kRxBufferSize);

// Polls until a reply is whole or the time is up, and lets an end signal in on each turn.
std::string ReceiveReply() {
    SerialPort& port = SpindlePort();
    const double start = Now();
    ReplyReads::Read read(gReads);
    for (;;) {
        LetEndSignalIn();
        if (read.HasReply()) break;
        std::string got;
        if (port.InBufferCount() > 0) port.Input(got);
        if (read.Receive(got)) break;
        // The limit is chosen anew on each turn but counted from the same start: a quit that comes
        // two seconds into the wait ends it at this check instead of after five.
        if (Now() - start > (gMainWin.QuitRequested ? kEndingReplySeconds : kReplySeconds)) break;
        port.WaitForInput(10);
    }
    return read.Reply();
}

// Any answer but No means go on. MachineAsks is held while the box is up, so a key pressed before
// the box could be seen does not answer it.
bool AskContinue(const std::string& text) {
    const MachineAsks drive;
    return MsgBox(text, vbYesNo + vbCritical, kSystemMessage) != vbNo;
}

// Reads one reply and turns it into a value. An echo gives its value, and a fault or an unreadable
// reply asks the operator or, when quiet, gives up the drive. `cmd` is the echo expected, in upper
// case because only the reply's side is converted; an empty `cmd` accepts any echo.
std::string GetSpindleResponse(const std::string& cmd) {
    const double start = Now();
    const std::string raw = ReceiveReply();
    const BrisanoReply reply = ParseBrisanoReply(raw);
    std::string result;
    if (reply.kind == BrisanoReply::Echo) {
        result = reply.value;
    } else if (reply.kind == BrisanoReply::Unrecognised) {
        if (gDrives.SpindleQuiet != 0) {
            ClearDrive();
        } else {
            result = "-1";
            const std::string text = "Spindle Communication Error. \r\n\r\n     Command = " + gDrives.SpindleLastTxLine +
                                     "\r\n     Response = " + reply.text + "\r\n     Check = " + cmd +
                                     "\r\n     Time = " + vb::Format(Now() - start, "###.##") +
                                     "     \r\n\r\nCheck power, cables and re-start software!     \r\n\r\n"
                                     "Continue Spindle communications?";
            if (!AskContinue(text)) ClearDrive();
        }
    } else {
        int32_t overload = 0;
        const std::string fault = SpindleFaultText(reply.faultCode, overload);
        // Returns before the echo check below, so the caller gets an empty text, which ReplyNumber
        // turns into 0.
        if (fault == "OK") return result;
        const std::string head = "Spindle Communication Error. \r\n\r\n     Response = " + fault +
                                 "\r\n     Command = " + gDrives.SpindleLastTxLine + "\r\n";
        // Tested before SpindleQuiet, so an overload is put to the operator even when errors are
        // quiet.
        if (overload == 1) {
            const bool reset = AskContinue(head + "Try selecting a lower gear setting for more torque.     \r\n\r\n"
                                                  "Reset Spindle Controler?");
            if (!reset) {
                ClearDrive();
            } else if (gParams.BrisanoSelected == 1) {
                SendSpindlePacket(BuildClcPacket(3, 0));
                SleepMs(350);
                // Takes the reply to the reset off the line, so that the next command does not
                // read it as its own. A fault in that reply is handled by this same function,
                // question included.
                GetSpindleResponse("");
            }
        } else if (gDrives.SpindleQuiet != 0) {
            ClearDrive();
        } else if (!AskContinue(head + "Check power, cables and re-start software!     \r\n\r\n"
                                       "Continue Spindle communications?")) {
            ClearDrive();
        }
    }
    // A reply to another command overrides whatever was found above, even a good value, so that a
    // late answer is not taken for this one.
    if (!cmd.empty() && vb::UCase(reply.echo) != cmd) result = "-1";
    std::string logged = reply.text;
    if (!logged.empty() && logged.back() == '\r') logged.pop_back();
    TapReceived(kSpindleTap, logged);
    return result;
}

// An empty result reads as 0 and a wrong echo as -1, so callers that need a real value test for
// more than 0 or for exactly 1.
int32_t ReplyNumber(const std::string& cmd) { return static_cast<int32_t>(vb::Val(GetSpindleResponse(cmd))); }

// Tries up to five times for a value above 0 other than 20. The -1 that follows five failures
// means no known maximum, and brInitComm and brSetSpindleSpeed each fall back to a figure of their
// own.
int32_t ReadSpindleMaxFreq() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        BrisanoPacket fvr;
        BuildFvrPacket(6, fvr);
        SendSpindlePacket(fvr);
        SleepMs(100);
        const int32_t v = ReplyNumber("FVR");
        if (v > 0 && v != 20) return v;
    }
    return -1;
}

// Register 52's value must fit its six characters: fewer decimals first,
// then the largest that fits.
std::string FitSixCharacters(double v) {
    // 1234.5678 is too long down to two decimals (1234.57 has seven characters) and goes out as
    // 1234.6.
    for (int decimals = 6; decimals >= 0; --decimals) {
        const std::string text = vb::CStr(vb::Round(v, decimals));
        if (text.size() <= 6) return text;
    }
    return "999999";
}

// On false nothing was sent, and the callers then skip the read, which would otherwise wait out
// its time for a reply that cannot come.
bool SendRegisterWrite(int reg, const std::string& value) {
    BrisanoPacket fvw;
    if (!BuildFvwPacket(reg, value, fvw)) return false;
    SendSpindlePacket(fvw);
    return true;
}

// Watches the output frequency until it reads `target` (hundredths of a
// hertz) while a program runs and the program is not ending: 1 reached, -1
// not.
int32_t WatchOutputFrequency(double target, std::string (*caption)(double reading)) {
    int32_t result = -1;
    const std::string saved = gDrives.OutputsFrameCaption;
    const double start = Now();
    double now = start;
    // With no program running the loop is not entered and the result is -1 at once. PumpEvents
    // below lets a stop or a quit change these conditions between readings.
    while (now - start < kSpeedWaitSeconds && gInterp.ProgramRunning != 0 && !gMainWin.QuitRequested) {
        now = Now();
        SendSpindlePacket(BuildSmrPacket('1'));
        SleepMs(100);
        const std::string text = GetSpindleResponse("SMR");
        const double reading = vb::Val(text);
        PumpEvents();
        // Written as a negation so that a reading that is not a number also counts as none. An
        // empty reply gives 0 and a wrong echo -1, so both end up here.
        if (!(reading > 0)) {
            if (now - start > kNoReadingSeconds) break;
            continue;
        }
        SetOutputsFrameCaption(caption(reading));
        std::string digits = text;
        // Dropping the point turns a reading in hertz with two decimals into hundredths: "30.00"
        // becomes 3000, which matches a target of 30 Hz. The match must be exact.
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        if (vb::Val(digits) == target) {
            result = 1;
            break;
        }
    }
    SetOutputsFrameCaption(saved);
    return result;
}

// Kept outside the function because the caption is passed as a plain function pointer, which
// receives only the reading.
int32_t gCaptionRPM = 0;  // the target the speed caption shows

std::string RpmText(double v) { return vb::Trim(vb::Str(vb::Int(v))); }

std::string SpeedCaption(double reading) {
    return "Spindle Speed: " + RpmText(GearRPM() * reading / 60.0) + " RPM -> " + std::to_string(gCaptionRPM) + " RPM";
}

std::string StartingCaption(double reading) {
    return "Spindle Starting: " + RpmText(GearRPM() * reading / 60.0) + " RPM -> " +
           RpmText(GearRPM() * gDrives.LastSpindleHz / 60.0) + " RPM";
}

void ClosePort() {
    SerialPort& port = SpindlePort();
    if (port.IsOpen()) port.Close();
}

}  // namespace

// Opens the port, greets the drive and sets it up; 1 is success. The baud and parity texts are the
// caller's own and are rewritten here into the form the port takes.
int32_t brInitComm(SerialPort& commCtl, int32_t portNumber, std::string& baud, std::string& parity) {
    gDrives.SpindleErrorCode = 0;
    gTxLine.clear();
    // Leaves before the port is touched, so a port already open stays as it was.
    if (gLink.CommErrorAnswer == 99) return 0;
    HoldSpindlePort(commCtl);
    if (commCtl.IsOpen()) commCtl.Close();
    const char first = parity.empty() ? ' ' : vb::UCaseChar(parity[0]);
    // Only the first letter counts, in either case. Anything but N or O, an empty text included,
    // gives even parity.
    parity = first == 'N' ? "N,8,1" : first == 'O' ? "O,7,1" : "E,7,1";
    baud = SpindleBaudText(baud);
    int error = commCtl.SetSettingsText(baud + "," + parity);
    if (error == 0) error = commCtl.Open(portNumber);
    if (error != 0) {
        gDrives.SpindleErrorCode = error;
        MsgBox("brInitComm Error #" + std::to_string(error) + "\r\n\r\n" + vb::ErrorDescription(error), vbOKOnly, kAppTitle);
        return 0;
    }
    SendSpindlePacket(BuildClcPacket(0, 1));
    SleepMs(350);
    const int32_t r = ReplyNumber("CLC");
    if (r == 1) {
        gDrives.DriveMaxFreq = ReadSpindleMaxFreq();
        // The speed at the drive's highest frequency, plus 1: a gear of 1800 with 60 Hz gives
        // 1801. With no known maximum it is worked out as for 120 Hz, giving 3601.
        const double rpm52 = gDrives.DriveMaxFreq < 1 ? GearRPM() * 2.0 + 1
                                                      : GearRPM() * static_cast<double>(gDrives.DriveMaxFreq) / 60.0 + 1;
        if (SendRegisterWrite(52, FitSixCharacters(rpm52))) GetSpindleResponse("FVW");
        SleepMs(100);
        return 1;
    }
    // After a failed greeting the port is closed only when the drive is neither selected nor
    // connected; otherwise it stays open for further tries.
    if (gParams.BrisanoSelected == 0 && gMachine.BrisanoConnected == 0) ClosePort();
    return r;
}

int16_t brInitComm(int16_t port, const char* baud, const char* settings) {
    std::string b = baud ? baud : "", s = settings ? settings : "";
    const int32_t r = brInitComm(MSComm2(), port, b, s);
    return static_cast<int16_t>(std::clamp<int32_t>(r, -32768, 32767));
}

int32_t brCloseSpindleDrive() {
    // No reply is read, as the port is closed straight after.
    if (SpindlePort().IsOpen()) SendSpindlePacket(BuildClcPacket(0, 0));
    gMachine.BrisanoConnected = 0;
    ClosePort();
    return 0;
}

// Unlike brCloseSpindleDrive, this sends the drive nothing before the port closes.
int32_t brCloseSpindlePort() {
    gMachine.BrisanoConnected = 0;
    ClosePort();
    return 0;
}

void brSpindleQuietErrors(int16_t quiet) { gDrives.SpindleQuiet = quiet; }
int16_t brSpindleErrorsQuiet() { return gDrives.SpindleQuiet; }

int32_t brSetSpindleSpeed(int32_t rpm, int16_t wait) {
    // The sign is dropped in 64 bits, because the lowest 32-bit value has no positive counterpart;
    // it is capped at INT32_MAX.
    const auto r = static_cast<int32_t>(std::min<int64_t>(std::llabs(rpm), INT32_MAX));
    const int32_t maxHz = gDrives.DriveMaxFreq > 0 ? gDrives.DriveMaxFreq : kFallbackMaxHz;
    // 900 RPM with a gear of 1800 gives 30 Hz, sent as 3000. The floor of 2 Hz means that a speed
    // of 0 does not stop the spindle; brSpindleStop does that. The ceiling is applied last and
    // wins over the floor.
    const double hz = std::min(std::max(r * 60.0 / GearRPM(), 2.0), static_cast<double>(maxHz));
    const double value = vb::RoundHalfEven(hz * 100);
    if (SendRegisterWrite(25, vb::Trim(vb::Str(value)))) {
        SleepMs(200);
        GetSpindleResponse("FVW");
    }
    int32_t result = 0;
    if (wait == 1) {
        gCaptionRPM = r;
        result = WatchOutputFrequency(value, SpeedCaption);
    }
    // Stored whether or not the watch saw the speed reached. The RPM is the one asked for, while
    // the hertz are those left after the limits.
    gDrives.LastSpindleRPM = r;
    gDrives.LastSpindleHz = hz;
    return result;
}

// State 0 stops, 1 selects one form of the first packet and any other value the other. That packet
// goes out before the run packet, with a check for a stop after each reply.
int32_t brSpindleControl(int16_t state, int16_t wait) {
    if (state == 0) {
        brSpindleStop();
        return 0;
    }
    if (gMachine.BrisanoConnected != 1) {
        ReportSpindleDriveDown();
        return 0;
    }
    // A stop that comes meanwhile (let in by a reply's wait or the speed's
    // watch) has stopped the drive: it is not run again.
    const StopCheck stop;
    SendSpindlePacket(BuildClcPacket(2, state == 1 ? 0 : 1));
    SleepMs(200);
    GetSpindleResponse("CLC");
    if (stop.Came()) return 0;
    SendSpindlePacket(BuildClcPacket(1, 0));
    SleepMs(200);
    GetSpindleResponse("CLC");
    if (stop.Came()) return 0;
    // With no speed set yet the drive is given 200 RPM and watched, whatever `wait` says. This
    // also fills LastSpindleHz, which the watch below takes as its target.
    if (gDrives.LastSpindleRPM == 0) brSetSpindleSpeed(200, 1);
    if (wait != 1 || stop.Came()) return 0;
    return WatchOutputFrequency(vb::RoundHalfEven(gDrives.LastSpindleHz * 100), StartingCaption);
}

int32_t brSpindleStop() {
    // Sent without looking at BrisanoConnected, so a stop still goes out after ClearDrive has
    // given up the drive.
    SendSpindlePacket(BuildClcPacket(1, 1));
    SetOutputsFrameCaption("Outputs:");
    SleepMs(350);
    // The empty command skips the echo check, so the number of whatever reply comes is returned.
    return ReplyNumber("");
}

}  // namespace qv
