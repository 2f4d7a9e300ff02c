#pragma once
// Everything the library keeps between calls: one instance for all ports and
// callers, as it is at load until the calls change it.
#include <cstdint>

namespace qblink {

constexpr int kReplySize = 52;     // a reply frame's payload, its terminator and one byte more
constexpr int kMaxPayload = 50;
constexpr int kMessageSize = 100;  // the callers' message buffers
constexpr int kPresenceSize = 129;
constexpr int kScanRateCount = 5;

struct LinkState {
    int32_t baudChangePending = 0;
    int32_t ackCount = 0;
    int32_t newRateDigit = 0;
    int32_t packetComplete = 0;
    int32_t payloadIndex = 0;
    int32_t frameLength = 0;
    // The device rates, tried in this order by the scan; '0' to '4' of a
    // baud-change command index it too.
    int32_t scanRates[kScanRateCount] = {5, 6, 7, 8, 9};
    uint8_t scanDone = 0;
    uint8_t verbose = 0;
};

struct ReceiverState {
    bool inPacket = false;
    uint8_t runningSum = 0;
    uint8_t receivedChecksum = 0;
    int32_t payloadLength = 0;  // of the frame whose trailer came last
};

struct ScanState {
    int32_t deviceCount = 0;  // PRESENT replies at the last rate listened at
    int32_t status = 0;
    int32_t errorCount = 0;
    bool tried[kScanRateCount] = {};
    uint8_t reply[kReplySize] = {};
    int32_t addresses[2] = {};
};

struct LibraryState {
    LinkState link;
    ReceiverState receiver;
    ScanState scan;
};

LibraryState& State();
// Back to the state at load. For tests.
void ResetLibraryState();

}  // namespace qblink
