// Finding the devices on the line and the rate they talk at.
#include <cstdio>

#include "libs/qblink/library_state.h"
#include "libs/qblink/link_sequences.h"
#include "libs/qblink/packet_send.h"
#include "libs/qblink/qblink.h"
#include "libs/qblink/receiver.h"
#include "libs/qblink/sio_imports.h"
#include "libs/qblink/timing.h"
#include "libs/qblink/ui_hooks.h"

namespace qblink {

namespace {

constexpr int32_t kNoDevices = -1;
// A rate's listening ends after this long without reply traffic...
constexpr double kQuietEndMs = 1000;
// ...and after this long in all, however much arrives (128 devices answer in
// well under 2 s at 9600).
constexpr double kRateLimitMs = 5000;
// The window stays up this long after the last rate's listening.
constexpr int kWindowLingerMs = 500;

void ShowDeviceCount(int32_t count) {
    char caption[16];
    std::snprintf(caption, sizeof caption, "%3d", static_cast<int>(count));
    DeviceWindowCount(caption);
}

// Listens at one rate: marks each address that answers PRESENT and counts
// the answers. The last status taken (0 after a PRESENT, 27 when nothing
// came), or a negative code when the line failed.
int32_t ListenForDevices(int32_t* presence, int32_t port, int32_t* deviceCount, char* message) {
    ScanState& scan = State().scan;
    scan.status = 0;
    scan.errorCount = 0;
    scan.deviceCount = 0;
    const double start = NowMs();
    double quietSince = start;
    for (;;) {
        const double now = NowMs();
        if (now - start > kRateLimitMs) break;
        if (Sio().RxQue(port) <= 0) {
            if (now - quietSince > kQuietEndMs) break;
            PollPause();
            continue;
        }
        const int32_t r = ProcessChar(scan.reply, port, scan.addresses, message);
        if (r < 0) return r;
        scan.status = r;
        if (r == 0 || r == kAcknowledge) {
            quietSince = NowMs();
        } else if (r == kPresent) {
            presence[scan.addresses[0]] = 1;
            ++scan.deviceCount;
            ShowDeviceCount(scan.deviceCount);
            scan.status = 0;
            quietSince = NowMs();
        } else if (r <= 32) {
            ++scan.errorCount;
            quietSince = NowMs();
        }
    }
    if (scan.deviceCount == 0 && scan.errorCount == 0) scan.status = kMasterTimeout;
    *deviceCount = scan.deviceCount;
    return scan.status;
}

int NextUntriedRate() {
    for (int i = 0; i < kScanRateCount; ++i)
        if (!State().scan.tried[i]) return i;
    return -1;
}

// The end of a scan that listened: the window lingers, then closes.
int32_t FinishScan(int32_t result) {
    WaitAtLeastMs(kWindowLingerMs);
    DeviceWindowClose();
    return result;
}

int32_t CheckDevices(int32_t* presence, int32_t port, int32_t* deviceCount, char* message, int32_t queueSize) {
    DeviceWindowShow();
    for (int i = 0; i < kPresenceSize; ++i) presence[i] = 0;
    ScanState& scan = State().scan;
    for (bool& tried : scan.tried) tried = false;
    int rate = 0;
    scan.tried[rate] = true;
    for (;;) {
        const int32_t baudCode = State().link.scanRates[rate];
        // A port the caller had not opened shows its box here; the send
        // below then fails if the open did too.
        CloseLine(port);
        OpenLine(port, baudCode, queueSize);
        const int32_t sent = SendCommand("*", 0x80, port);
        if (sent < 0) {
            DeviceWindowClose();
            return sent;
        }
        const int32_t r = ListenForDevices(presence, port, deviceCount, message);
        if (r == 0 && scan.deviceCount > 0) {
            State().link.scanDone = 1;
            return FinishScan(baudCode);
        }
        if (r < 0) {
            ShowMessage("CheckDevices failed." QBLINK_NEWLINE "Communication error.");
            return FinishScan(r);
        }
        rate = NextUntriedRate();
        if (rate < 0) {
            DeviceWindowClose();
            ShowMessage("CheckDevices failed.  No active devices found.");
            return kNoDevices;
        }
        scan.tried[rate] = true;
    }
}

}  // namespace

}  // namespace qblink

extern "C" int32_t qbCheckDevices(int32_t* presence, const int32_t* port, int32_t* deviceCount, char* message,
                                  const int32_t* queueSize) {
    if (!presence || !port || !deviceCount || !message || !queueSize) return -100;
    return qblink::CheckDevices(presence, *port, deviceCount, message, *queueSize);
}
