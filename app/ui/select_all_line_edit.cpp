#include "app/ui/select_all_line_edit.h"

#include <QTimer>

namespace qv {

void SelectAllLineEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // After the mouse press that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

}  // namespace qv
