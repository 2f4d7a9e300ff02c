#pragma once
// The plane of an arc (G17 XY, G18 XZ, G19 YZ) and, per linear axis, the
// program-wide values an arc reads and writes: the arc routines are written
// once for a first axis a and a second axis b and reach the values of the
// plane's axes through these.
#include <cstdint>

#include "app/vb/vb.h"

namespace qv {

enum class Axis { X, Y, Z };

// The plane's axes and the centre-offset words along them (I, J or K).
enum class ArcPlane : int16_t { XY = 1, XZ = 2, YZ = 3 };
struct PlaneAxes {
    Axis a, b, third;
};
PlaneAxes AxesOf(ArcPlane plane);
// The centre-offset word along the plane's first (p) and second (q) axis.
float& FirstOffsetWord(ArcPlane plane);
float& SecondOffsetWord(ArcPlane plane);

float& TargetOf(Axis axis);         // XTarget ..
float& WordOf(Axis axis);           // XParam ..: this block's end point
float& LastWordOf(Axis axis);       // LastXParam ..: its start point
float OffsetOf(Axis axis);          // XOffset ..
float MachinePositionOf(Axis axis); // mxpos ..
float& MoveDistOf(Axis axis);       // XMoveDist ..
int32_t& MoveStepsOf(Axis axis);    // XMoveSteps ..
vb::Checked<int32_t> DistToStepsOf(Axis axis, float distance);
// Steps per unit as the setup gives them: steps per revolution x screw pitch.
float StepsPerUnitOf(Axis axis);
int16_t PolarityOf(Axis axis);

}  // namespace qv
