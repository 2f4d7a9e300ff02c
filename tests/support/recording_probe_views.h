#pragma once
// The find-part-edges window for tests: each showing is counted and handed to
// the test's operator; without one it closes at once. Exit is counted.
#include "app/probe/find_edges_window.h"
#include "app/probe/view.h"
#include "tests/support/recording_display_dialogs.h"

namespace qv::test {

class RecordingFindEdgesView : public RecordingModalView<FindEdgesWindow, FindEdgesView> {
public:
    void Changed() override { ++changes; }
    void Close() override { ++closes; }
    int changes = 0;
    int closes = 0;
};

}  // namespace qv::test
