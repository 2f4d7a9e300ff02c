/*
 * Maps a plane, or one linear axis, to the matching member of the shared interpreter, link, motion
 * and parameter states, so arc arithmetic can be written once for any plane. AxesOf supplies the
 * axes that the per-axis accessors take. Accessors returning a reference hand out the global
 * itself, so assigning through them changes program state at once; the others return a value. In
 * the per-axis switches X only breaks and is served by the return after the switch.
 */
#include "app/link/arc_plane.h"

#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"

namespace qv {

// The pair for XZ is X then Z, not Z then X, so a turning direction worked out from a and b
// depends on this order.
PlaneAxes AxesOf(ArcPlane plane) {
    switch (plane) {
        case ArcPlane::XZ: return {Axis::X, Axis::Z, Axis::Y};
        case ArcPlane::YZ: return {Axis::Y, Axis::Z, Axis::X};
        case ArcPlane::XY: break;
    }
    return {Axis::X, Axis::Y, Axis::Z};
}

float& FirstOffsetWord(ArcPlane plane) { return plane == ArcPlane::YZ ? gInterp.JParam : gInterp.IParam; }
float& SecondOffsetWord(ArcPlane plane) { return plane == ArcPlane::XY ? gInterp.JParam : gInterp.KParam; }

float& TargetOf(Axis axis) {
    switch (axis) {
        case Axis::Y: return gLink.YTarget;
        case Axis::Z: return gLink.ZTarget;
        case Axis::X: break;
    }
    return gLink.XTarget;
}

float& WordOf(Axis axis) {
    switch (axis) {
        case Axis::Y: return gInterp.YParam;
        case Axis::Z: return gInterp.ZParam;
        case Axis::X: break;
    }
    return gInterp.XParam;
}

float& LastWordOf(Axis axis) {
    switch (axis) {
        case Axis::Y: return gInterp.LastYParam;
        case Axis::Z: return gInterp.LastZParam;
        case Axis::X: break;
    }
    return gInterp.LastXParam;
}

float OffsetOf(Axis axis) {
    switch (axis) {
        case Axis::Y: return gLink.YOffset;
        case Axis::Z: return gLink.ZOffset;
        case Axis::X: break;
    }
    return gLink.XOffset;
}

float MachinePositionOf(Axis axis) {
    switch (axis) {
        case Axis::Y: return gLink.mypos;
        case Axis::Z: return gLink.mzpos;
        case Axis::X: break;
    }
    return gLink.mxpos;
}

float& MoveDistOf(Axis axis) {
    switch (axis) {
        case Axis::Y: return gMotion.YMoveDist;
        case Axis::Z: return gMotion.ZMoveDist;
        case Axis::X: break;
    }
    return gMotion.XMoveDist;
}

int32_t& MoveStepsOf(Axis axis) {
    switch (axis) {
        case Axis::Y: return gMotion.YMoveSteps;
        case Axis::Z: return gMotion.ZMoveSteps;
        case Axis::X: break;
    }
    return gMotion.XMoveSteps;
}

// The result is checked: test ok() before using its value.
vb::Checked<int32_t> DistToStepsOf(Axis axis, float distance) {
    switch (axis) {
        case Axis::Y: return DistToStepsY(distance);
        case Axis::Z: return DistToStepsZ(distance);
        case Axis::X: break;
    }
    return DistToStepsX(distance);
}

// The pitch multiplies, so it counts turns per unit: 200 steps per turn and 5 turns per unit give
// 1000. If either is zero the result is zero, which a caller must not divide by.
float StepsPerUnitOf(Axis axis) {
    switch (axis) {
        case Axis::Y: return gParams.YStepsPerRev * gParams.YScrewPitch;
        case Axis::Z: return gParams.ZStepsPerRev * gParams.ZScrewPitch;
        case Axis::X: break;
    }
    return gParams.XStepsPerRev * gParams.XScrewPitch;
}

int16_t PolarityOf(Axis axis) {
    switch (axis) {
        case Axis::Y: return gParams.YPolarity;
        case Axis::Z: return gParams.ZPolarity;
        case Axis::X: break;
    }
    return gParams.XPolarity;
}

}  // namespace qv
