#pragma once
// The mouse pointer for tests: records the pointer each change shows.
#include <vector>

#include "platform/mouse_pointer.h"
#include "platform/state.h"

namespace qv::test {

class RecordingMousePointer : public MousePointer {
public:
    void MousePointerChanged() override { shown.push_back(gPlatform.MousePointer); }
    std::vector<int> shown;
};

}  // namespace qv::test
