#pragma once
// A text box that selects its whole text when it receives the focus
// (SelectAllText), so that typing replaces the value.
#include <QLineEdit>

namespace qv {

class SelectAllLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override;
};

}  // namespace qv
