#pragma once
// The syntax-error window ("Syntax Error"). The window leaves the operator's
// choice in the program-wide dialog answer word: 6 "&Continue Program" (also
// when it is closed any other way), 7 "&Stop Program", 2 " Continue Without
// Error Checking".
#include <string>

namespace qv {

// The window's fixed texts.
inline constexpr const char* kSyntaxErrorCaption = "Syntax Error";
inline constexpr const char* kContinueProgramCaption = "&Continue Program";
inline constexpr const char* kStopProgramCaption = "&Stop Program";
inline constexpr const char* kCancelErrorCheckingCaption = " Continue Without   Error Checking";

class SyntaxErrorView {
public:
    virtual ~SyntaxErrorView() = default;
    // Shows the window modally with `message` in its message label and the
    // " Continue Without   Error Checking" button enabled or disabled.
    // Returns the answer code of the button that closed it.
    virtual int ShowModal(const std::string& message, bool cancelCheckingEnabled) = 0;
};

// nullptr when no window can be shown (headless): the window then counts as
// closed without a choice.
SyntaxErrorView* GetSyntaxErrorView();
void SetSyntaxErrorView(SyntaxErrorView* view);

// Loads the window (the answer word becomes 6), fills it and shows it
// modally; afterwards gInterp.DialogAnswer holds the operator's choice.
void ShowSyntaxErrorWindow(const std::string& message, bool cancelCheckingEnabled);

}  // namespace qv
