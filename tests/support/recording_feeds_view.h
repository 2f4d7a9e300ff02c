#pragma once
// The speeds-and-feeds window for tests: counts its showings and keeps the
// model it was shown with.
#include "app/wizards/feeds_view.h"

namespace qv::test {

class RecordingCuttingSpeedView : public CuttingSpeedView {
public:
    void Show(CuttingSpeedWindow& window) override {
        ++shown;
        last = &window;
    }
    int shown = 0;
    CuttingSpeedWindow* last = nullptr;
};

}  // namespace qv::test
