/*
 * Defines the one shared instance of each program-wide state struct.
 */
#include "app/config/state.h"

namespace qv {

MachineParameterSet gParams;
ConfigState gConfig;

}  // namespace qv
