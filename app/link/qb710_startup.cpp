#include "app/link/qb710_startup.h"

#include <cmath>

#include "app/config/state.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/counter_reads.h"
#include "app/link/packet_link.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/prompts/wait_time.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/devices.h"

namespace qv {

namespace {

constexpr int32_t kReceiveQueueSize = 2048;

double XStepsPerUnit() { return static_cast<double>(gParams.XScrewPitch) * gParams.XStepsPerRev; }

}  // namespace

int32_t BaudCodeOf(int32_t baud) {
    for (int32_t code = kBaudCode9600; code <= kBaudCode115200; ++code)
        if (BaudOfCode(code) == baud) return code;
    return kBaudCode9600;
}

void OpenControllerPort() {
    gLink.qbport = gParams.ControllerComPort;
    gLink.QB710InUse = qbInitComm(MSComm1(), gLink.qbport, BaudCodeOf(gParams.ControllerBaud), kReceiveQueueSize);
}

void CloseControllerPort() {
    if (gLink.QB710InUse == 0) return;
    const int32_t result = qbCloseComm(gLink.qbport);
    gLink.QB710InUse = 0;
    if (result != 1)
        MsgBox("Error closing COM Port. You may need to re-start your computer.", vbCritical, kSystemMessage);
}

void SetControllerBaud(int32_t baudCode) { qbSetBaud(gLink.qbport, baudCode); }

double SnapToXSteps(double distance) {
    const double perUnit = XStepsPerUnit();
    const double steps = vb::RoundHalfEven(distance * gParams.XStepsPerRev * gParams.XScrewPitch);
    double r = steps / perUnit;
    if (r <= 0) r = 1 / perUnit;
    return vb::Round(r, 8);
}

std::string JogResolutionCommand() {
    const double S = XStepsPerUnit();
    if (S == 0) return std::string();
    double* resolutions[4] = {&gParams.JogResolution1, &gParams.JogResolution2, &gParams.JogResolution3,
                              &gParams.JogResolution4};
    static const double kDefaults[4] = {0.05, 0.01, 0.005, 0.001};
    const double N = 2 * std::floor(32768 / S) * S;
    int32_t counts[4];
    for (int k = 0; k < 4; ++k) {
        double& res = *resolutions[k];
        if (res <= 0) res = kDefaults[k];
        res = SnapToXSteps(res);
        const vb::Checked<int32_t> count = vb::CLng(N / (S * res));
        counts[k] = count.ok() ? count.value : 0;
    }
    const vb::Checked<int32_t> span = vb::CLng(std::floor(N));
    return BuildCommand("G", {counts[0], counts[1], counts[2], counts[3], span.ok() ? span.value : 0});
}

int32_t ContourCapacityOf(const std::string& reply) {
    const vb::Checked<int32_t> n = vb::CLng(vb::TextToNumber(reply) - 50);
    if (!n.ok()) return 1000;
    return n.value < 1000 ? 1000 : n.value;
}

void InitQB710() {
    OpenControllerPort();
    if (gLink.QB710InUse == 0) return;

    SendAndGet("Q");

    DriverSend("?", true);
    WaitTime(0.2f, -1);
    ProcessQB_Buf(false);
    gLink.FirmwareVersion = gLink.CommandResponse;

    DriverSend("%", true);
    WaitTime(0.2f, -1);
    DriverGet("", ReplyLetter("%"), false, true);
    gLink.ContourCapacity = ContourCapacityOf(gLink.CommandResponse);

    SendAndGet("J0");
    SendAndGet("I1");

    ExchangeSpeedLimits();

    const std::string jog = JogResolutionCommand();
    if (!jog.empty()) SendAndGet(jog);

    SendAndGet(gParams.FeedHoldMode == 1 ? ";1" : ";0");
}

}  // namespace qv
