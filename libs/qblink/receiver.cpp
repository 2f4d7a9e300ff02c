// Reply frames taken apart byte by byte, checked and classified.
#include "libs/qblink/receiver.h"

#include <cstring>

#include "libs/qblink/library_state.h"
#include "libs/qblink/qblink.h"
#include "libs/qblink/sio_imports.h"
#include "libs/qblink/status_texts.h"
#include "libs/qblink/ui_hooks.h"

namespace qblink {

namespace {

// Detailed messages (qbDebug on): A for checksum errors and 25, B for the
// device's own errors, C for damaged frames.
constexpr const char* kFormatA = "%s: %3d %c%2d %3d %x %x";
constexpr const char* kFormatB = "%s: %3d %c %2d %10s %3d %2x %2x";
constexpr const char* kFormatC = "%s: %3d %s %3d %x %x";

bool Verbose() { return State().link.verbose != 0; }

void WriteStatusText(char* message, int32_t status) { WriteMessage(message, "%s", StatusText(status)); }

// Back to idle after the checksum byte or a damaged frame.
void EndFrame() {
    State().link.payloadIndex = 0;
    State().link.packetComplete = 0;
    State().receiver.inPacket = false;
}

// A byte of the frame's payload; 0 past its end, so an earlier frame's bytes
// never stand in.
uint8_t PayloadByte(const uint8_t* reply, int index) {
    return index < State().receiver.payloadLength ? reply[index] : 0;
}

void WriteFormatA(char* message, int32_t status, const uint8_t* reply, const int32_t* addresses, uint8_t sum) {
    WriteMessage(message, kFormatA, StatusText(status), addresses[0], PayloadByte(reply, 0), PayloadByte(reply, 1),
                 addresses[1], sum, State().receiver.receivedChecksum);
}

// The broadcast baud change completes when every device the last scan found
// has acknowledged: the port then follows to the new rate.
void CountBaudChangeAcknowledge(int32_t port) {
    LinkState& link = State().link;
    if (!link.baudChangePending) return;
    ++link.ackCount;
    if (link.ackCount != State().scan.deviceCount) return;
    const int index = link.newRateDigit - '0';
    if (index < 0 || index >= kScanRateCount) return;  // the send admits '0' to '4' only
    const int32_t rc = Sio().Baud(port, static_cast<uint32_t>(link.scanRates[index]));
    if (rc < 0) {
        ShowSioError(rc);
        return;
    }
    link.baudChangePending = 0;
    link.ackCount = 0;
}

bool IsDataText(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// A frame with a good checksum: its status from the letter and second byte.
int32_t Classify(uint8_t* reply, int32_t port, const int32_t* addresses, char* message, uint8_t sum) {
    const int length = State().receiver.payloadLength;
    if (length == 0) {
        WriteStatusText(message, kInvalidData);
        return kInvalidData;
    }
    const uint8_t letter = reply[0];
    const uint8_t second = reply[1];
    if (letter == '&') return kAmpersandReply;
    if (second == kAcknowledge) {
        CountBaudChangeAcknowledge(port);
        return kAcknowledge;
    }
    if (second == 7 || second == 8 || second == 21) {
        if (!Verbose()) {
            WriteStatusText(message, second);
            return second;
        }
        // The caller finds only the rest of the payload in the buffer.
        std::memmove(reply, reply + 2, static_cast<size_t>(length - 2 + 1));
        WriteMessage(message, kFormatB, StatusText(second), addresses[0], letter, second,
                     reinterpret_cast<const char*>(reply), addresses[1], sum, State().receiver.receivedChecksum);
        return second;
    }
    if (second == 25) {
        if (Verbose()) WriteFormatA(message, second, reply, addresses, sum);
        else WriteStatusText(message, second);
        return second;
    }
    if (second <= 32) {
        WriteStatusText(message, second);
        return second;
    }
    if (letter == 'R' || letter == 'r') return kRegisterReply;
    if (IsDataText(second)) return kDataText;
    WriteStatusText(message, kInvalidData);
    return kInvalidData;
}

// The checksum byte after a trailer.
int32_t TakeChecksum(uint8_t byte, uint8_t* reply, int32_t port, int32_t* addresses, char* message) {
    ReceiverState& rx = State().receiver;
    rx.receivedChecksum = byte;
    EndFrame();
    const uint8_t sum = rx.runningSum & 0x7F;
    if (sum != rx.receivedChecksum) {
        if (Verbose()) WriteFormatA(message, kChecksumError, reply, addresses, sum);
        else WriteStatusText(message, kChecksumError);
        return kChecksumError;
    }
    return Classify(reply, port, addresses, message, sum);
}

// A damaged frame (31 or 24): its message is written, then the receiver
// hunts for the next frame. It is idle afterwards even when the hunt failed:
// left inside the frame, the next byte would land past the reply buffer.
int32_t Resynchronise(int32_t port, int32_t status) {
    const int32_t rc = ResyncReceiver(port);
    EndFrame();
    return rc < 0 ? -1 : status;
}

}  // namespace

int32_t ProcessChar(uint8_t* reply, int32_t port, int32_t* addresses, char* message) {
    const int32_t got = Sio().Getc(port);
    if (got < 0) {
        ShowSioError(got);
        return got;
    }
    const uint8_t byte = static_cast<uint8_t>(got);
    LinkState& link = State().link;
    ReceiverState& rx = State().receiver;

    if (link.packetComplete) return TakeChecksum(byte, reply, port, addresses, message);

    if (!rx.inPacket) {
        if (byte & 0x80) {  // a header; anything else between frames is dropped
            addresses[0] = byte & 0x7F;
            rx.runningSum = byte;
            rx.inPacket = true;
            link.payloadIndex = 0;
        }
        return 0;
    }

    rx.runningSum = static_cast<uint8_t>(rx.runningSum + byte);
    if (byte & 0x80) {  // the trailer
        reply[link.payloadIndex] = 0;
        rx.payloadLength = link.payloadIndex;
        addresses[1] = byte & 0x7F;
        if (addresses[1] == addresses[0]) {
            link.packetComplete = 1;
            return 0;
        }
        rx.receivedChecksum = 0;
        if (Verbose())
            WriteMessage(message, kFormatC, StatusText(kAddressMismatch), addresses[0],
                         reinterpret_cast<const char*>(reply), addresses[1] | 0x80, rx.runningSum & 0x7F, 0);
        else WriteStatusText(message, kAddressMismatch);
        return Resynchronise(port, kAddressMismatch);
    }

    reply[link.payloadIndex++] = byte;
    if (link.payloadIndex > kMaxPayload) {
        reply[link.payloadIndex] = 0;
        if (Verbose())
            WriteMessage(message, kFormatC, StatusText(kBufferOverflow), addresses[0],
                         reinterpret_cast<const char*>(reply), addresses[1], rx.runningSum, rx.receivedChecksum);
        else WriteStatusText(message, kBufferOverflow);
        return Resynchronise(port, kBufferOverflow);
    }
    return 0;
}

}  // namespace qblink

extern "C" int32_t qbProcessChar(unsigned char* reply, const int32_t* port, int32_t* addresses, char* message) {
    if (!reply || !port || !addresses || !message) return -100;
    return qblink::ProcessChar(reply, *port, addresses, message);
}
