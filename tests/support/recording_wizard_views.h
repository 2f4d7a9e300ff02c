#pragma once
// The DXF import and after-conversion windows for tests: each showing is
// counted and handed to the test's operator; without one the window closes
// as it opens.
#include "app/wizards/view.h"
#include "tests/support/recording_display_dialogs.h"

namespace qv::test {

using RecordingDxfImportView = RecordingModalView<DxfImportWindow, DxfImportView>;
using RecordingDxfFinalView = RecordingModalView<DxfFinalWindow, DxfFinalView>;

}  // namespace qv::test
