#pragma once
// The main window's views as the core reaches them through gScreen
// (app/screen.h): the main window itself, its small windows of the start-up
// (splash, terms of use, anti-virus notice), About, the
// controller-communication window, the syntax-error window and the program
// editor. Their state lives in gMainWin; each view shows it again when told
// it changed (the editor holds its own text).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The main window itself.
class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;
    // gMainWin changed (menus, toolbar, controls, caption, placement,
    // layout) or gDisplay's run panel did: the window shows it again.
    virtual void MainWindowChanged() = 0;
    // Gives the editor the keyboard focus.
    virtual void SetFocusToEditor() = 0;
    // The names of the program's open windows, first to last ("frmMain",
    // "frmToolChest", ...).
    virtual std::vector<std::string> LoadedForms() = 0;
    // Unloads every secondary window (an open pause dialog performs its Stop
    // steps). The argument is passed by every caller as " " and not read.
    virtual void UnloadAllForms(const std::string& unused) = 0;
    // Closes the main window once the exit sequence has run.
    virtual void UnloadMainWindow() = 0;
};

// The program editor CncDisp: a rich-text box the program uses for plain text
// only (bytes in Windows-1252, lines ended by CR LF). Positions count
// characters from 0. Every change of its text, by the operator or by the
// program, reaches CncDisp_Change (app/mainwin/editor_events.h).
class ProgramEditor {
public:
    virtual ~ProgramEditor() = default;
    virtual std::string Text() const = 0;
    // The same text without a copy, valid until the text next changes.
    virtual std::string_view TextView() const = 0;
    // Replaces the whole text (a load): the caret goes to the start and the
    // undo history starts again, so Undo never brings back another program.
    virtual void SetText(const std::string& text) = 0;
    // SetText with the whole text of a file; false, and the text as it was,
    // when the file cannot be read.
    virtual bool SetTextFromFile(const std::string& path);
    virtual int64_t TextLength() const = 0;
    // `length` characters from `start`, both kept within the text.
    virtual std::string TextRange(int64_t start, int64_t length) const = 0;
    virtual int64_t SelStart() const = 0;
    virtual int64_t SelLength() const = 0;
    virtual std::string SelText() const = 0;
    // Selects `length` characters from `start`, both kept within the text.
    virtual void Select(int64_t start, int64_t length) = 0;
    // Replaces the selection as typing would (it can be undone); the caret
    // then stands behind the new text.
    virtual void ReplaceSel(const std::string& text) = 0;
    // Looks for `what` (letter case ignored) within [start, end) of the text,
    // an `end` below 0 meaning the end of the text; selects the match and
    // returns its position, or returns -1 and leaves the selection.
    virtual int64_t Find(const std::string& what, int64_t start, int64_t end, bool wholeWord) = 0;
    // The 0-based line holding a position.
    virtual int32_t LineFromPosition(int64_t position) const = 0;
    // Undoes the last change, as the box's own Ctrl+Z does.
    virtual void Undo() = 0;
    // Colour (an RGB long) of the selected text.
    virtual void SetSelColor(int32_t color) = 0;
    // The run's line window: `text` becomes the editor's text and the line
    // of `lineLength` characters from `lineStart` is selected in `color`,
    // in view from its first character. A window on the screen may show only
    // the last of several line windows, when it next refreshes; whatever
    // reads or changes the text later finds the last one in place.
    virtual void ShowLineWindow(const std::string& text, int64_t lineStart, int64_t lineLength, int32_t color) {
        SetText(text);
        Select(lineStart, lineLength);
        SetSelColor(color);
    }
    // Font size in points, and the font's name.
    virtual double FontSize() const = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontName(const std::string& name) = 0;
};

// frmFindReplace (" Find/Replace"), modeless: it shows gMainWin.FindReplace
// and forwards its buttons and boxes to app/mainwin/find_replace.h.
class FindReplaceView {
public:
    virtual ~FindReplaceView() = default;
    // Shows the window (without making it modal) as gMainWin.FindReplace
    // holds it; also when it is shown already and that changed.
    virtual void Show() = 0;
    virtual void Unload() = 0;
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

// frmSplash: shown while gMainWin.Splash.Loaded; while its timer is enabled
// the view calls SplashTimerTick every interval.
class SplashView {
public:
    virtual ~SplashView() = default;
    virtual void SplashChanged() = 0;
};

// frmTermsConditions, shown modally: the view shows gMainWin.Terms and
// forwards the check box (chkAgree_Click) and the buttons (TermsOk_Click,
// which answers whether the window closes; Cancel and the close box close it).
class TermsView {
public:
    virtual ~TermsView() = default;
    virtual void ShowModal() = 0;
    // gMainWin.Terms changed while the window is open.
    virtual void TermsChanged() = 0;
};

// frmAntiVirus, shown modally over the splash window: the view shows
// gMainWin.AntiVirus, keeps chkAntiVirusMsg current and runs
// AntiVirusOk_Click for OK and for the close box.
class AntiVirusView {
public:
    virtual ~AntiVirusView() = default;
    virtual void ShowModal() = 0;
};

// frmAbout, shown modally over the main window with gMainWin.About.
class AboutView {
public:
    virtual ~AboutView() = default;
    virtual void ShowModal() = 0;
};

class ToolChest;         // app/mainwin/tool_chest.h
class ToolStartDialog;   // app/mainwin/tool_start.h
class NewToolPosDialog;  // app/mainwin/new_tool_position.h

// The tool chest frmToolChest, shown modally: the view shows the model and
// calls its handlers; the model loads the tools' pictures into its image
// panel Picture1 through it.
class ToolChestView {
public:
    virtual ~ToolChestView() = default;
    virtual void ShowModal(ToolChest& chest) = 0;
    // Returns 0, or the VB error number (53 file not found, 481 no picture).
    virtual int LoadPicture1(const std::string& path) = 0;
    virtual void ClearPicture1() = 0;
};

// frmToolStart and frmNewToolPos, shown modally; Cancel and the close box
// change nothing.
class ToolStartView {
public:
    virtual ~ToolStartView() = default;
    virtual void ShowModal(ToolStartDialog& dialog) = 0;
};
class NewToolPosView {
public:
    virtual ~NewToolPosView() = default;
    virtual void ShowModal(NewToolPosDialog& dialog) = 0;
};

}  // namespace qv
