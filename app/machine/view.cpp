#include "app/machine/view.h"

#include "app/screen.h"

namespace qv {

namespace {
class NoWindowOutputButtons : public OutputButtonsView {
public:
    void OutputStatesChanged() override {}
};
}  // namespace

OutputButtonsView& SilentOutputButtonsView() {
    static NoWindowOutputButtons silent;
    return silent;
}

}  // namespace qv
