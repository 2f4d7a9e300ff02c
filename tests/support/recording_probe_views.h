#pragma once
// The probing windows for tests.
// The collect-geometry window records how often it was shown, told of a
// change and closed; closing unloads the model, as the window does.
// The find-part-edges window: each showing is counted and handed to the
// test's operator; without one it closes at once. Exit is counted.
#include "app/probe/collect_geometry_window.h"
#include "app/probe/find_edges_window.h"
#include "app/probe/view.h"
#include "tests/support/recording_display_dialogs.h"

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

class RecordingFindEdgesView : public RecordingModalView<FindEdgesWindow, FindEdgesView> {
public:
    void Changed() override { ++changes; }
    void Close() override { ++closes; }
    int changes = 0;
    int closes = 0;
};

}  // namespace qv::test
