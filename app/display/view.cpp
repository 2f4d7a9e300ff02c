#include "app/display/view.h"

#include "app/screen.h"

namespace qv {

namespace {

// Shows nothing.
class NoWindowDisplay : public DisplayView {
public:
    void DisplayChanged() override {}
};

}  // namespace

DisplayView& SilentDisplayView() {
    static NoWindowDisplay silent;
    return silent;
}

}  // namespace qv
