#include "app/probe/view.h"

#include "app/screen.h"

namespace qv {

namespace {
// Closed at once: nothing is searched.
class NoWindowFindEdges : public FindEdgesView {
public:
    void ShowModal(FindEdgesWindow&) override {}
};
}  // namespace

FindEdgesView& SilentFindEdgesView() {
    static NoWindowFindEdges silent;
    return silent;
}

}  // namespace qv
