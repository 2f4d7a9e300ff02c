#include "app/probe/probe_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/counter_reads.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/link/step_rates.h"
#include "app/probe/probe_job.h"
#include "app/probe/state.h"
#include "app/prompts/wait_time.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

constexpr double kPi = 3.1415927;
// The shortest time limit of an approach, and the limit of a back-off and a
// creep, in seconds.
constexpr double kMinTimeLimit = 60.0;
constexpr double kBackOffLimit = 60.0;
// Polls with an unchanged position, after the machine has moved, that end a
// watch.
constexpr int kStallPolls = 5;
// A slow move steps rarely, and a fast link polls many times between two
// steps: the position must also stand for this many step periods at the
// move's rate, and never less than kMinStallSeconds (a late reply from a busy
// link reads as an unchanged position), before the move counts as ended.
// Without a known rate the longer wait applies.
constexpr double kStallStepPeriods = 5;
constexpr double kMinStallSeconds = 0.5;
constexpr double kStallSecondsWithoutRate = 1.0;
// The longest wait for the machine to stand still: this many step periods at
// the last velocity's rate, and never less than kMinStillSeconds.
constexpr double kStillStepPeriods = 5;
constexpr double kMinStillSeconds = 1.0;

double Now() { return GetClock().MonotonicSeconds(); }

// A whole decimal number: an optional "-" and 1 to 10 digits, nothing else.
bool WholeNumber(const std::string& text, int64_t& value) {
    const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= first || text.size() - first > 10) return false;
    for (size_t i = first; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

// The card's status value: reply field 2, which must be there and be a whole
// number of the reply's 32 bits. An unreadable status is no status.
bool CardStatus(const std::string& reply, int32_t& value) {
    size_t start = 0;
    while (start < reply.size() && ((reply[start] >= 'A' && reply[start] <= 'Z') ||
                                    (reply[start] >= 'a' && reply[start] <= 'z')))
        ++start;
    const size_t comma = reply.find(',', start);
    if (start == 0 || comma == std::string::npos) return false;
    const size_t end = reply.find(',', comma + 1);
    std::string field = vb::Trim(reply.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1));
    int64_t v = 0;
    if (!WholeNumber(field, v) || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int32_t>(v);
    return true;
}

// The board's status value: the reply letter in either case and a whole
// number of its 16 input bits.
bool BoardStatus(const std::string& reply, int32_t& value) {
    if (reply.empty() || (reply[0] != 's' && reply[0] != 'S')) return false;
    const std::string digits = reply.substr(1);
    int64_t v = 0;
    if (digits.empty() || digits[0] == '-' || !WholeNumber(digits, v) || v > 65535) return false;
    value = static_cast<int32_t>(v);
    return true;
}

void AskStatus() {
    for (auto& field : gLink.ISParam) field = 0;
    DriverSend("s");
    DriverGet("", "s", false, true);
}

// A stopped program sends no move: none is sent, and no answer awaited.
void SendMove(int32_t x, int32_t y, int32_t z) {
    if (SearchCancelled()) return;
    DriverSend(MoveCommand(x, y, z, 0));
    DriverGet("", "M", false, true);
}

void Refresh() {
    ReadCounters();
    UpdateDRO(0);
}

void RefreshAndShow() {
    Refresh();
    ShowToolPosition();
}

// The position of the machine once it stands still: an edge is never read
// from a machine still on its way.
void ShowWhenStill() {
    WaitUntilStill();
    UpdateDRO(0);
    ShowToolPosition();
}

// The settling wait after a move, then where the machine stands.
void Settle() {
    WaitTime(gProbe.ProbeDelayTime, -1);
    ShowWhenStill();
}

// Lets the window events in between two polls: a window's key or button may
// stop the move now (StopMotion). True when one did.
bool StoppedFromWindow() {
    PumpEvents();
    return gProbe.ProbeMoveStopped != 0;
}

// The end of a move without contact: six polls in a row at one position,
// after the machine has moved away from where the watch began, and the
// position standing for longer than a few steps of the move take.
struct StallWatch {
    float x = 0, y = 0, z = 0;
    float fromX = 0, fromY = 0, fromZ = 0;
    int count = 0;
    bool moved = false;
    double still = 0;  // when the position last changed
    double stillFor = kStallSecondsWithoutRate;

    // The watch begins at the position last read; the step rate of the last
    // velocity command is the move's.
    void Restart() {
        count = 0;
        moved = false;
        const double rate = gMotion.Axis4SpindleRate;
        stillFor = rate > 0 ? std::max(kStallStepPeriods / rate, kMinStallSeconds) : kStallSecondsWithoutRate;
        Store();
        fromX = x, fromY = y, fromZ = z;
        still = Now();
    }
    // True once the move has ended.
    bool Check() {
        if (gLink.mxpos == x && gLink.mypos == y && gLink.mzpos == z) {
            ++count;
        } else {
            count = 0;
            still = Now();
        }
        if (gLink.mxpos != fromX || gLink.mypos != fromY || gLink.mzpos != fromZ) moved = true;
        Store();
        return count > kStallPolls && moved && Now() - still > stillFor;
    }

private:
    void Store() {
        x = gLink.mxpos;
        y = gLink.mypos;
        z = gLink.mzpos;
    }
};

// Halts whatever the board or card may still be running, without marking
// the search as stopped: a move that looked ended may only be between two
// slow steps, and a halt to a standing machine is harmless.
void Halt() {
    DriverSend("q");
    DriverGet("", "q", false, true);
}

// The watch's own stop on a contact or a release, settled as StopMotion
// settles. It leaves ProbeMoveStopped alone: a stop that a window makes
// during the settling wait (a key pressed as the probe touched) stays seen.
void StopAtEdge() {
    Halt();
    WaitTime(gProbe.ProbeDelayTime * 2, -1);
    RefreshAndShow();
}

// The approach's time limit: the move's steps at the last velocity's rate,
// with a tenth to spare, never below a minute.
double ApproachTimeLimit(int32_t xSteps, int32_t ySteps, int32_t zSteps) {
    const double rate = gMotion.Axis4SpindleRate;
    if (rate <= 0) return kMinTimeLimit;
    const double steps = std::fabs(static_cast<double>(xSteps)) + std::fabs(static_cast<double>(ySteps)) +
                         std::fabs(static_cast<double>(zSteps));
    const double limit = vb::Round(steps * 1.1 / rate, 1);
    return limit < kMinTimeLimit ? kMinTimeLimit : limit;
}

std::string WaitForEdgeText(int32_t x, int32_t y, int32_t z) {
    return "WaitForEdge (vXSteps = " + std::to_string(x) + ", vYSteps = " + std::to_string(y) +
           ", vZSteps = " + std::to_string(z) + ")";
}

}  // namespace

