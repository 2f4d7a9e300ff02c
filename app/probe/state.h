#pragma once
// Program-wide state of probing.
#include <cstdint>

namespace qv {

struct ProbeState {
    // Settling time after a probe move, seconds; 0 when the program starts.
    // Stopping waits twice this long.
    float ProbeDelayTime = 0;
    // -1 once a move was stopped by StopMotion; the edge watch clears it
    // after its own stops, so it stays set for a stop from elsewhere.
    int16_t ProbeMoveStopped = 0;
    // -1 while a G68/G69 block of a running program traces the part.
    int16_t TraceOfRun = 0;
};

extern ProbeState gProbe;

}  // namespace qv
