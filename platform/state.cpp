#include "platform/state.h"

namespace qv {

PlatformState gPlatform;

}  // namespace qv
