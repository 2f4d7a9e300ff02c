#pragma once
// The bolt-circle, pocketing and engraving windows for tests: each records
// how often it was shown, changed and closed, and draws on a recording
// canvas; a modal one hands its model to the test's operator, a modeless one
// shows it to the test as it opens.
#include <functional>

#include "app/wizards/bolt_circle_window.h"
#include "app/wizards/engrave_window.h"
#include "app/wizards/pocketing_window.h"
#include "app/wizards/view.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/recording_display_dialogs.h"

namespace qv::test {

class RecordingBoltCircleView : public BoltCircleView {
public:
    void Show(BoltCircleWindow& window) override {
        ++shown;
        if (onShow) onShow(window);
    }
    void Changed() override { ++changed; }
    void Close() override { ++closed; }
    Canvas& Diagram() override { return diagram; }
    int shown = 0, changed = 0, closed = 0;
    RecordingCanvas diagram;
    // Called as the window is shown, with what it shows.
    std::function<void(BoltCircleWindow&)> onShow;
};

class RecordingPocketingView : public PocketingView {
public:
    void Show(PocketingWindow& window) override {
        ++shown;
        if (onShow) onShow(window);
    }
    void Changed() override { ++changed; }
    void Close() override { ++closed; }
    Canvas& Preview() override { return preview; }
    double PreviewWidth() const override { return width; }
    double PreviewHeight() const override { return height; }
    int shown = 0, changed = 0, closed = 0;
    double width = 3015, height = 4185;
    RecordingCanvas preview;
    // Called as the window is shown, with what it shows.
    std::function<void(PocketingWindow&)> onShow;
};

class RecordingEngraveView : public EngraveView {
public:
    void ShowModal(EngraveWindow& window) override {
        ++shown;
        if (operate) operate(window);
    }
    int shown = 0;
    std::function<void(EngraveWindow&)> operate;
};

// The DXF import and after-conversion windows: each showing is counted and
// handed to the test's operator; without one the window closes as it opens.
using RecordingDxfImportView = RecordingModalView<DxfImportWindow, DxfImportView>;
using RecordingDxfFinalView = RecordingModalView<DxfFinalWindow, DxfFinalView>;

}  // namespace qv::test
