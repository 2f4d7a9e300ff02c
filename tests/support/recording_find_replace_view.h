#pragma once
// The find and replace window for tests: counts its showings and unloads.
#include "app/mainwin/view.h"

namespace qv::test {

class RecordingFindReplaceView : public FindReplaceView {
public:
    void Show() override { ++shown; }
    void Unload() override { ++unloaded; }
    int shown = 0, unloaded = 0;
};

}  // namespace qv::test
