#pragma once
// The communication-log window for tests: counts the change notices.
#include "app/manual/view.h"

namespace qv::test {

class RecordingCommLogView : public CommLogView {
public:
    void CommLogChanged() override { ++notices; }
    int notices = 0;
};

}  // namespace qv::test