int16_t ProbeIsClear(int16_t probeInput, int16_t& limitHit) {
    limitHit = 0;
    if (probeInput < 1 || probeInput > 8 || gDisplay.MachineMode == 0) return 0;
    AskStatus();
    if (gLink.CommandResponse.empty()) AskStatus();

    const std::string type = vb::UCase(gParams.ControllerType);
    const int32_t bit = int32_t{1} << (probeInput + 7);
    int32_t v = 0;
    if (type == "MARIVO PLUS") {
        // The card's input reads 0 while the probe is open: a status that
        // cannot be read must not pass for an open probe.
        if (!CardStatus(gLink.CommandResponse, v)) return 0;
        return (v & bit) == 0 ? -1 : 0;
    }
    if (type == "QB710") {
        if (!BoardStatus(gLink.CommandResponse, v)) return 0;
        if ((v & 0xFF) != 0) limitHit = -1;
        return (v & bit) != 0 ? -1 : 0;
    }
    return 0;
}

void StopMotion() {
    DriverSend("q");
    DriverGet("", "q", false, true);
    gProbe.ProbeMoveStopped = -1;
    WaitTime(gProbe.ProbeDelayTime * 2, -1);
    RefreshAndShow();
}

void StartProbeMove(int16_t probeInput, int16_t& limitHit, int32_t xSteps, int32_t ySteps, int32_t zSteps,
                    int16_t skipProbeCheck) {
    // A stop from before this move is done with; one from now on, also
    // during the settling wait before the watch, ends the search.
    gProbe.ProbeMoveStopped = 0;
    Refresh();
    const int16_t clear = ProbeIsClear(probeInput, limitHit);
    if (clear != -1 && skipProbeCheck == 0) return;
    // The target is only shown; a position beyond the step range leaves the
    // last one.
    auto target = [](vb::Checked<int32_t> here, int32_t steps, vb::Checked<float> (*toDist)(int32_t), float& out) {
        if (!here.ok()) return;
        const int64_t sum = static_cast<int64_t>(here.value) + steps;
        if (sum < INT32_MIN || sum > INT32_MAX) return;
        const vb::Checked<float> d = toDist(static_cast<int32_t>(sum));
        if (d.ok()) out = d.value;
    };
    target(DistToStepsX(gLink.mxpos), xSteps, StepsToDistX, gLink.XTarget);
    target(DistToStepsY(gLink.mypos), ySteps, StepsToDistY, gLink.YTarget);
    target(DistToStepsZ(gLink.mzpos), zSteps, StepsToDistZ, gLink.ZTarget);
    SendMove(xSteps, ySteps, zSteps);
}

