/*
 * Converts between the model's Windows-1252 strings and the text of Qt boxes, and builds captioned
 * fields. The ShowText() overloads compare in the model's form first, so refreshing an unchanged
 * box leaves caret and selection alone.
 */
#include "app/wizards/ui/wizard_widgets.h"

#include <QGridLayout>
#include <QLabel>

#include "app/ui/select_all_line_edit.h"
#include "app/ui/windows1252.h"

namespace qv {

QLineEdit* AddField(QGridLayout* grid, int row, const char* name, const char* caption, QLabel** label,
                    bool selectAll) {
    auto* text = new QLabel(caption);
    QLineEdit* box = selectAll ? new SelectAllLineEdit : new QLineEdit;
    box->setObjectName(name);
    text->setBuddy(box);
    grid->addWidget(text, row, 0);
    grid->addWidget(box, row, 1);
    if (label) *label = text;
    return box;
}

QString GCodeForBox(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    // Drops a carriage return only when a line feed follows: "G0\r\nG1" becomes "G0\nG1", while a
    // lone one stays.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines.push_back(text[i]);
    return FromWindows1252(lines);
}

std::string GCodeFromBox(const QString& text) {
    const std::string lines = ToWindows1252(text);
    std::string out;
    // Room for one added carriage return per eight characters; with shorter lines the string just
    // grows.
    out.reserve(lines.size() + lines.size() / 8);
    for (const char c : lines) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

void ShowText(QLineEdit* box, const std::string& text) {
    if (ToWindows1252(box->text()) != text) box->setText(FromWindows1252(text));
}

void ShowText(QPlainTextEdit* box, const std::string& text) {
    if (GCodeFromBox(box->toPlainText()) != text) box->setPlainText(GCodeForBox(text));
}

}  // namespace qv
