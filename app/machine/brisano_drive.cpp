#include "app/machine/brisano_drive.h"

namespace qv {

// Without a link there is no drive to command.
int32_t brSetSpindleSpeed(int32_t, int16_t) { return 0; }
int32_t brSpindleStop() { return 0; }
int32_t brSpindleControl(int16_t, int16_t) { return 0; }

}  // namespace qv
