#pragma once
// The plain windows of later subsystems for tests: records the name of each
// window shown and runs a test's hook while it is "open" (a test can look at
// the flags of the operation that opened it, or answer as the window would).
#include <functional>
#include <string>
#include <vector>

#include "app/plain_window.h"

namespace qv::test {

class RecordingPlainWindows : public PlainWindowView {
public:
    void Show(const PlainWindow& window) override {
        shown.push_back(window.name);
        modes.push_back(window.mode);
        if (onShow) onShow(window);
    }
    std::vector<std::string> shown;
    std::vector<PlainWindowMode> modes;
    std::function<void(const PlainWindow&)> onShow;
};

}  // namespace qv::test
