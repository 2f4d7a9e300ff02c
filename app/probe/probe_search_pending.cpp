// Stand-ins for the probe search primitives until they land: the probe
// reads touching and nothing moves.
#include "app/probe/probe_search.h"

namespace qv {

int16_t ProbeIsClear(int16_t, int16_t& limitHit) {
    limitHit = 0;
    return 0;
}
void StopMotion() {}
void StartProbeMove(int16_t, int16_t&, int32_t, int32_t, int32_t, int16_t) {}
int16_t WaitForEdge(int16_t, int16_t&, float, int32_t, int32_t, int32_t, int16_t, float&, float&, int16_t) { return 0; }

}  // namespace qv
