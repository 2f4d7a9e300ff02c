#pragma once
#include "platform/dialogs.h"

class QWidget;

namespace qv {

// Message boxes, input boxes and file dialogs on Qt Widgets.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    int MsgBox(const std::string& text, int style, const std::string& title) override;
    InputBoxResult InputBox(const std::string& prompt, const std::string& title,
                            const std::string& defaultText) override;
    void Beep() override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    void Notice(const std::string& text, int style, const std::string& title) override;

private:
    QWidget* parent_;
};

// VB filter "Text (*.txt)|*.txt|All (*.*)|*.*" as a Qt filter list.
std::string QtFilterFromVb(const std::string& vbFilter);

}  // namespace qv
