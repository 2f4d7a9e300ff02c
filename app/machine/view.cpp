#include "app/machine/view.h"

#include "app/screen.h"

namespace qv {

namespace {
class NoWindowOutputButtons : public OutputButtonsView {
public:
    void OutputStatesChanged() override {}
};
// Closed without a choice: the spindle stays off.
class NoWindowSpindleSpeedDialog : public SpindleSpeedDialogView {
public:
    void ShowModal(SpindleSpeedDialog&) override {}
};
}  // namespace

SpindleSpeedDialogView& SilentSpindleSpeedDialogView() {
    static NoWindowSpindleSpeedDialog silent;
    return silent;
}

OutputButtonsView& SilentOutputButtonsView() {
    static NoWindowOutputButtons silent;
    return silent;
}

}  // namespace qv
