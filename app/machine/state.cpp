#include "app/machine/state.h"

namespace qv {

MachineState gMachine;

}  // namespace qv
