#include "app/ui/qt_dialogs.h"

#include "app/ui/file_names.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/windows1252.h"

#include "platform/name_limits.h"
#include "platform/paths.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace qv {
namespace {

// Titles and messages may name a file: shown as the window shows text.
QString Q(const std::string& s) { return DisplayText(s); }

QMessageBox::StandardButton ButtonOf(int answer) {
    switch (answer) {
        case vbCancel: return QMessageBox::Cancel;
        case vbAbort: return QMessageBox::Abort;
        case vbRetry: return QMessageBox::Retry;
        case vbIgnore: return QMessageBox::Ignore;
        case vbYes: return QMessageBox::Yes;
        case vbNo: return QMessageBox::No;
        default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(int style) {
    switch (IconOf(style)) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

QString InitialPath(const FileDialogRequest& r) {
    return PathToQt(r.initialDir.empty() ? r.fileName : r.initialDir + "/" + r.fileName);
}

std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return PathFromQt(path);
}

// An open or save dialog as the request describes it, the default extension
// added to a name typed without one. A name to be made gets it as every name
// the program makes from another does, shortened for it where need be
// (WithExtension), unless the dialog itself asks before it takes the name
// of an existing file and must see the whole name for that.
std::optional<std::string> RunFileDialog(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, Q(r.title), InitialPath(r), Q(QtFilterFromVb(r.filter)));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const bool extendHere = mode == QFileDialog::AcceptSave && !r.confirmOverwrite;
    if (!r.defaultExtension.empty() && !extendHere) dialog.setDefaultSuffix(PathToQt(r.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    const ArrowWhileModal arrow;
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    std::optional<std::string> chosen = files.isEmpty() ? std::nullopt : Chosen(files.first());
    if (chosen && extendHere && !r.defaultExtension.empty() && BaseName(*chosen).find('.') == std::string::npos)
        chosen = WithExtension(*chosen, "." + r.defaultExtension);
    return chosen;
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
    box.setIcon(IconFor(style));
    const std::vector<int> answers = ButtonAnswers(style);
    QMessageBox::StandardButtons all;
    for (int answer : answers) all |= ButtonOf(answer);
    box.setStandardButtons(all);
    const size_t def = static_cast<size_t>(DefaultButtonOf(style) - 1);
    if (def < answers.size()) box.setDefaultButton(ButtonOf(answers[def]));
    const ArrowWhileModal arrow;
    const int pressed = box.exec();
    for (int answer : answers)
        if (pressed == ButtonOf(answer)) return answer;
    return ClosedAnswer(style);
}

InputBoxResult QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
    bool ok = false;
    const ArrowWhileModal arrow;
    // What is typed is program text.
    QString text =
        QInputDialog::getText(parent_, Q(title), Q(prompt), QLineEdit::Normal, FromWindows1252(defaultText), &ok);
    if (!ok) return InputBoxResult{"", true};
    return InputBoxResult{ToWindows1252(text), false};
}

void QtDialogs::Beep() { QApplication::beep(); }

std::optional<std::string> QtDialogs::OpenFile(const FileDialogRequest& r) {
    return RunFileDialog(parent_, r, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDialogs::SaveFile(const FileDialogRequest& r) {
    return RunFileDialog(parent_, r, QFileDialog::AcceptSave);
}

void QtDialogs::Notice(const std::string& text, int style, const std::string& title) {
    // Shown, not executed: the caller's loop goes on, the box closes itself
    // on OK and is gone with it.
    auto* box = new QMessageBox(IconFor(style), Q(title), Q(text), QMessageBox::Ok, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

}  // namespace qv
