#pragma once
// The spindle speed dialog for tests: each showing is counted and handed to
// the test's operator; without one it closes without a choice.
#include "app/machine/set_tool_length.h"
#include "app/machine/spindle_speed_dialog.h"
#include "app/machine/view.h"
#include "tests/support/recording_display_dialogs.h"

namespace qv::test {

using RecordingSpindleSpeedView = RecordingModalView<SpindleSpeedDialog, SpindleSpeedDialogView>;
using RecordingSetToolLengthView = RecordingModalView<SetToolLengthDialog, SetToolLengthView>;

}  // namespace qv::test
