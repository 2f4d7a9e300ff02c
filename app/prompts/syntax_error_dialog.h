#pragma once
// The syntax-error window ("Syntax Error"). The window leaves the operator's
// choice in the program-wide dialog answer word: 6 "&Continue Program" (also
// when it is closed any other way), 7 "&Stop Program", 2 " Continue Without
// Error Checking". The window is gScreen.syntaxError (app/mainwin/view.h).
#include <string>

namespace qv {

// The window's fixed texts.
inline constexpr const char* kSyntaxErrorCaption = "Syntax Error";
inline constexpr const char* kContinueProgramCaption = "&Continue Program";
inline constexpr const char* kStopProgramCaption = "&Stop Program";
inline constexpr const char* kCancelErrorCheckingCaption = " Continue Without   Error Checking";

// Loads the window (the answer word becomes 6), fills it and shows it
// modally; afterwards gInterp.DialogAnswer holds the operator's choice.
void ShowSyntaxErrorWindow(const std::string& message, bool cancelCheckingEnabled);

}  // namespace qv