int16_t WaitForEdge(int16_t probeInput, int16_t& limitHit, float contactSpeed, int32_t vXSteps, int32_t vYSteps,
                    int32_t vZSteps, int16_t backOff, float& edgeX, float& edgeY, int16_t quickTouch) {
    double start = Now();
    int16_t contact = 0;
    // The watch begins where the move began: StartProbeMove read the
    // position before it sent the move, and the card has finished a move
    // before it answers.
    StallWatch stall;
    stall.Restart();
    // A window's stop during the settling wait after the start has halted
    // the move already (StopMotion): the watch must not take up the search.
    const bool stoppedBefore = gProbe.ProbeMoveStopped != 0;
    float contactX = 0, contactY = 0, releaseX = 0, releaseY = 0;
    const double timeLimit = ApproachTimeLimit(vXSteps, vYSteps, vZSteps);
    const bool quick = (quickTouch < -1 ? gParams.ProbeQuickTouch : quickTouch) != 0;
    // A run-time error is reported and ends the watch with the contact found
    // so far; the edge is left as it was.
    auto failed = [&](int error) {
        ErrorHandler(static_cast<int16_t>(error), WaitForEdgeText(vXSteps, vYSteps, vZSteps),
                     vb::ErrorDescription(error));
        return contact;
    };

    // The approach.
    for (; !stoppedBefore;) {
        Refresh();
        if (SearchCancelled()) {
            Halt();
            break;
        }
        if (ProbeIsClear(probeInput, limitHit) != -1) {
            contactX = gLink.mxpos;
            contactY = gLink.mypos;
            if (ProbeIsClear(probeInput, limitHit) != -1) {
                StopAtEdge();
                contact = -1;
                break;
            }
        }
        if (stall.Check()) {  // the move ended without a contact
            Halt();
            break;
        }
        if (limitHit != 0) {
            StopMotion();
            break;
        }
        if (SearchCancelled()) {
            Halt();
            break;
        }
        if (Now() - start > timeLimit) {
            StopMotion();
            break;
        }
        if (StoppedFromWindow()) break;
    }
    Settle();

    if (limitHit == 0 && gProbe.ProbeMoveStopped == 0 && !SearchCancelled() && backOff != 0) {
        start = Now();
        const vb::Checked<float> dx = StepsToDistX(vXSteps), dy = StepsToDistY(vYSteps), dz = StepsToDistZ(vZSteps);
        for (int error : {dx.error, dy.error, dz.error})
            if (error != 0) return failed(error);
        if (const int error = SetVectorVelocity(contactSpeed / 4 / 60, dx.value, dy.value, dz.value, 0))
            return failed(error);

        if (contact != 0 && ProbeIsClear(probeInput, limitHit) != -1) {
            start = Now();
            stall.Restart();
            SendMove(-vXSteps, -vYSteps, -vZSteps);
            for (;;) {
                Refresh();
                if (ProbeIsClear(probeInput, limitHit) == -1) {
                    releaseX = gLink.mxpos;
                    releaseY = gLink.mypos;
                    if (ProbeIsClear(probeInput, limitHit) == -1) {
                        StopAtEdge();
                        break;
                    }
                }
                if (stall.Check()) {
                    Halt();
                    break;
                }
                if (limitHit != 0) {
                    StopMotion();
                    break;
                }
                if (StoppedFromWindow() || SearchCancelled() || Now() - start > kBackOffLimit) {
                    Halt();
                    break;
                }
            }

            if (limitHit == 0 && gProbe.ProbeMoveStopped == 0) {
                if (!quick && ProbeIsClear(probeInput, limitHit) == -1) {
                    // Single steps back towards the edge along the approach's
                    // main axis, at most as many as the approach had. Each is
                    // made before the probe is read and the next is sent: the
                    // board drops a move it is still making for a new one,
                    // and a touch read while a step is under way would end
                    // the creep one step past the edge.
                    start = Now();
                    int32_t count = vXSteps;
                    int axis = 0;
                    if (std::llabs(vYSteps) > std::llabs(count)) count = vYSteps, axis = 1;
                    if (std::llabs(vZSteps) > std::llabs(count)) count = vZSteps, axis = 2;
                    const int32_t dir = count < 0 ? -1 : 1;
                    const int64_t steps = std::llabs(static_cast<int64_t>(count));
                    for (int64_t i = 0; i < steps; ++i) {
                        SendMove(axis == 0 ? dir : 0, axis == 1 ? dir : 0, axis == 2 ? dir : 0);
                        ShowWhenStill();
                        if (ProbeIsClear(probeInput, limitHit) != -1) break;
                        if (limitHit != 0 || gProbe.ProbeMoveStopped != 0 || SearchCancelled()) break;
                        if (Now() - start > kBackOffLimit) break;
                    }
                }
                Settle();
            }
        }
    }

    // A limit, a window's stop or a cancelled program cut the watch short:
    // whatever it touched, where the machine stands is no edge.
    if (limitHit != 0 || gProbe.ProbeMoveStopped != 0 || SearchCancelled()) contact = 0;
    if (quick && contact != 0) {
        const int16_t avg = gParams.ProbeBackoutSampleAverage;
        const float p = avg >= 1 && avg <= 100 ? avg : 50;
        if (releaseX == 0 && releaseY == 0) {
            releaseX = gLink.mxpos;
            releaseY = gLink.mypos;
        }
        edgeX = contactX * p / 100 + releaseX * (100 - p) / 100;
        edgeY = contactY * p / 100 + releaseY * (100 - p) / 100;
    } else {
        edgeX = gLink.mxpos;
        edgeY = gLink.mypos;
    }
    return contact;
}

