/*
 * Works out which answer a message box gives when nobody picks one, and supplies the dialogs for
 * running without a window system. Both rest on ButtonAnswers, whose left-to-right order is what
 * the default button number counts in.
 */
#include "platform/dialogs.h"

#include <algorithm>

namespace qv {
namespace {

// Without a window system nothing can be asked: every box takes its default button.
class NoWindowDialogs : public Dialogs {
public:
    int MsgBox(const std::string&, int style, const std::string&) override { return DefaultAnswer(style); }
    InputBoxResult InputBox(const std::string&, const std::string&, const std::string& def) override {
        // Not cancelled: the caller gets the default text as if it had been entered.
        return InputBoxResult{def, false};
    }
    void Beep() override {}
    std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
};

}  // namespace

Dialogs& SilentDialogs() {
    static NoWindowDialogs silent;
    return silent;
}

std::vector<int> ButtonAnswers(int style) {
    switch (ButtonsOf(style)) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

int DefaultAnswer(int style) {
    const std::vector<int> answers = ButtonAnswers(style);
    const size_t index = static_cast<size_t>(DefaultButtonOf(style) - 1);
    if (index > 2) return answers.front();
    // vbYesNo + vbDefaultButton3 is 516: index 2, cut to 1, gives vbNo. Only default bits of 768
    // reach index 3 and take the first button above.
    return answers[std::min(index, answers.size() - 1)];
}

int ClosedAnswer(int style) {
    const std::vector<int> answers = ButtonAnswers(style);
    if (std::find(answers.begin(), answers.end(), vbCancel) != answers.end()) return vbCancel;
    return answers.back();
}

}  // namespace qv
