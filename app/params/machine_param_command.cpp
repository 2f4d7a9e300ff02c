#include "app/params/machine_param_command.h"

namespace qv {

void mnuOptMachParam_Click() {}

}  // namespace qv
