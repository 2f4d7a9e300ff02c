#pragma once
// The run-from-line dialog's window for tests: records the dialog as shown,
// then types the scripted line number (if any) and presses the scripted
// button; without a script the window is closed by its close box.
//   screen.runFromLine.Answer("12", Button::OK);
#include <optional>
#include <string>
#include <vector>

#include "app/interp/run_from_line.h"
#include "app/interp/view.h"

namespace qv::test {

class RecordingRunFromLineView : public RunFromLineView {
public:
    enum class Button { OK, Cancel, RunFromFirstLine, CloseBox };

    void Answer(std::optional<std::string> typed, Button button) {
        typed_ = std::move(typed);
        button_ = button;
    }

    void ShowModal(RunFromLineDialog& dialog) override {
        shown.push_back(dialog);
        if (typed_) dialog.txtLineNum = *typed_;
        switch (button_) {
            case Button::OK: dialog.OK(); break;
            case Button::Cancel: dialog.Cancel(); break;
            case Button::RunFromFirstLine: dialog.RunFromFirstLine(); break;
            case Button::CloseBox: break;
        }
    }

    std::vector<RunFromLineDialog> shown;

private:
    std::optional<std::string> typed_;
    Button button_ = Button::CloseBox;
};

}  // namespace qv::test
