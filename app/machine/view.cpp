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
// Closed at once: no length is stored.
class NoWindowSetToolLength : public SetToolLengthView {
public:
    void ShowModal(SetToolLengthDialog&) override {}
};
}  // namespace

SetToolLengthView& SilentSetToolLengthView() {
    static NoWindowSetToolLength silent;
    return silent;
}

SpindleSpeedDialogView& SilentSpindleSpeedDialogView() {
    static NoWindowSpindleSpeedDialog silent;
    return silent;
}

OutputButtonsView& SilentOutputButtonsView() {
    static NoWindowOutputButtons silent;
    return silent;
}

}  // namespace qv
