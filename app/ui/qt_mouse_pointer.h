#pragma once
// Shows the program's mouse pointer (platform/mouse_pointer.h) as the
// application's override cursor.

namespace qv {

// Installs the sink; call once the QApplication exists.
void InstallQtMousePointer();
void RemoveQtMousePointer();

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
