#include "app/mainwin/install_hooks.h"

#include "app/hooks.h"
#include "app/interp/pause_dialog.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/machine_commands.h"
#include "app/mainwin/smart_save.h"

namespace qv {

void InstallHooks() {
    gHooks.allOutputsOff = AllOutputsOff;
    gHooks.setSpindleState = SetSpindleState;
    gHooks.showKeyPause = ShowKeyPause;
    gHooks.smartSave = SmartSave;
    gHooks.askSaveChanges = AskSaveChanges;
    gHooks.initAsStartPosition = mnuCtrlInitStrtPos_Click;
}

}  // namespace qv
