// Stand-ins for the centre searches until they are built: they search nothing.
#include "app/probe/centre_searches.h"

namespace qv {

void FindCenter(FindEdgesWindow&, int16_t) {}
void FindBossCenter(FindEdgesWindow&, int16_t, int32_t, int32_t, int32_t) {}

}  // namespace qv
