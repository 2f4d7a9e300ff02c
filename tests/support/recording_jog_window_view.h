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

// The diagnostics window for tests: counts its openings and lets the test act
// while it is up and answer the results dialog.
//   screen.diagnostics.onResults = [] { DiagResultsYes_Click(); };
class RecordingDiagnosticsView : public DiagnosticsView {
public:
    void ShowModal() override {
        ++shown;
        if (onShow) onShow();
    }
    void ShowResults() override {
        ++resultsShown;
        if (onResults) onResults();
    }
    void DiagsChanged() override { ++changes; }
    int shown = 0, resultsShown = 0, changes = 0;
    std::function<void()> onShow, onResults;
};

}  // namespace qv::test
