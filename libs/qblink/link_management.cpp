// Opening, re-rating and closing the line, and the small queries.
#include "libs/qblink/library_state.h"
#include "libs/qblink/link_sequences.h"
#include "libs/qblink/qblink.h"
#include "libs/qblink/sio_imports.h"
#include "libs/qblink/ui_hooks.h"

namespace qblink {

namespace {

constexpr int32_t kParameterError = -100;
constexpr int32_t kSystemFailed = -103;
constexpr int32_t kVersion = 110;

// SioBaud answers 1 when the rate was applied and 0 when it was refused.
int32_t SetRate(int32_t port, int32_t baudCode) {
    const int32_t rc = Sio().Baud(port, static_cast<uint32_t>(baudCode));
    if (rc < 0) ShowSioError(rc);
    if (rc == 0) return kSystemFailed;
    return rc < 0 ? rc : 1;
}

}  // namespace

int32_t OpenLine(int32_t port, int32_t baudCode, int32_t queueSize) {
    int32_t rc = Sio().Reset(port, queueSize, queueSize);
    if (rc < 0) {
        ShowSioError(rc);
        return rc;
    }
    rc = Sio().Parms(port, 0, 0, 8);
    if (rc < 0) ShowSioError(rc);
    if (rc >= 0) rc = SetRate(port, baudCode);
    if (rc >= 0) {
        rc = Sio().RxClear(port);
        if (rc < 0) ShowSioError(rc);
    }
    if (rc >= 0) return 1;
    // Half set up the line is no use, and it would refuse the next open.
    Sio().Done(port);
    return rc;
}

int32_t CloseLine(int32_t port) {
    const int32_t rc = Sio().Done(port);
    if (rc >= 0) return 1;
    ShowSioError(rc);
    return rc;
}

}  // namespace qblink

using namespace qblink;

extern "C" {

int32_t qbInitComm(const int32_t* port, const int32_t* baudCode, const int32_t* queueSize) {
    if (!port || !baudCode || !queueSize) return kParameterError;
    return OpenLine(*port, *baudCode, *queueSize);
}

int32_t qbSetBaud(const int32_t* port, const int32_t* baudCode) {
    if (!port || !baudCode) return kParameterError;
    return SetRate(*port, *baudCode);
}

int32_t qbCloseComm(const int32_t* port) {
    if (!port) return kParameterError;
    return CloseLine(*port);
}

int32_t qbChkRxDQue(const int32_t* port) {
    if (!port) return kParameterError;
    return Sio().RxQue(*port);
}

void qbVersion(int32_t* version) {
    if (version) *version = kVersion;
}

void qbDebug(const unsigned char* flag) {
    if (flag) State().link.verbose = *flag;
}

}  // extern "C"
