/*
 * Passes messages and device window events on to the installed hooks, skipping each one that is
 * not set.
 */
#include "libs/qblink/ui_hooks.h"

#include "libs/qblink/qblink.h"

namespace qblink {

namespace {
QbUiHooks g_hooks{};
}  // namespace

void ShowMessage(const char* text) {
    if (g_hooks.messageBox) g_hooks.messageBox(g_hooks.context, text);
}

// Other codes pass silently, among them -100 for no byte waiting, so polling a quiet line raises
// no box.
void ShowSioError(int32_t code) {
    if (code == -1) ShowMessage("Specified COM port does not exist.");
    if (code == -3) ShowMessage("Selected COM port not open." QBLINK_NEWLINE "Initialize comm port.");
}

void DeviceWindowShow() {
    if (g_hooks.deviceWindowShow) g_hooks.deviceWindowShow(g_hooks.context);
}

void DeviceWindowCount(const char* caption) {
    if (g_hooks.deviceWindowCount) g_hooks.deviceWindowCount(g_hooks.context, caption);
}

void DeviceWindowClose() {
    if (g_hooks.deviceWindowClose) g_hooks.deviceWindowClose(g_hooks.context);
}

}  // namespace qblink

// The struct is copied, so the caller's may go away, but whatever its context points to must
// outlive the hooks. Null clears them all.
extern "C" void qbSetUiHooks(const QbUiHooks* hooks) { qblink::g_hooks = hooks ? *hooks : QbUiHooks{}; }
