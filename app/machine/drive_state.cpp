#include "app/machine/drive_state.h"

namespace qv {

SpindleDriveState gDrives;

}  // namespace qv
