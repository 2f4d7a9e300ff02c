#pragma once
// The probing windows for tests: the collect-geometry window records how often
// it was shown, told of a change and closed; closing unloads the model, as
// the window does.
#include "app/probe/collect_geometry_window.h"
#include "app/probe/view.h"

namespace qv::test {

class RecordingCollectGeometryView : public CollectGeometryView {
public:
    void Show(CollectGeometryWindow& window) override {
        ++shown;
        window_ = &window;
    }
    void Changed() override { ++changed; }
    void Close() override {
        ++closed;
        if (window_) window_->Form_Unload();
        window_ = nullptr;
    }
    int shown = 0, changed = 0, closed = 0;

private:
    CollectGeometryWindow* window_ = nullptr;
};

}  // namespace qv::test
