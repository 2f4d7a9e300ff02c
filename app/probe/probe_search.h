#pragma once
// Moving a touch probe towards a part and reporting where it touched: the
// primitives under every probing feature (contour trace, edge and centre
// finders). Machine mode only, QB710 board or MARIVO PLUS card.
// Distances in the program's units, speeds in units per minute, step counts
// signed and relative, angles in degrees counter-clockwise from +X.
// Flags are -1 (set) or 0, as the rest of the program keeps them.
#include <cstdint>

namespace qv {

// -1 when probe input `probeInput` (1..8) reads open (not touching); 0 when
// it reads touching or cannot be read. Sets `limitHit` to -1 when a QB710
// limit input is closed, else 0.
int16_t ProbeIsClear(int16_t probeInput, int16_t& limitHit);
// Stops the move, sets gProbe.ProbeMoveStopped, settles and refreshes the
// read-out and tool marker.
void StopMotion();
// Starts a relative probe move (when the probe is clear or the check is
// skipped) at the velocity set before; does not wait. Clears
// gProbe.ProbeMoveStopped: a StopMotion from here on ends the search, also
// one made before the watch begins.
void StartProbeMove(int16_t probeInput, int16_t& limitHit, int32_t xSteps, int32_t ySteps, int32_t zSteps,
                    int16_t skipProbeCheck);
// Watches a started probe move to contact, end of move, limit, stop or time
// limit, optionally backs off and creeps back; -1 when it touched and nothing
// (a limit input, a stop from a window, a cancelled program) cut the watch
// short. A move stopped before the watch is not watched. Every ending without
// contact leaves the machine halted. Window events are let in at every poll,
// so a window's key or button stops the probe while it moves; each creep step
// is made before the next is sent and before the probe is read, and the edge
// is read from a machine that stands still.
// quickTouch < -1 means "not given": the setup's ProbeQuickTouch applies.
constexpr int16_t kQuickTouchNotGiven = -2;
int16_t WaitForEdge(int16_t probeInput, int16_t& limitHit, float contactSpeed, int32_t vXSteps, int32_t vYSteps,
                    int32_t vZSteps, int16_t backOff, float& edgeX, float& edgeY,
                    int16_t quickTouch = kQuickTouchNotGiven);
// Probes `distance` along `angle` in the XY plane; -1 when an edge was found.
int16_t FindEdgeAtAngle(int16_t probeInput, float distance, float angle, float contactSpeed, float& edgeX,
                        float& edgeY, int16_t noMessages, int16_t backOff, int16_t ignoreDeflected);
// Reads the counters (window events let in between the reads) until the
// machine stands still: the QB710 reports speed 0 and the same counters twice
// in a row; the card has finished a move before it answers. A board that does
// not settle within a few steps' time at the last velocity's rate (and never
// less than a second) is given up on with its last reading.
void WaitUntilStill();
// 0..359.
int16_t NormalizeAngle(int16_t angle);
float PointDistance(float x1, float y1, float x2, float y2);

}  // namespace qv
