#include "app/manual/state.h"

namespace qv {

ManualState gManual;

}  // namespace qv
