#include "app/machine/teco_drive.h"

namespace qv {

void Teco7300_SetSpeed(int32_t, int16_t) {}
void Teco7300_StopSpindle(int16_t) {}
int16_t Teco7300_StartSpindle(int16_t, int16_t) { return 1; }

}  // namespace qv
