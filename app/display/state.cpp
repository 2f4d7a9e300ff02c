#include "app/display/state.h"

namespace qv {

DisplayState gDisplay;

}  // namespace qv
