#include "app/link/step_rates.h"

#include <cmath>
#include <cstdlib>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"

namespace qv {

namespace {

// Caps at MaxStepRate; below the cap the rate is rounded.
vb::Checked<int32_t> CapAtMaxStepRate(double rate) {
    if (rate > gParams.MaxStepRate) return {gParams.MaxStepRate, 0};
    return vb::CLng(rate);
}

double StepsPerUnit(float stepsPerRev, float screwPitch, bool integer) {
    const float spu = stepsPerRev * screwPitch;
    if (!integer) return spu;
    return vb::RoundHalfEven(spu);
}

}  // namespace

DominantRate DominantAxisRate(float speed, float dx, float dy, float dz, const MoveSteps& steps,
                              bool integerStepsPerUnit) {
    DominantRate r;
    const int64_t ax = std::llabs(steps.x), ay = std::llabs(steps.y), az = std::llabs(steps.z);
    r.stepsPerUnit = StepsPerUnit(gParams.XStepsPerRev, gParams.XScrewPitch, integerStepsPerUnit);
    r.dominantDistance = std::fabs(dx);
    if (ay > ax) {
        r.stepsPerUnit = StepsPerUnit(gParams.YStepsPerRev, gParams.YScrewPitch, integerStepsPerUnit);
        r.dominantDistance = std::fabs(dy);
    }
    if (az > ax && az > ay) {
        r.stepsPerUnit = StepsPerUnit(gParams.ZStepsPerRev, gParams.ZScrewPitch, integerStepsPerUnit);
        r.dominantDistance = std::fabs(dz);
    }
    double rate;
    if (gParams.Axis4Type == 1 && steps.a != 0 && steps.x == 0 && steps.y == 0 && steps.z == 0) {
        rate = gInterp.VRate;
    } else {
        const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy +
                                        static_cast<double>(dz) * dz);
        rate = static_cast<double>(speed) * r.stepsPerUnit * r.dominantDistance;
        if (length != 0) rate /= length;
    }
    r.rate = CapAtMaxStepRate(rate);
    return r;
}

int SetVectorVelocity(float speed, float dx, float dy, float dz, float da) {
    MoveSteps s;
    const vb::Checked<int32_t> x = DistToStepsX(dx);
    if (!x.ok()) return x.error;
    const vb::Checked<int32_t> y = DistToStepsY(dy);
    if (!y.ok()) return y.error;
    const vb::Checked<int32_t> z = DistToStepsZ(dz);
    if (!z.ok()) return z.error;
    s = {x.value, y.value, z.value, DistToStepsA(da)};
    if (s.x == 0 && s.y == 0 && s.z == 0 && s.a == 0) return 0;

    const DominantRate r = DominantAxisRate(speed, dx, dy, dz, s, false);
    if (!r.rate.ok()) return r.rate.error;
    gMotion.Axis4SpindleRate = r.rate.value > gParams.maxrampedspeed ? gParams.maxrampedspeed : r.rate.value;
    StepRateToDivisor(gMotion.Axis4SpindleRate, gMotion.RateDivisor, kCardStepClock);
    if (gParams.CutSpeedSource == 1) gMotion.RateDivisor = -1;

    gMotion.MoveRate = gMotion.Axis4SpindleRate;
    SendAndGet(VelocityCommand(gMotion.RateDivisor, gMotion.Axis4SpindleRate));
    return 0;
}

void SetRapidVelocity() {
    StepRateToDivisor(gParams.maxrampedspeed, gMotion.RateDivisor, kCardStepClock);
    if (gParams.CutSpeedSource == 1) gMotion.RateDivisor = -1;
    gMotion.MoveRate = gParams.maxrampedspeed;
    SendAndGet(VelocityCommand(gMotion.RateDivisor, gParams.maxrampedspeed));
}

int32_t SpindleAxisRate() {
    int32_t& rate = gMotion.Axis4SpindleRate;
    if (rate < 1) rate = gParams.maxrampedspeed;
    int16_t divisor = 0;
    StepRateToDivisor(rate, divisor, kCardStepClock);
    return rate;
}

float EstimateMoveTimeFor(float dx, float dy, float dz, float da) {
    if (dx == 0 && dy == 0 && dz == 0 && da == 0) return 0;
    MoveSteps s;
    const vb::Checked<int32_t> x = DistToStepsX(dx);
    const vb::Checked<int32_t> y = DistToStepsY(dy);
    const vb::Checked<int32_t> z = DistToStepsZ(dz);
    if (!x.ok() || !y.ok() || !z.ok()) return 0;
    s = {x.value, y.value, z.value, gParams.Axis4Type == 1 ? DistToStepsA(da) : 0};

    double stepLength = 0;
    if (s.x != 0 || s.y != 0) {
        stepLength = vb::RoundHalfEven(std::sqrt(static_cast<double>(s.x) * s.x + static_cast<double>(s.y) * s.y));
    }
    if (s.z != 0) stepLength = vb::RoundHalfEven(std::sqrt(static_cast<double>(s.z) * s.z + stepLength * stepLength));

    const DominantRate r = DominantAxisRate(gInterp.FeedRate, dx, dy, dz, s, true);
    if (!r.rate.ok()) return 0;
    int32_t rate = r.rate.value;
    const bool arc = gInterp.GCode == 2 || gInterp.GCode == 3;
    if (gInterp.GCode == 0) {
        rate = gParams.maxrampedspeed;
    } else if (arc && rate > gParams.maxspeed) {
        rate = gParams.maxspeed;
    }
    if (rate > gParams.maxrampedspeed && gMotion.SpecialMoveMode != 1) rate = gParams.maxrampedspeed;
    StepRateToDivisor(rate, gMotion.RateDivisor, kCardStepClock);
    if (rate <= 1) return 0;

    double t = arc ? stepLength / rate
                   : static_cast<double>(gParams.UnitsFactor) * r.dominantDistance * r.stepsPerUnit / rate;
    if (rate > gParams.maxspeed && gParams.RampRate > 0) {
        const double a = static_cast<double>(rate - gParams.maxspeed) / gParams.RampRate;
        t = 2 * a > t ? 2 * t : t + a;
    }
    return static_cast<float>(t);
}

float EstimateMoveTime() {
    // In graphic mode the machine position does not follow the program; the
    // drawn tool position does.
    const bool graphic = gDisplay.GraphicsMode != 0;
    const float x = graphic ? gDisplay.XGraphPos : gLink.mxpos;
    const float y = graphic ? gDisplay.YGraphPos : gLink.mypos;
    const float z = graphic ? gDisplay.ZGraphPos : gLink.mzpos;
    const float a = graphic ? gDisplay.AGraphPos : gLink.mapos;
    return EstimateMoveTimeFor(gLink.XTarget - gLink.XOffset - x, gLink.YTarget - gLink.YOffset - y,
                               gLink.ZTarget - gLink.ZOffset - z, gLink.ATarget - gLink.AOffset - a);
}

}  // namespace qv
