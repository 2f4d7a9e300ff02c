/*
 * Supplies do-nothing views, so display logic can run without a window: notifications are dropped,
 * and modal dialogs return at once with their model untouched.
 */
#include "app/display/view.h"

#include "app/screen.h"

namespace qv {

namespace {

// Shows nothing.
class NoWindowDisplay : public DisplayView {
public:
    void DisplayChanged() override {}
};

// Closed at once, without a choice.
class NoGridDialog : public GridDialogView {
public:
    void ShowModal(GridDialog&) override {}
};

class NoMaterialSize : public MaterialSizeView {
public:
    void ShowModal(MaterialSizeDialog&) override {}
};

}  // namespace

// The view is a function-local static, shared between callers, who must not delete it.
GridDialogView& SilentGridDialogView() {
    static NoGridDialog silent;
    return silent;
}

MaterialSizeView& SilentMaterialSizeView() {
    static NoMaterialSize silent;
    return silent;
}

DisplayView& SilentDisplayView() {
    static NoWindowDisplay silent;
    return silent;
}

}  // namespace qv
