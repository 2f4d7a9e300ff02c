#pragma once
// Small pieces the wizard windows share: a labelled text box in a grid, the
// text box of the generated G-code (CR LF in the model, lines in the box).
#include <QPlainTextEdit>
#include <QString>
#include <string>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace qv {

// A label and its text box on row `row` of `grid`; the box is named and,
// with `selectAll`, selects its whole text when it gets the focus.
QLineEdit* AddField(QGridLayout* grid, int row, const char* name, const char* caption, QLabel** label = nullptr,
                    bool selectAll = true);

// The text as the box shows it (line feeds) and as the model holds it (CR LF).
QString GCodeForBox(const std::string& text);
std::string GCodeFromBox(const QString& text);

// Sets a line edit's text only when it differs (keeps the caret while typing).
void ShowText(QLineEdit* box, const std::string& text);
void ShowText(QPlainTextEdit* box, const std::string& text);

}  // namespace qv
