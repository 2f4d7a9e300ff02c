/*
 * Turns a mouse press on a jog arrow into one call of the press handler that lasts as long as the
 * jog, and records the left button's state where the jog loop polls it.
 */
#include "app/manual/ui/arrow_button.h"

#include <QMouseEvent>

#include "app/manual/held_input.h"
#include "platform/keys.h"

namespace qv {

ArrowButton::ArrowButton(const QString& name, Qt::ArrowType arrow, const QString& caption, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(name);
    setArrowType(arrow);
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setMinimumSize(36, 36);
    setFocusPolicy(Qt::NoFocus);
}

void ArrowButton::mousePressEvent(QMouseEvent* e) {
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    // Recorded before onPress_ runs: the jog loop inside that call would otherwise read the button
    // as already let go.
    if (button == 1) SetKeyState(kLeftMouseButton, kKeyDown);
    setDown(true);
    if (onPress_ && isEnabled()) onPress_(button);
    setDown(false);
}

void ArrowButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) SetKeyState(kLeftMouseButton, 0);
}

bool ArrowButton::event(QEvent* e) {
    // The grab is gone: no release will reach this button.
    if (e->type() == QEvent::UngrabMouse || e->type() == QEvent::Hide) ReleaseHeldKeysAndButtons();
    return QToolButton::event(e);
}

}  // namespace qv
