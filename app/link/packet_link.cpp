#include "app/link/packet_link.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/link/comm_retry.h"
#include "app/link/command_set.h"
#include "app/link/link_tap.h"
#include "app/link/state.h"
#include "app/link/usb_transport.h"
#include "app/prompts/wait_time.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "platform/serial_port.h"

namespace qv {

namespace {

struct Limits {
    double receive, scan, idle, discard;
};

Limits LimitsFor(int32_t mode) {
    if (mode == 0) return {5, 15, 5, 5};
    if (mode == kBriefReplyMode) return {0.1, 0.1, 0.1, 0.1};
    return {2, 2, 2, 1};
}

SerialPort* OpenPort() {
    SerialPort* p = gLink.CommPortControl;
    return p && p->IsOpen() ? p : nullptr;
}

bool PortHasInput() {
    SerialPort* p = OpenPort();
    return p && p->HasInput();
}

void WaitForPort(int ms) {
    if (SerialPort* p = OpenPort()) p->WaitForInput(ms);
}

// The milliseconds from `elapsed` to a time limit, at least one. A wait for
// the port ends as soon as a byte arrives, so a loop that waits out the rest
// of its limit answers as fast as one that wakes every millisecond, without
// the thousands of wake-ups a quiet line would cost.
int MsUntil(double limit, double elapsed) {
    const double ms = std::ceil((limit - elapsed) * 1000.0);
    return ms < 1 ? 1 : static_cast<int>(ms);
}

void DropFront(int32_t n) {
    n = std::clamp(n, 0, gLink.RxCount);
    std::memmove(gLink.RxBuf, gLink.RxBuf + n, static_cast<size_t>(gLink.RxCount - n));
    gLink.RxCount -= n;
}

// Moves the bytes waiting at the port into RxBuf, as many as it has room for;
// the rest stays queued at the port, so a flood cannot grow the buffer.
bool ReadPort() {
    SerialPort* p = OpenPort();
    if (!p) return false;
    const int room = kRxBufSize - gLink.RxCount;
    if (room <= 0 || !p->HasInput()) return false;
    std::string bytes;
    p->Input(bytes, room);
    size_t n = std::min(bytes.size(), static_cast<size_t>(room));
    std::memcpy(gLink.RxBuf + gLink.RxCount, bytes.data(), n);
    gLink.RxCount += static_cast<int32_t>(n);
    return n > 0;
}

// A closing address byte needs at least one payload byte between it and the
// start byte: the third byte of the buffer or later.
constexpr int32_t kFirstClosingPos = 2;

bool HasClosingByte(unsigned char addressByte) {
    for (int32_t i = kFirstClosingPos; i < gLink.RxCount; ++i)
        if (gLink.RxBuf[i] == addressByte) return true;
    return false;
}

unsigned char AddressByte(int32_t address) { return static_cast<unsigned char>((0x80 + address) & 0xFF); }

// The board answers each command with its letter: the upper-cased first
// character of the command last sent (any letter when none is known).
bool IsLetterOfLastCommand(char letter) {
    const std::string& command = gLink.FullLastCmd;
    return command.empty() || vb::UCase(command.substr(0, 1))[0] == letter;
}

// How many reads the drop of late bytes takes at most: a line that never
// stops delivering cannot hold the next command back.
constexpr int kMaxDropReads = 16;

// Before a new command goes out, nothing that has arrived can be its answer:
// it is a reply that came after its read had given up, or noise. Left in the
// buffer it would be taken for the new command's answer, and every later
// answer for the command after its own.
void DropLateBytes() {
    gLink.RxCount = 0;
    gLink.RxPayload.clear();
    SerialPort* p = OpenPort();
    if (!p) return;
    for (int read = 0; read < kMaxDropReads && p->InBufferCount() > 0; ++read) {
        std::string bytes;
        p->Input(bytes, 0);
        if (bytes.empty()) break;
    }
}

int32_t ProcessUsb(std::string& receiveText) {
    receiveText = UsbCommandHasReply(gLink.FullLastCmd) ? ReadReport(50) : std::string();
    if (!receiveText.empty()) ++gLink.AnswersReceived;
    return kLinkResponse;
}

int32_t ProcessSerial(std::string& receiveText, int32_t address, std::string& message, int32_t mode) {
    LinkState& L = gLink;
    message = L.FullLastCmd + "  CmdCycle: " + (L.ResponseOutstanding ? "True" : "False");
    if (!L.ResponseOutstanding) return kLinkTimeout;

    const Limits lim = LimitsFor(mode);
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    auto elapsed = [&] { return clock.MonotonicSeconds() - start; };
    const unsigned char addr = AddressByte(address);

    L.RxPayload.clear();
    bool ackSeen = false, responseDone = false, ended = false, lastScanIncomplete = false;
    int32_t badFrames = 0;
    int32_t status = 0;
    auto endWith = [&](int32_t st, const char* text) {
        status = st;
        message = text;
        L.ResponseOutstanding = 0;
        ended = true;
    };

    while (!responseDone && !ended) {
        bool scanned = false;
        if (PortHasInput() || L.RxCount > 0) {
            scanned = true;
            // A frame is still incomplete or bad. Until the discard limit only
            // new bytes can change that: wait for them until then. Past it the
            // bad scans are counted toward the drop a millisecond apart.
            if (lastScanIncomplete) WaitForPort(MsUntil(lim.discard, elapsed()));
            // Read until a frame's closing address byte is in the buffer.
            for (;;) {
                bool got = ReadPort();
                if (HasClosingByte(addr)) break;
                const double now = elapsed();
                if (now > lim.receive) {
                    L.RxCount = 0;
                    endWith(kLinkTimeout, "Exceeded Buffer Timeout.");
                    break;
                }
                if (!got) {
                    // A full buffer without a frame end cannot change before the limit.
                    const int ms = MsUntil(lim.receive, now);
                    if (L.RxCount >= kRxBufSize) clock.SleepMs(ms);
                    else WaitForPort(ms);
                }
            }
            if (ended) break;

            // Scan the buffer from its first byte for one frame.
            bool startSeen = false, endSeen = false;
            int sum = 0;
            int32_t endPos = -1;
            L.RxPayload.clear();
            for (int32_t i = 0; i < L.RxCount; ++i) {
                unsigned char b = L.RxBuf[i];
                sum = (sum + b) & 0xFF;
                if (b == addr && !startSeen) {
                    startSeen = true;
                } else if (b == addr && i >= kFirstClosingPos) {
                    endSeen = true;
                    endPos = i;
                    break;
                } else {
                    L.RxPayload.push_back(static_cast<char>(b));
                }
            }
            const int32_t checkPos = endSeen ? endPos + 1 : L.RxCount;
            lastScanIncomplete = false;
            if (endSeen && checkPos < L.RxCount && L.RxBuf[checkPos] == (sum & 0x7F)) {
                std::string payload = L.RxPayload;
                L.RxPayload.clear();
                ++L.AnswersReceived;
                if (!ackSeen) {
                    DropFront(checkPos + 1);
                    if (payload.size() >= 2 && payload[1] == '\x03' && !IsLetterOfLastCommand(payload[0])) {
                        // The acknowledge of an earlier command, come late:
                        // the wait goes on for this command's own.
                    } else if (payload.size() >= 2 && payload[1] == '\x03') {
                        if (L.BaudChangePending) {
                            // The board answers at the new rate from here on.
                            if (SerialPort* p = OpenPort()) p->SetSettingsText(BaudSettingsText(L.BaudIndex + 5));
                            L.BaudChangePending = 0;
                        }
                        ackSeen = true;
                        status = kLinkAckSeen;
                        receiveText = payload;
                        L.LastAckLetter = payload.substr(0, 1);
                    } else {
                        status = kLinkBadPacket;
                        message = "Missing Start Byte: " + payload;
                        L.ResponseOutstanding = 0;
                    }
                } else {
                    receiveText = payload;
                    // A wrong response is dropped too, so the wait can reach
                    // the correct one behind it.
                    DropFront(checkPos + 1);
                    if (payload.substr(0, 1) == L.LastAckLetter) {
                        responseDone = true;
                        if (status != kLinkBadPacket) status = kLinkResponse;
                        L.ResponseOutstanding = 0;
                    } else {
                        status = kLinkBadPacket;
                        message = "Incorrect Response: " + payload;
                    }
                }
            } else {
                L.RxPayload.clear();
                status = kLinkIncomplete;
                message = "Timeout waiting for complete packet. (" + std::to_string(badFrames) + ")";
                ++badFrames;
                lastScanIncomplete = true;
                if (badFrames > 20 && elapsed() > lim.discard) {
                    badFrames = 0;
                    DropFront(std::min(checkPos + 1, L.RxCount));
                }
            }
        }
        if (responseDone) break;
        if (scanned && elapsed() > lim.scan) {
            L.RxCount = 0;
            endWith(kLinkTimeout, "Exceeded 15 Second Timeout.");
            break;
        }
        if (!PortHasInput() && L.RxCount == 0) {
            const double now = elapsed();
            if (now > lim.idle) {
                endWith(kLinkTimeout, "Exceeded 5 Second Timeout.");
                break;
            }
            WaitForPort(MsUntil(lim.idle, now));
        }
    }

    if (receiveText.size() >= 2 && receiveText[1] == '\x0E') {
        message = "Parameter error:   " + L.FullLastCmd;
        status = kLinkTimeout;
    }
    TapReceived(kBoardTap, receiveText);
    return status;
}

}  // namespace

int32_t BaudOfCode(int32_t code) {
    static const int32_t rates[] = {9600, 19200, 38400, 57600, 115200};
    return code >= 5 && code <= 9 ? rates[code - 5] : 0;
}

std::string BaudSettingsText(int32_t code) {
    int32_t baud = BaudOfCode(code);
    return std::to_string(baud ? baud : 9600) + ",N,8,1";
}

std::string FramePacket(const std::string& text, int32_t address) {
    std::string frame;
    frame.reserve(text.size() + 3);
    const char a = static_cast<char>(AddressByte(address));
    frame.push_back(a);
    frame += text;
    frame.push_back(a);
    unsigned sum = 0;
    for (unsigned char c : frame) sum = (sum + c) & 0xFF;
    frame.push_back(static_cast<char>(sum & 0x7F));
    return frame;
}

int32_t qbXmitPacket(const std::string& command, int32_t address, int32_t port) {
    LinkState& L = gLink;
    const std::string upper = vb::UCase(command);
    ++L.CommandsSent;
    // Written, it is answered: its read awaits the answer.
    L.CommandNotSent = 0;
    if (port == 0) {
        L.FullLastCmd = command;
        WriteReport(upper);
        return 0;
    }
    // Keep the line in step: the previous answer is taken before a new
    // command goes out, as the answer of the command it belongs to.
    while (L.ResponseOutstanding) {
        std::string text, message;
        qbProcessChar(text, port, address, message, 0);
    }
    L.FullLastCmd = command;
    DropLateBytes();
    if (SerialPort* p = OpenPort()) p->Output(FramePacket(upper, address));
    L.ResponseOutstanding = -1;
    TapSent(kBoardTap, upper);
    return 0;
}

int32_t qbProcessChar(std::string& receiveText, int32_t port, int32_t address, std::string& message,
                      int32_t mode) {
    if (port == 0) return ProcessUsb(receiveText);
    return ProcessSerial(receiveText, address, message, mode);
}

int32_t qbSetBaud(int32_t port, int32_t baudCode) {
    if (port == 0) return 0;
    if (BaudOfCode(baudCode) == 0) return -10;
    gLink.BaudChangePending = 1;
    gLink.BaudIndex = baudCode - 5;
    qbXmitPacket("~" + std::to_string(gLink.BaudIndex), 1, port);
    std::string text, message;
    int32_t status = qbProcessChar(text, port, 1, message, 0);
    return status > 0 ? 1 : -10;
}

int32_t qbInitComm(SerialPort& port, int32_t portNumber, int32_t baudCode, int32_t /*queueSize*/) {
    if (portNumber == 0) {
        for (;;) {
            if (FindControllerHid(true)) {
                WaitTime(1.0f, -1);
                return 1;
            }
            if (AskCommRetry() != 1) return 0;
        }
    }
    LinkState& L = gLink;
    const int32_t c = BaudOfCode(baudCode) ? baudCode : kBaudCode9600;
    L.RxCount = 0;
    L.CommPortControl = &port;
    if (port.IsOpen()) port.Close();
    port.SetRts(false);
    port.SetSettingsText(BaudSettingsText(c));
    // A port that cannot be opened is a board that does not answer.
    while (port.Open(portNumber) != 0) {
        if (AskCommRetry() != 1) return 0;
    }
    int32_t r = c, t = kBaudCode9600;
    for (;;) {
        qbXmitPacket("q", 1, portNumber);
        PumpEvents();
        SleepMs(100);
        std::string text, message;
        int32_t status = qbProcessChar(text, portNumber, 1, message, 1);
        if (status == kLinkResponse) {
            if (r == c) return 1;
            qbSetBaud(portNumber, c);
            r = c;
            continue;
        }
        if (t <= kBaudCode115200) {
            r = t++;
            port.SetSettingsText(BaudSettingsText(r));
            continue;
        }
        if (AskCommRetry() != 1) return 0;
        r = t = kBaudCode9600;
        port.SetSettingsText(BaudSettingsText(r));
    }
}

int32_t qbCloseComm(int32_t /*port*/) {
    if (SerialPort* p = OpenPort()) p->Close();
    return 1;
}

}  // namespace qv
