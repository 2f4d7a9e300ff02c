#pragma once
// The grid and material-size dialogs for tests: each showing is counted and
// handed to the test's operator, who works the model as the window would;
// without one the dialog closes without a choice.
#include <functional>

#include "app/display/view.h"

namespace qv::test {

template <class Model, class View>
class RecordingModalView : public View {
public:
    void ShowModal(Model& dialog) override {
        ++shown;
        if (operate) operate(dialog);
    }
    int shown = 0;
    std::function<void(Model&)> operate;
};

using RecordingGridDialogView = RecordingModalView<GridDialog, GridDialogView>;
using RecordingMaterialSizeView = RecordingModalView<MaterialSizeDialog, MaterialSizeView>;

}  // namespace qv::test
