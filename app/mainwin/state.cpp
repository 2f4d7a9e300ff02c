#include "app/mainwin/state.h"

namespace qv {

MainWinState gMainWin;

}  // namespace qv
