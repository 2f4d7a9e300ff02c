#include "app/hooks.h"

namespace qv {

Hooks gHooks;

}  // namespace qv
