#include "app/mainwin/syntax_error_dialog.h"

#include "app/interp/state.h"

namespace qv {

namespace {
SyntaxErrorView* gSyntaxErrorView = nullptr;
}

SyntaxErrorView* GetSyntaxErrorView() { return gSyntaxErrorView; }
void SetSyntaxErrorView(SyntaxErrorView* view) { gSyntaxErrorView = view; }

void ShowSyntaxErrorWindow(const std::string& message, bool cancelCheckingEnabled) {
    gInterp.DialogAnswer = 6;
    if (!gSyntaxErrorView) return;
    int answer = gSyntaxErrorView->ShowModal(message, cancelCheckingEnabled);
    // Only the window's three buttons set the answer; anything else is a close.
    // A disabled " Continue Without   Error Checking" button cannot answer.
    if (answer == 7 || answer == 6 || (answer == 2 && cancelCheckingEnabled))
        gInterp.DialogAnswer = static_cast<int16_t>(answer);
}

}  // namespace qv
