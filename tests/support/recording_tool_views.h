#pragma once
// The tool chest, tool start and new-position dialogs for tests: each showing
// is counted and handed to the test's operator, who works the model as the
// window would; without one the dialog closes without a choice. The chest's
// image panel records what it was given and answers `pictureError`.
#include <string>
#include <vector>

#include "app/mainwin/view.h"
#include "tests/support/recording_display_dialogs.h"

namespace qv::test {

class RecordingToolChestView : public RecordingModalView<ToolChest, ToolChestView> {
public:
    int LoadPicture1(const std::string& path) override {
        pictures.push_back(path);
        return pictureError;
    }
    void ClearPicture1() override { pictures.push_back(""); }
    std::vector<std::string> pictures;  // "" where the panel was cleared
    int pictureError = 0;
};

using RecordingToolStartView = RecordingModalView<ToolStartDialog, ToolStartView>;
using RecordingNewToolPosView = RecordingModalView<NewToolPosDialog, NewToolPosView>;

}  // namespace qv::test
