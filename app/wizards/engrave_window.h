#pragma once
// The engraving window (frmEngrave, "Engraver"): modal over the main window;
// Accept inserts the engraving program of its text at the editor's caret.
// This is the window's model; the view shows its fields and calls its
// handlers.
#include <string>

namespace qv {

inline constexpr const char* kEngraveCaption = "Engraver";
inline constexpr const char* kEngraveDefaultText = "Type Your Text Here";

// The values the window keeps for its next opening (0 and empty at start).
struct EngraveKept {
    double size = 0, spacing = 0, depth = 0;
    std::string text;
};
extern EngraveKept gEngraveKept;

class EngraveWindow;

class EngraveView {
public:
    virtual ~EngraveView() = default;
    // Shows the window modally; returns when Accept, Cancel or the close box
    // (which calls Form_Unload) closed it.
    virtual void ShowModal(EngraveWindow& window) = 0;
};

EngraveView& SilentEngraveView();

class EngraveWindow {
public:
    void Form_Load();
    // The close box.
    void Form_Unload();
    // Both close the window themselves (Form_Unload included).
    void cmdOK_Click();
    void cmdCancel_Click();

    std::string txtEngraveTxt = kEngraveDefaultText;
    std::string txtSize = "0.5000", txtSpacing = "0.2500", txtDepth = "0.1250";
    bool loaded = false;

private:
    void KeepValues();
};

}  // namespace qv
