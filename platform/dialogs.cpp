#include "platform/dialogs.h"

namespace qv {
namespace {

// Without a window system nothing can be asked: every box takes its default button.
class SilentDialogs : public Dialogs {
public:
    int MsgBox(const std::string&, int style, const std::string&) override { return DefaultAnswer(style); }
    InputBoxResult InputBox(const std::string&, const std::string&, const std::string& def) override {
        return InputBoxResult{def, false};
    }
    void Beep() override {}
    std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
};

SilentDialogs g_silent;
Dialogs* g_dialogs = nullptr;

}  // namespace

int DefaultAnswer(int style) {
    static const int answers[6][3] = {{vbOK, vbOK, vbOK},           {vbOK, vbCancel, vbCancel},
                                      {vbAbort, vbRetry, vbIgnore}, {vbYes, vbNo, vbCancel},
                                      {vbYes, vbNo, vbNo},          {vbRetry, vbCancel, vbCancel}};
    int buttons = ButtonsOf(style);
    if (buttons > 5) buttons = 0;
    int index = DefaultButtonOf(style) - 1;
    if (index > 2) index = 0;
    return answers[buttons][index];
}

Dialogs& GetDialogs() { return g_dialogs ? *g_dialogs : g_silent; }
void SetDialogs(Dialogs* dialogs) { g_dialogs = dialogs; }

}  // namespace qv
