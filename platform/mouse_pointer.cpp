/*
 * Hands every caller the same do-nothing pointer view, built on the first call.
 */
#include "platform/mouse_pointer.h"

namespace qv {

namespace {
class NoWindowPointer : public MousePointer {
public:
    void MousePointerChanged() override {}
};
}  // namespace

MousePointer& SilentMousePointer() {
    static NoWindowPointer silent;
    return silent;
}

}  // namespace qv
