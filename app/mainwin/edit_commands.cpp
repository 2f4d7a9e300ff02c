/*
 * Holds empty handlers for Cut, Copy and Paste; calling them changes nothing.
 */
#include "app/mainwin/edit_commands.h"

namespace qv {

void mnuEditCut_Click() {}
void mnuEditCopy_Click() {}
void mnuEditPaste_Click() {}

}  // namespace qv
