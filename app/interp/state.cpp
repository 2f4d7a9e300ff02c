#include "app/interp/state.h"

namespace qv {

InterpState gInterp;

}  // namespace qv
