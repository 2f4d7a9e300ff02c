#pragma once
// The jog windows for tests: records which window was shown and lets the
// test jog the machine while it is up.
//   screen.jogWindow.onShow = [&](JogWindowKind) { board.Machine().SetCounter(sim::kX, 2000); };
#include <functional>
#include <vector>

#include "app/manual/view.h"

namespace qv::test {

class RecordingJogWindowView : public JogWindowView {
public:
    void ShowModal(JogWindowKind kind) override {
        shown.push_back(kind);
        if (onShow) onShow(kind);
    }
    std::vector<JogWindowKind> shown;
    std::function<void(JogWindowKind)> onShow;
};

}  // namespace qv::test