int16_t FindEdgeAtAngle(int16_t probeInput, float distance, float angle, float contactSpeed, float& edgeX,
                        float& edgeY, int16_t noMessages, int16_t backOff, int16_t ignoreDeflected) {
    int16_t limitHit = 0;
    const float d = std::fabs(distance);
    const double radians = angle * kPi / 180;
    const vb::Checked<int32_t> xSteps = DistToStepsX(static_cast<float>(d * std::cos(radians)));
    const vb::Checked<int32_t> ySteps = DistToStepsY(static_cast<float>(d * std::sin(radians)));
    // A distance beyond the step range ends the search as not found.
    if (!xSteps.ok() || !ySteps.ok()) return 0;
    const auto notFound = [noMessages] {
        if (noMessages != 0) return;
        DriverSend("Q");
        DriverGet("", "Q", false, true);
        MsgBox("No edge was found !", vbInformation, "Collect Geometry");
    };
    // A stopped program moves the probe no further: the search fails at once.
    if (SearchCancelled()) {
        notFound();
        return 0;
    }

    const float speed = contactSpeed <= 0 || contactSpeed > 30 ? 5.0f / 60 : contactSpeed / 60;
    SetVectorVelocity(speed, 10000, 0, 0, 0);

    if (ProbeIsClear(probeInput, limitHit) != -1) {
        if (noMessages == 0)
            MsgBox("Invalid Probe Input #, or Probe already deflected !", vbInformation, "Find Edge");
        if (ignoreDeflected == 0) return 0;
    }
    StartProbeMove(probeInput, limitHit, xSteps.value, ySteps.value, 0, -1);
    WaitTime(gProbe.ProbeDelayTime, -1);
    const int16_t found =
        WaitForEdge(probeInput, limitHit, contactSpeed, xSteps.value, ySteps.value, 0, backOff, edgeX, edgeY);
    if (found == 0) notFound();
    return found;
}

void WaitUntilStill() {
    ReadCounters();
    if (!ControllerIsQB710()) return;
    const double rate = gMotion.Axis4SpindleRate;
    const double limit = std::max(kMinStillSeconds, rate > 0 ? kStillStepPeriods / rate : 0.0);
    const double start = Now();
    int32_t* const counts = gLink.ISParam;
    for (;;) {
        int32_t before[4];
        std::copy(counts + 1, counts + 5, before);
        PumpEvents();
        // A reply without the speed field stands by its counters alone.
        counts[5] = 0;
        ReadCounters();
        if (gLink.QB710InUse == 0 || gDisplay.MachineMode == 0) return;
        if (counts[5] == 0 && std::equal(counts + 1, counts + 5, before)) return;
        if (Now() - start > limit) return;
    }
}

int16_t NormalizeAngle(int16_t angle) {
    int a = angle;
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return static_cast<int16_t>(a);
}

float PointDistance(float x1, float y1, float x2, float y2) {
    const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace qv
