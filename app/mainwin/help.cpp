#include "app/mainwin/help.h"

namespace qv {

void mnuHelpContents_Click() {}

}  // namespace qv
