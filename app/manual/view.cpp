#include "app/manual/view.h"

#include "app/screen.h"

namespace qv {

namespace {
class NoWindowCommLog : public CommLogView {
public:
    void CommLogChanged() override {}
};
}  // namespace

CommLogView& SilentCommLogView() {
    static NoWindowCommLog silent;
    return silent;
}

}  // namespace qv
