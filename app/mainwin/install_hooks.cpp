/*
 * Connects the function pointers in gHooks to the main window and machine functions, so code that
 * knows only gHooks can reach them. Main-window commands share one hook, which picks the handler
 * from an enum value.
 */
#include "app/mainwin/install_hooks.h"

#include "app/hooks.h"
#include "app/interp/pause_dialog.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/machine_commands.h"
#include "app/mainwin/output_buttons.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/smart_save.h"

namespace qv {

namespace {
// There is no default case: a new MainCommand value does nothing here until it gets its own case.
void RunMainCommand(MainCommand command) {
    switch (command) {
        case MainCommand::SpindleButton: return cmdSpindleCtrl_Click();
        case MainCommand::CoolantButton: return cmdCoolantCtrl_Click();
        case MainCommand::InitAsStart: return mnuCtrlInitStrtPos_Click();
        case MainCommand::ReturnToStart: return mnuCtrlRetToStrt_Click();
    }
}
}  // namespace

void InstallHooks() {
    gHooks.allOutputsOff = AllOutputsOff;
    gHooks.setSpindleState = SetSpindleState;
    gHooks.showKeyPause = ShowKeyPause;
    gHooks.smartSave = SmartSave;
    gHooks.askSaveChanges = AskSaveChanges;
    gHooks.mainCommand = RunMainCommand;
    gHooks.endOnSignal = EndOnSignal;
}

}  // namespace qv
