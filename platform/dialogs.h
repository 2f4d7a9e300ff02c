#pragma once
// Modal boxes and file dialogs. Style and answer codes are the VB ones, so
// callers combine buttons, icon and default button as the program always has.
// The program reaches them through gScreen.dialogs (app/screen.h).
#include <optional>
#include <string>
#include <vector>

namespace qv {

// Buttons.
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
              vbRetryCancel = 5;
// Icons.
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
// Default button.
constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512;
// Answers.
constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;

inline int ButtonsOf(int style) { return style & 7; }
inline int IconOf(int style) { return style & 0x70; }
inline int DefaultButtonOf(int style) { return ((style >> 8) & 3) + 1; }
// The answers of the box's buttons, left to right (an unknown button set is
// an OK box).
std::vector<int> ButtonAnswers(int style);
// The answer of the box's default button (what Enter gives): a default beyond
// the buttons falls to the last one, an unknown default to the first.
int DefaultAnswer(int style);
// The answer of a box closed without a choice (its close box, or closed by
// the program): Cancel where there is one, else the last button.
int ClosedAnswer(int style);

// VB InputBox returns "" on Cancel; `cancelled` tells the two apart for callers that care.
struct InputBoxResult {
    std::string text;
    bool cancelled = false;
};

struct FileDialogRequest {
    std::string title;
    std::string filter;      // VB form: "Setup Files (*.qvs)|*.qvs|All Files (*.*)|*.*"
    std::string initialDir;
    std::string fileName;    // initial name
    // Added to a chosen name that has no extension ("dxf", no dot); none
    // when empty.
    std::string defaultExtension;
    // The save dialog asks before it takes the name of an existing file;
    // off where the caller asks its own question, which is then the only one.
    bool confirmOverwrite = true;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Returns one of the vb answer codes.
    virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;
    virtual InputBoxResult InputBox(const std::string& prompt, const std::string& title,
                                    const std::string& defaultText) = 0;
    virtual void Beep() = 0;
    // nullopt when the operator cancels.
    virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
    // An OK box that is shown and left to the operator: the caller goes on at
    // once. For news that must not hold up the loop that is running (a run's
    // loop would wait inside a modal box). Without a window system: nothing.
    virtual void Notice(const std::string& text, int style, const std::string& title) {
        (void)text, (void)style, (void)title;
    }
};

// What a program without a window system shows: nothing; every box answers
// its default button.
Dialogs& SilentDialogs();

// The title of the boxes that bring none of their own.
inline const char* kSystemMessage = "System Message";

}  // namespace qv
