#include "app/machine/brisano_drive.h"

namespace qv {

int32_t brSetSpindleSpeed(int32_t, int16_t) { return 0; }
int32_t brSpindleStop() { return 0; }
int32_t brSpindleControl(int16_t, int16_t) { return 0; }

}  // namespace qv
