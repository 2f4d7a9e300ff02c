#pragma once
// The main window's views as the core reaches them through gScreen
// (app/screen.h): the shell, the program editor, the controller-communication
// window and the syntax-error window.
#include <cstdint>
#include <string>

namespace qv {

// The main window's shell.
class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;
    // Unloads every secondary window (an open pause dialog performs its Stop
    // steps). The argument is passed by every caller as " " and not read.
    virtual void UnloadAllForms(const std::string& unused) = 0;
    // Unloads the main window itself, which runs its normal closing sequence
    // (exit questions, ports closed, window placement saved).
    virtual void UnloadMainWindow() = 0;
};

// The program editor CncDisp: a rich-text box the program uses for plain text
// only (bytes in Windows-1252, lines ended by CR LF). Positions count
// characters from 0.
class ProgramEditor {
public:
    virtual ~ProgramEditor() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual int64_t SelStart() const = 0;
    virtual int64_t SelLength() const = 0;
    // Selects `length` characters from `start`, both kept within the text.
    virtual void Select(int64_t start, int64_t length) = 0;
    // Colour (an RGB long) of the selected text.
    virtual void SetSelColor(int32_t color) = 0;
    // Font size in points.
    virtual double FontSize() const = 0;
};

// How the operator closed the window QB710CommError.
enum class CommErrorClose { Retry, ContinueOffline, CloseBox };

struct QB710CommErrorChoice {
    CommErrorClose closedBy = CommErrorClose::ContinueOffline;
    bool skipChecking = false;  // chkSkipCheckingQB710 ticked when the window closed
};

// The controller-communication window ("QB710 Communication").
class QB710CommErrorView {
public:
    virtual ~QB710CommErrorView() = default;
    // Shows the window modally and returns how the operator closed it.
    virtual QB710CommErrorChoice ShowModal() = 0;
};

// The syntax-error window ("Syntax Error").
class SyntaxErrorView {
public:
    virtual ~SyntaxErrorView() = default;
    // Shows the window modally with `message` in its message label and the
    // " Continue Without   Error Checking" button enabled or disabled.
    // Returns the answer code of the button that closed it, 0 for none.
    virtual int ShowModal(const std::string& message, bool cancelCheckingEnabled) = 0;
};

}  // namespace qv
