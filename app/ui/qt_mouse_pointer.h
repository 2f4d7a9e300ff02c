#pragma once
// Shows the program's mouse pointer as the application's override cursor.
#include "platform/mouse_pointer.h"

namespace qv {

// The pointer view; construct it once the QApplication exists and put it into
// gScreen.mousePointer. It shows the current pointer at once and restores the
// normal cursor when destroyed.
class QtMousePointer : public MousePointer {
public:
    QtMousePointer();
    ~QtMousePointer() override;
    QtMousePointer(const QtMousePointer&) = delete;
    QtMousePointer& operator=(const QtMousePointer&) = delete;
    void MousePointerChanged() override;
};

// While one lives, a modal box shows the ordinary arrow even though the
// program's pointer is the hourglass: the operator is being asked something.
class ArrowWhileModal {
public:
    ArrowWhileModal();
    ~ArrowWhileModal();
    ArrowWhileModal(const ArrowWhileModal&) = delete;
    ArrowWhileModal& operator=(const ArrowWhileModal&) = delete;
};

}  // namespace qv
