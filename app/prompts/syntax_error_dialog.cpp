#include "app/prompts/syntax_error_dialog.h"

#include "app/interp/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

void ShowSyntaxErrorWindow(const std::string& message, bool cancelCheckingEnabled) {
    gInterp.DialogAnswer = 6;
    const int answer = gScreen.syntaxError->ShowModal(message, cancelCheckingEnabled);
    // Only the window's three buttons set the answer; anything else is a close.
    // A disabled " Continue Without   Error Checking" button cannot answer.
    if (answer == 7 || answer == 6 || (answer == 2 && cancelCheckingEnabled))
        gInterp.DialogAnswer = static_cast<int16_t>(answer);
}

}  // namespace qv
