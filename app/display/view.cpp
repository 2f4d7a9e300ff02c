#include "app/display/view.h"

#include "app/screen.h"

namespace qv {

namespace {

// Shows nothing; every picture loads.
class NoWindowDisplay : public DisplayView {
public:
    void DisplayChanged() override {}
    void ClearPicture(MainPicture) override {}
    int LoadPicture(MainPicture, const std::string&) override { return 0; }
};

}  // namespace

DisplayView& SilentDisplayView() {
    static NoWindowDisplay silent;
    return silent;
}

}  // namespace qv
