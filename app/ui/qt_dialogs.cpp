#include "app/ui/qt_dialogs.h"

#include "app/ui/windows1252.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace qv {
namespace {

QString Q(const std::string& s) { return FromWindows1252(s); }
std::string S(const QString& s) { return ToWindows1252(s); }

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonSpec> ButtonsFor(int style) {
    switch (ButtonsOf(style)) {
        case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        case vbAbortRetryIgnore:
            return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        default: return {{QMessageBox::Ok, vbOK}};
    }
}

}  // namespace

std::string QtFilterFromVb(const std::string& vbFilter) {
    std::string out;
    size_t pos = 0;
    bool description = true;
    while (pos <= vbFilter.size()) {
        size_t bar = vbFilter.find('|', pos);
        std::string part = vbFilter.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos);
        if (description) {
            if (!out.empty()) out += ";;";
            out += part;
        }
        description = !description;
        if (bar == std::string::npos) break;
        pos = bar + 1;
    }
    return out;
}

int QtDialogs::MsgBox(const std::string& text, int style, const std::string& title) {
    QMessageBox box(parent_);
    box.setWindowTitle(Q(title));
    box.setText(Q(text));
    switch (IconOf(style)) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    auto specs = ButtonsFor(style);
    QMessageBox::StandardButtons all;
    for (const auto& b : specs) all |= b.button;
    box.setStandardButtons(all);
    size_t def = static_cast<size_t>(DefaultButtonOf(style) - 1);
    if (def < specs.size()) box.setDefaultButton(specs[def].button);
    int pressed = box.exec();
    for (const auto& b : specs)
        if (pressed == b.button) return b.answer;
    // Closing the box acts as Cancel where there is one, else as the only button.
    for (const auto& b : specs)
        if (b.answer == vbCancel) return vbCancel;
    return specs.back().answer;
}

InputBoxResult QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
    bool ok = false;
    QString text = QInputDialog::getText(parent_, Q(title), Q(prompt), QLineEdit::Normal, Q(defaultText), &ok);
    if (!ok) return InputBoxResult{"", true};
    return InputBoxResult{S(text), false};
}

void QtDialogs::Beep() { QApplication::beep(); }

std::optional<std::string> QtDialogs::OpenFile(const FileDialogRequest& r) {
    QString dir = Q(r.initialDir.empty() ? r.fileName : r.initialDir + "/" + r.fileName);
    QString path = QFileDialog::getOpenFileName(parent_, Q(r.title), dir, Q(QtFilterFromVb(r.filter)));
    if (path.isEmpty()) return std::nullopt;
    return S(path);
}

std::optional<std::string> QtDialogs::SaveFile(const FileDialogRequest& r) {
    QString dir = Q(r.initialDir.empty() ? r.fileName : r.initialDir + "/" + r.fileName);
    QString path = QFileDialog::getSaveFileName(parent_, Q(r.title), dir, Q(QtFilterFromVb(r.filter)));
    if (path.isEmpty()) return std::nullopt;
    return S(path);
}

}  // namespace qv
