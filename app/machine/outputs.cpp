#include "app/machine/outputs.h"

#include "app/machine/view.h"
#include "app/screen.h"

namespace qv {

void RefreshOutputIcons() { gScreen.outputButtons->OutputStatesChanged(); }

}  // namespace qv
