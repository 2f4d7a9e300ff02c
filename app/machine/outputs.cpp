#include "app/machine/outputs.h"

#include "app/machine/state.h"

namespace qv {
namespace {
OutputButtonsView* g_view = nullptr;
}  // namespace

void SetOutputButtonsView(OutputButtonsView* view) { g_view = view; }

void RefreshOutputIcons() {
    if (g_view) g_view->ShowOutputStates(gMachine.OutputState);
}

}  // namespace qv
