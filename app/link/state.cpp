#include "app/link/state.h"

namespace qv {

LinkState gLink;

}  // namespace qv
